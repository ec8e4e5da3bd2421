#include "graph/qt/GraphWords.h"

#include "platform/NumberFormat.h"

#include <QStringList>

namespace pendrava {

namespace {

const GraphTexts EnglishGraphTexts = {
    "Graph of the elongation x over the time t",
    "Time span from 0 to %1 s.",
    "Starting elongation %1 m.",
    "Largest elongation %1 m.",
    "Period %1 s.",
    "Logarithmic decrement %1.",
};

const GraphTexts GermanGraphTexts = {
    "Graph der Auslenkung x über der Zeit t",
    "Zeitspanne von 0 bis %1 s.",
    "Anfangsauslenkung %1 m.",
    "Größte Auslenkung %1 m.",
    "Periode %1 s.",
    "Logarithmisches Dekrement %1.",
};

QString Q(const char* text) { return QString::fromUtf8(text); }
QString Q(const std::string& text) { return QString::fromStdString(text); }

} // namespace

const GraphTexts& GraphTextsFor(std::uint8_t language) { return language == 1 ? GermanGraphTexts : EnglishGraphTexts; }

QString GraphDescription(std::uint8_t language, double tMax, double x0, double xMax,
                         const OscillationMeasures& measures, char decimalSeparator)
{
    const GraphTexts& texts = GraphTextsFor(language);
    const auto number = [decimalSeparator](double value) { return Q(SpokenNumber(value, decimalSeparator)); };
    QStringList sentences{Q(texts.TimeSpan).arg(number(tMax)), Q(texts.Start).arg(number(x0)),
                          Q(texts.Largest).arg(number(xMax))};
    // The measured values with the digits the measurements panel shows.
    const auto measured = [decimalSeparator](double value) { return Q(MeasuredValueText(value, decimalSeparator)); };
    if (measures.Period)
        sentences << Q(texts.Period).arg(measured(*measures.Period));
    if (measures.LogarithmicDecrement)
        sentences << Q(texts.Decrement).arg(measured(*measures.LogarithmicDecrement));
    return sentences.join(QLatin1Char(' '));
}

} // namespace pendrava
