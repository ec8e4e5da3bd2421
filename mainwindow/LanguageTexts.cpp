/*
 * Holds the English and German texts and puts those of the current language into the window.
 * DetectLanguage turns the locale's language id into the Language code, and ApplyLanguage reads
 * that code, so detection has to come first for a German start. The lookup functions return
 * references to tables that live as long as the process, with English for each code other than 1.
 * The measurements panel and the kept curves' entries take their texts on the LanguageApplied
 * report.
 */
#include "mainwindow/LanguageTexts.h"

#include "mainwindow/FormMain.h"
#include "platform/NumberFormat.h"
#include "platform/qt/Application.h"
#include "platform/qt/SystemLocale.h"

#include <algorithm>
#include <array>

namespace pendrava {

std::uint8_t Language = 0;

namespace {

// Compared as whole ids: 0x0807 is found, while another id ending in 07 that is not listed counts
// as not German.
constexpr std::array<std::uint16_t, 5> GermanLanguageIds = {0x0407, 0x0807, 0x0C07, 0x1007, 0x1407};

// The menu captions pad their shortcut names with blanks so that these end at the same place
// within each language: 25 characters in English, 31 in German.
const LanguageTexts EnglishTexts = {
    "Mass",
    "Friction force constant",
    "Spring constant",
    "Maximum time",
    "Time interval",
    "Initial elongation",
    "Initial velocity",
    "Friction force law",
    "Spring restoring force law",
    "Restore default parameters",
    "      Restore defaults",
    "Copy graphic     Ctrl+Ins",
    "Help                   F1",
    "Keep curve",
    "Clear kept curves",
};

// The strings fill the struct by position and all have the same type, so a text left out or moved
// still compiles and puts the later ones in wrong places. Both languages must follow the order of
// LanguageTexts.
const LanguageTexts GermanTexts = {
    "Masse",
    "Reibungskraftkonstante",
    "Federkonstante",
    "max. Zeit",
    "Zeitintervall",
    "Anfangsauslenkung",
    "Anfangsgeschwindigkeit",
    "Reibungskraftgesetz",
    "Federkraftgesetz",
    "Standard-Parameter wiederherstellen",
    "Standard-Einstellungen",
    "Grafik kopieren      Strg+Einfg",
    "Hilfe                        F1",
    "Kurve behalten",
    "Behaltene Kurven entfernen",
};

const MeasurementsTexts EnglishMeasurementsTexts = {
    "Measurements",
    "measured",
    "exact",
    "Period",
    "Logarithmic decrement",
    "Damping ratio",
    "–",
    "not available",
    "Accuracy: ±{} %",
    "Accuracy: {} %",
    "more than {}",
    "Accuracy: …",
    "Accuracy: unknown",
    "Unstable: the curve shows the time step, not the motion.",
    "The curve is {} % off the motion.",
    "The motion reaches the limit of ±1000 at which the calculation holds x and v; no time step changes that.",
    "Good time step: Δt\u00a0=\u00a0{}\u00a0s",
    "Even 200 000 steps are too coarse.",
    "Use Δt = {} s",
};

const MeasurementsTexts GermanMeasurementsTexts = {
    "Messwerte",
    "gemessen",
    "exakt",
    "Periode",
    "Logarithmisches Dekrement",
    "Dämpfungsgrad",
    "–",
    "nicht verfügbar",
    "Genauigkeit: ±{} %",
    "Genauigkeit: {} %",
    "mehr als {}",
    "Genauigkeit: …",
    "Genauigkeit: unbekannt",
    "Instabil: die Kurve zeigt den Zeitschritt, nicht die Bewegung.",
    "Die Kurve weicht um {} % von der Bewegung ab.",
    "Die Bewegung erreicht die Grenze von ±1000, bei der die Rechnung x und v festhält; kein Zeitschritt ändert das.",
    "Guter Zeitschritt: Δt\u00a0=\u00a0{}\u00a0s",
    "Auch 200 000 Schritte sind zu grob.",
    "Δt = {} s übernehmen",
};

const AccessibleTexts EnglishAccessibleTexts = {
    "Coefficient of friction",
    "Friction law",
    "Spring law",
    "%1 set to %2 %3: 0 cannot be used.",
    "%1 set to %2 %3: at most 200000 steps.",
    "Period not available.",
};

const AccessibleTexts GermanAccessibleTexts = {
    "Reibungszahl",
    "Reibungsgesetz",
    "Federgesetz",
    "%1 auf %2 %3 gesetzt: 0 ist nicht möglich.",
    "%1 auf %2 %3 gesetzt: höchstens 200000 Schritte.",
    "Periode nicht verfügbar.",
};

} // namespace

bool IsGermanLanguageId(std::uint16_t languageId)
{
    return std::ranges::find(GermanLanguageIds, languageId) != GermanLanguageIds.end();
}

void DetectLanguage()
{
    // The locale text holds bare hexadecimal digits; with "0x" in front, "0407" is read as 0x0407
    // (1031). The mask leaves the low 16 bits. A failed conversion throws before Language is
    // touched.
    const auto languageId = static_cast<std::uint16_t>(StrToInt("0x" + LocaleLanguageText()) & 0xFFFF);
    if (IsGermanLanguageId(languageId))
        Language = 1;
}

void ApplyLanguage()
{
    TFormMain& form = *FormMain;
    const LanguageTexts& texts = TextsFor(Language);
    const auto Q = [](const std::string& text) { return QString::fromStdString(text); };
    if (Language == 0)
        SetApplicationTitle("DummyString");
    SetApplicationTitle("Pendrava");
    // Same order as form.Fields(): hint i goes to field i. The loop runs over the fields, so a
    // further field needs a further hint here, or the loop would read past the array.
    const std::string* const hints[] = {&texts.HintMass, &texts.HintFrictionConstant, &texts.HintSpringConstant,
                                        &texts.HintTMax, &texts.HintDeltaT,           &texts.HintX0,
                                        &texts.HintV0};
    for (std::size_t i = 0; i < form.Fields().size(); ++i)
        form.Fields()[i]->setToolTip(Q(*hints[i]));
    for (SpeedButton* button :
         {&form.SpeedButtonFrictionPower0, &form.SpeedButtonFrictionPower1, &form.SpeedButtonFrictionPower2})
        button->setToolTip(Q(texts.HintFrictionPower));
    for (SpeedButton* button :
         {&form.SpeedButtonElongationPower1, &form.SpeedButtonElongationPower2, &form.SpeedButtonElongationPower3})
        button->setToolTip(Q(texts.HintElongationPower));
    form.SpeedButtonRestoreDefaults.setToolTip(Q(texts.HintRestoreDefaults));
    form.SpeedButtonRestoreDefaults.setText(Q(texts.CaptionRestoreDefaults));
    form.PopupMenuCopy.setText(Q(texts.CaptionPopupMenuCopy));
    form.PopupMenuHelp.setText(Q(texts.CaptionPopupMenuHelp));
    // Reads the title back, so the application title has to be set before this.
    form.setWindowTitle(Q(" " + ApplicationTitle()));
    // The panel and the kept curves' entries change their texts during this report; the height is
    // reported only afterwards, so that it is measured with the new texts.
    emit form.Reports().LanguageApplied();
    // Texts beside the column may differ in height between the languages.
    emit form.Reports().NeededHeightChanged();
}

const LanguageTexts& TextsFor(std::uint8_t language) { return language == 1 ? GermanTexts : EnglishTexts; }

const MeasurementsTexts& MeasurementsTextsFor(std::uint8_t language)
{
    return language == 1 ? GermanMeasurementsTexts : EnglishMeasurementsTexts;
}

const AccessibleTexts& AccessibleTextsFor(std::uint8_t language)
{
    return language == 1 ? GermanAccessibleTexts : EnglishAccessibleTexts;
}

} // namespace pendrava
