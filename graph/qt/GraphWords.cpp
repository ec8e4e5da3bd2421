/*
 * Puts the graph into words, in English or German: a name for each view, a description of the run
 * it draws and a note on the part shown when zoomed. The sentences are templates in constant
 * tables, chosen by the language number; the functions fill their %1 and %2 with formatted numbers
 * and join them with spaces. ViewDescription handles the velocity, phase and energy views itself
 * and hands the elongation to GraphDescription. Nothing here keeps state between calls.
 */
#include "graph/qt/GraphWords.h"

#include "graph/Readout.h"
#include "platform/NumberFormat.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>

namespace pendrava {

namespace {

// The entries are matched to their fields by position, so a sentence added or moved here must
// change in the same place in the German table, with the same placeholders.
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

// In the last sentence only %1 is a placeholder; the percent sign after it has no digit behind it,
// so arg leaves it as text.
const ViewWords EnglishViewWords = {
    "Graph of the velocity v over the time t",
    "Phase portrait: the velocity v over the elongation x",
    "Graph of the energies E over the time t",
    "Starting velocity %1 m/s.",
    "Largest velocity %1 m/s.",
    "The curve ends at x = %1 m, v = %2 m/s.",
    "Curves of the kinetic energy, the spring's energy, the work of friction and their total, for the current "
    "run only.",
    "Starting energy %1 J.",
    "Friction took %1 J by the end.",
    "The total drifts from the starting energy by up to %1 %.",
};

const ViewWords GermanViewWords = {
    "Graph der Geschwindigkeit v über der Zeit t",
    "Phasenporträt: die Geschwindigkeit v über der Auslenkung x",
    "Graph der Energien E über der Zeit t",
    "Anfangsgeschwindigkeit %1 m/s.",
    "Größte Geschwindigkeit %1 m/s.",
    "Die Kurve endet bei x = %1 m, v = %2 m/s.",
    "Kurven der kinetischen Energie, der Energie der Feder, der Arbeit der Reibung und ihrer Summe, nur für den "
    "aktuellen Lauf.",
    "Anfangsenergie %1 J.",
    "Die Reibung hat bis zum Ende %1 J genommen.",
    "Die Gesamtenergie weicht um bis zu %1 % von der Anfangsenergie ab.",
};

// The largest |value|; a value that is no number leaves it as it was. Four running maxima instead of
// one, so that a run of 200 000 samples is scanned within a tenth of a millisecond.
double LargestMagnitude(std::span<const double> values)
{
    // The maxima start at 0, so an empty span gives 0. With 10 values the first loop takes two
    // blocks of four and the second puts the last two into largest[0].
    std::array<double, 4> largest{};
    std::size_t i = 0;
    // The running maximum must stay the first argument of std::max: a comparison with NaN is
    // false, and std::max then returns its first argument.
    for (; i + largest.size() <= values.size(); i += largest.size())
        for (std::size_t k = 0; k < largest.size(); ++k)
            largest[k] = std::max(largest[k], std::fabs(values[i + k]));
    for (; i < values.size(); ++i)
        largest[0] = std::max(largest[0], std::fabs(values[i]));
    return *std::max_element(largest.begin(), largest.end());
}

// Both overloads decode UTF-8, which the umlauts and the ß of the German table need.
QString Q(const char* text) { return QString::fromUtf8(text); }
QString Q(const std::string& text) { return QString::fromStdString(text); }

} // namespace

// 1 is German; every other number falls back to English.
const GraphTexts& GraphTextsFor(std::uint8_t language) { return language == 1 ? GermanGraphTexts : EnglishGraphTexts; }

const ViewWords& ViewWordsFor(std::uint8_t language) { return language == 1 ? GermanViewWords : EnglishViewWords; }

QString GraphDescription(std::uint8_t language, double tMax, double x0, double xMax,
                         const OscillationMeasures& measures, char decimalSeparator)
{
    const GraphTexts& texts = GraphTextsFor(language);
    const auto number = [decimalSeparator](double value) { return Q(SpokenNumber(value, decimalSeparator)); };
    QStringList sentences{Q(texts.TimeSpan).arg(number(tMax)), Q(texts.Start).arg(number(x0)),
                          Q(texts.Largest).arg(number(xMax))};
    // The measured values with the digits the measurements panel shows.
    const auto measured = [decimalSeparator](double value) { return Q(MeasuredValueText(value, decimalSeparator)); };
    // A measure the run does not have drops its whole sentence instead of showing a placeholder
    // value.
    if (measures.Period)
        sentences << Q(texts.Period).arg(measured(*measures.Period));
    if (measures.LogarithmicDecrement)
        sentences << Q(texts.Decrement).arg(measured(*measures.LogarithmicDecrement));
    return sentences.join(QLatin1Char(' '));
}

} // namespace pendrava

