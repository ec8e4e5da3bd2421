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
    std::string CaptionPopupMenuKeepCurve;       // the kept curves' entries, after the others
    std::string CaptionPopupMenuClearKeptCurves;
};

// The texts of a language code: 1 German, anything else English.
const LanguageTexts& TextsFor(std::uint8_t language);

} // namespace pendrava
