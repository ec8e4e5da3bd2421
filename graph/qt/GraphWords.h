#pragma once
// The graph told in words, as a listener hears it in the window and as its vector picture names it:
// its name and the sentences of its description, in English and German (UTF-8), for each view. "%1"
// and "%2" stand for numbers put in by QString::arg.
#include "graph/Views.h"
#include "simulation/Motion.h"
#include "simulation/RunMeasures.h"
#include "simulation/RunRecord.h"

#include <QString>

#include <cstdint>

namespace pendrava {

struct GraphTexts {
    const char* Name;
    const char* TimeSpan;  // "%1": tMax in s
    const char* Start;     // "%1": x0 in m
    const char* Largest;   // "%1": the largest elongation in m
    const char* Period;    // "%1": the period in s
    const char* Decrement; // "%1": the logarithmic decrement
};

// 1 German, anything else English.
const GraphTexts& GraphTextsFor(std::uint8_t language);

// The words of the views beside the elongation's (GraphTexts).
struct ViewWords {
    const char* VelocityName;
    const char* PhaseName;
    const char* EnergyName;
    const char* StartVelocity;   // "%1": v0 in m/s
    const char* LargestVelocity; // "%1": the largest |v| in m/s
    const char* CurveEnds;       // "%1": x in m, "%2": v in m/s at the last computed sample
    const char* EnergyCurves;    // what the energy view draws
    const char* StartEnergy;     // "%1": the energy the motion starts with, in J
    const char* FrictionTaken;   // "%1": the work friction has done by the end, in J
    const char* Drift;           // "%1": the largest drift of the total from the start, in %
};

// 1 German, anything else English.
const ViewWords& ViewWordsFor(std::uint8_t language);

// The graph of one run in words: its time span, its starting and largest elongation and, where they
// were measured, its period and logarithmic decrement with the digits the measurements panel shows
// (MeasuredValueText).
QString GraphDescription(std::uint8_t language, double tMax, double x0, double xMax,
                         const OscillationMeasures& measures, char decimalSeparator);

// The graph's name for a view: the elongation's is GraphTexts::Name.
QString GraphName(std::uint8_t language, GraphView view);

// The part of the run shown in words ("Shown: t from 2.00 s to 4.00 s."; with a vertical magnitude the
// values up to it); empty where the whole run is shown.
QString ShownPartDescription(std::uint8_t language, const GraphShown& shown, char decimalSeparator);

// The view of a run in words, numbers as GraphDescription writes them. The elongation: GraphDescription
// of the run. The velocity: its time span, starting and largest velocity. The phase portrait: the
// largest elongation and velocity and where the curve ends. The energy, from `energy` (the run's
// energies, read by this view alone): its time span, the curves, the starting energy, what friction
// took by the end and the drift of the total in %.
QString ViewDescription(std::uint8_t language, GraphView view, const RunRecord& run, const EnergySeries& energy,
                        char decimalSeparator);
// The same, the energies computed from the run where the view needs them.
QString ViewDescription(std::uint8_t language, GraphView view, const RunRecord& run, char decimalSeparator);

} // namespace pendrava
