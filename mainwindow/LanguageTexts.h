#pragma once
// The interface language, English or German, chosen once at start from the user's locale, and the
// hints and captions that the window takes in each language.
#include <cstdint>
#include <string>

namespace pendrava {

// Process-wide: 0 English (the value at start), 1 German. Only DetectLanguage writes it.
extern std::uint8_t Language;

// German as used in Germany, Switzerland, Austria, Luxembourg and Liechtenstein.
bool IsGermanLanguageId(std::uint16_t languageId);

// Sets Language to 1 for a German locale and leaves it alone otherwise. A locale text that is no
// hexadecimal number raises ConversionError.
void DetectLanguage();

// Writes the texts of Language into the window FormMain: the application title, the hints of the
// fields and buttons, the restore button's and the menu entries' captions and the window caption.
void ApplyLanguage();

// The texts of one language (UTF-8), in the order in which the window sets them.
struct LanguageTexts {
    std::string HintMass;             // Edit_Mass
    std::string HintFrictionConstant; // Edit_FrictionConstant
    std::string HintSpringConstant;   // Edit_SpringConstant
    std::string HintTMax;             // Edit_tMax
    std::string HintDeltaT;           // Edit_deltaT
    std::string HintX0;               // Edit_x0
    std::string HintV0;               // Edit_v0
    std::string HintFrictionPower;    // all three SpeedButtonFrictionPower buttons
    std::string HintElongationPower;  // all three SpeedButtonElongationPower buttons
    std::string HintRestoreDefaults;  // SpeedButtonRestoreDefaults
    std::string CaptionRestoreDefaults;
    std::string CaptionPopupMenuCopy;
    std::string CaptionPopupMenuHelp;
    std::string CaptionPopupMenuKeepCurve; // the kept curves' entries, after the others
    std::string CaptionPopupMenuClearKeptCurves;
};

// The texts of a language code: 1 German, anything else English.
const LanguageTexts& TextsFor(std::uint8_t language);

// The texts of the measurements panel and its menu entry. "{}" stands for a number.
struct MeasurementsTexts {
    std::string Title;    // the panel's heading and the context menu's entry
    std::string Measured; // column heads
    std::string Exact;
    std::string Period; // the rows' names, as assistive technology reads them
    std::string Decrement;
    std::string DampingRatio;
    std::string NotMeasured;       // fewer than three zero crossings, or a curve too far off
    std::string NotMeasuredSpoken; // the same for assistive technology
    std::string Accuracy;          // "Accuracy: ±{} %"
    std::string AccuracyBeyond;    // beyond 999 %, without "±": "Accuracy: {} %"
    std::string MoreThan;          // a percentage beyond 999 %: "more than {}"
    std::string AccuracyPending;   // while the estimate runs
    std::string AccuracyUnknown;   // no estimate for this run
    std::string WarningUnstable;
    std::string WarningDeviation; // "{}" the deviation in percent
    std::string WarningClamped;   // the motion goes beyond the clamp: no step to offer
    std::string GoodStep;         // "{}" the step
    std::string NoGoodStep;
    std::string UseStep; // the button; "{}" the step
};

const MeasurementsTexts& MeasurementsTextsFor(std::uint8_t language);

// The texts a listener hears beside the window's own hints and captions (UTF-8). "%1" to "%3" stand
// for numbers and words put in by QString::arg.
struct AccessibleTexts {
    const char* DryFrictionMeaning; // the friction field while the dry friction law holds
    const char* FrictionGroup;
    const char* SpringGroup;
    const char* RepairedToNonZero; // "%1": the field's meaning, "%2": its new text, "%3": its unit
    const char* RepairedToMaxSteps;
    const char* ResultNoPeriod; // a calculation told whose curve has no period measured
};

// 1 German, anything else English.
const AccessibleTexts& AccessibleTextsFor(std::uint8_t language);

} // namespace pendrava
