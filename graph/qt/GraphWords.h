#pragma once
// The graph told in words, as a listener hears it in the window and as its vector picture names it:
// its name and the sentences of its description, in English and German (UTF-8). "%1" stands for a
// number put in by QString::arg.
#include "simulation/RunMeasures.h"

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

// The graph of one run in words: its time span, its starting and largest elongation and, where they
// were measured, its period and logarithmic decrement with the digits the measurements panel shows
// (MeasuredValueText).
QString GraphDescription(std::uint8_t language, double tMax, double x0, double xMax,
                         const OscillationMeasures& measures, char decimalSeparator);

} // namespace pendrava