namespace pendrava {

QString ShownPartDescription(std::uint8_t language, const GraphShown& shown, char decimalSeparator)
{
    // Past this check the time or the values are set, so parts gets at least one entry and the
    // sentence below is never left without content.
    if (!shown.Zoomed())
        return {};
    const bool german = language == 1;
    QStringList parts;
    if (shown.time) {
        // Two decimals, and as many more as a short part needs for its ends to differ.
        const double length = shown.time->to - shown.time->from;
        // A part 0.03 s long has -log10 = 1.52, rounded up to 2, so 4 decimals; one of 20 s would
        // give 1 and is raised to 2. The test on length keeps zero, negative and non-finite
        // lengths away from the logarithm, whose result could not be converted to int.
        const int decimals = length > 0 && std::isfinite(length)
                                 ? std::clamp(2 + static_cast<int>(std::ceil(-std::log10(length))), 2, 9)
                                 : 2;
        // Chops at most decimals - 2 zeros: with 4 decimals 1.5000 becomes 1.50 and 1.2340 becomes
        // 1.234. QString::number writes a point whatever the locale, so replacing that point is
        // enough to set the separator.
        const auto time = [&](double t) {
            QString text = QString::number(t, 'f', decimals);
            for (int i = 2; i < decimals && text.endsWith(QLatin1Char('0')); ++i)
                text.chop(1); // no zeros beyond the second decimal
            return text.replace(QLatin1Char('.'), QLatin1Char(decimalSeparator));
        };
        parts << (german ? QStringLiteral("t von %1 s bis %2 s") : QStringLiteral("t from %1 s to %2 s"))
                     .arg(time(shown.time->from), time(shown.time->to));
    }
    if (shown.values) {
        // The vertical axis is laid out for the larger magnitude of the two ends, so the text
        // names that one: a span from -0.2 to 0.05 counts as 0.2.
        const double magnitude = std::max(std::fabs(shown.values->from), std::fabs(shown.values->to));
        parts << (german ? QStringLiteral("Werte bis %1") : QStringLiteral("values up to %1"))
                     .arg(QString::fromLatin1(ReadoutNumber(magnitude, decimalSeparator).c_str()));
    }
    return (german ? QStringLiteral("Gezeigt: ") : QStringLiteral("Shown: ")) + parts.join(QStringLiteral(", ")) +
           QLatin1Char('.');
}

QString GraphName(std::uint8_t language, GraphView view)
{
    const ViewWords& words = ViewWordsFor(language);
    // There is no default label, so a compiler that checks switches over enums can report a view
    // added later; the elongation and unknown values get the name after the switch.
    switch (view) {
    case GraphView::Velocity: return Q(words.VelocityName);
    case GraphView::Phase: return Q(words.PhaseName);
    case GraphView::Energy: return Q(words.EnergyName);
    case GraphView::Elongation: break;
    }
    return Q(GraphTextsFor(language).Name);
}

QString ViewDescription(std::uint8_t language, GraphView view, const RunRecord& run, const EnergySeries& energy,
                        char decimalSeparator)
{
    // Unknown view values are described as the elongation too. This path reads samples[0], so the
    // run must hold at least one sample.
    if (view != GraphView::Velocity && view != GraphView::Phase && view != GraphView::Energy)
        return GraphDescription(language, run.parameters.tMax, run.samples[0], run.xMax, run.measures,
                                decimalSeparator);
    const GraphTexts& texts = GraphTextsFor(language);
    const ViewWords& words = ViewWordsFor(language);
    const auto number = [decimalSeparator](double value) { return Q(SpokenNumber(value, decimalSeparator)); };
    // The samples the run computed; those behind an early end hold 0 and tell nothing.
    const std::size_t computed = std::min<std::size_t>(static_cast<std::size_t>(run.ComputedSteps()) + 1,
                                                       std::min(run.samples.size(), run.velocities.size()));
    // n computed steps have n + 1 samples, the start included: 100 steps give 101, the last at
    // index 100. The count is also cut to the shorter of the two spans, so a run without
    // velocities gives 0 and nothing below indexes into them.
    const double largestVelocity = LargestMagnitude(run.velocities.first(computed));

    QStringList sentences;
    switch (view) {
    case GraphView::Velocity:
        // With no computed velocity the start value comes from the parameter v0.
        sentences << Q(texts.TimeSpan).arg(number(run.parameters.tMax))
                  << Q(words.StartVelocity).arg(number(computed ? run.velocities[0] : run.parameters.v0))
                  << Q(words.LargestVelocity).arg(number(largestVelocity));
        break;
    case GraphView::Phase:
        sentences << Q(texts.Largest).arg(number(run.xMax)) << Q(words.LargestVelocity).arg(number(largestVelocity));
        // The end point needs at least one computed sample, as computed - 1 would wrap around at
        // 0. Passing both numbers to one arg call fills %1 and %2 together.
        if (computed)
            sentences
                << Q(words.CurveEnds).arg(number(run.samples[computed - 1]), number(run.velocities[computed - 1]));
        break;
    default:
        // Only the energy view gets here, since the check at the top let just three views through.
        // The drift is a fraction and is shown in percent: 0.002 becomes 0.2.
        sentences << Q(texts.TimeSpan).arg(number(run.parameters.tMax)) << Q(words.EnergyCurves)
                  << Q(words.StartEnergy).arg(number(energy.start))
                  << Q(words.FrictionTaken).arg(number(energy.frictionTaken))
                  << Q(words.Drift).arg(number(100 * energy.drift));
        break;
    }
    return sentences.join(QLatin1Char(' '));
}

QString ViewDescription(std::uint8_t language, GraphView view, const RunRecord& run, char decimalSeparator)
{
    // The other views never read the energies, so an empty series does for them and the
    // calculation over all samples is spared.
    if (view != GraphView::Energy)
        return ViewDescription(language, view, run, EnergySeries{}, decimalSeparator);
    // The energies are calculated anew on each call; a caller that already holds the series can
    // pass it to the other overload.
    return ViewDescription(language, view, run,
                           ComputeEnergy(run.parameters, run.samples, run.velocities, run.ComputedSteps()),
                           decimalSeparator);
}

} // namespace pendrava
