#pragma once
// What the window offers to keyboard users and to assistive technology (screen readers, voice
// control) beside the window as it is drawn: a tab stop on every control, the arrow keys within a law
// group, a visible focus, names a listener understands in the window's language, the graph told in
// words, and repairs of the parameters told in words as well as by the beep.
//
// The accessible tree of the window: the window (a frame named by its title) holds the seven fields,
// the two law groups with their three radio buttons each, the restore button and the graph. The
// symbol and unit labels are left out (their texts are part of the fields' names), and so are the
// controls that are never shown.
#include "simulation/Intake.h"
#include "simulation/RunMeasures.h"
#include "simulation/RunRecord.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QString>

#include <cstdint>
#include <functional>

namespace pendrava {

class TFormMain;

// The texts a listener hears beside the window's own hints and captions.
struct AccessibleTexts {
    const char* DryFrictionMeaning; // the friction field while the dry friction law holds
    const char* FrictionGroup;
    const char* SpringGroup;
    const char* GraphName;
    const char* GraphTimeSpan;     // "%1": tMax in s
    const char* GraphStart;        // "%1": x0 in m
    const char* GraphLargest;      // "%1": the largest elongation in m
    const char* GraphPeriod;       // "%1": the period in s
    const char* GraphDecrement;    // "%1": the logarithmic decrement
    const char* RepairedToNonZero; // "%1": the field's meaning, "%2": its new text, "%3": its unit
    const char* RepairedToMaxSteps;
};

// 1 German, anything else English.
const AccessibleTexts& AccessibleTextsFor(std::uint8_t language);

// A number as it is read out: three significant digits and the given decimal separator, without
// trailing zeros; an exponent only below 0.0001 and beyond 15 digits.
QString SpokenNumber(double value, char decimalSeparator);

// The graph of one run in words: its time span, its starting and largest elongation and, where they
// were measured, its period and logarithmic decrement with the digits the measurements panel shows
// (MeasuredValueText).
QString GraphDescription(std::uint8_t language, double tMax, double x0, double xMax,
                         const OscillationMeasures& measures, char decimalSeparator);

// Installs the accessible interfaces of the window's tree (once per process) and sets up the tab
// chain, the focus policies and the arrow keys of the law groups. Called once the controls exist.
void SetUpAccessibility(TFormMain& form);

// Names every control in the window's language, the fields by meaning, symbol and current unit.
// Called after the language is applied and whenever a law changes a symbol or a unit.
void NameControlsForListeners(TFormMain& form);

// Describes the graph of the run. Called after every calculation.
void DescribeGraph(TFormMain& form, const RunRecord& run);

// Tells assistive technology that the intake repaired a field (the field's description says what it
// was set to and why); the description goes back to the hint once the user types into the field.
void TellRepair(TFormMain& form, ParameterField field);

// Runs choose(button) whenever a button of the group becomes checked, whatever checked it (a click,
// a key, an assistive action, code), and when an already checked button is clicked again. Code that
// checks a button without meaning a choice blocks the button's signals.
void ConnectLawGroup(QButtonGroup& group, std::function<void(QAbstractButton*)> choose);

} // namespace pendrava
