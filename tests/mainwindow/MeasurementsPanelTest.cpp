// The measurements panel below "Restore defaults": its values and their texts in both languages, the
// warning with its button, the estimate that never shows for other parameters than the graph's, the
// menu entry and the settings key; and a hidden panel that leaves the window as it always was.
#include "FormMainFixture.h"

#include "mainwindow/FormMain.h"
#include "mainwindow/LanguageTexts.h"
#include "mainwindow/MeasurementsPanel.h"
#include "platform/Locale.h"
#include "settings/Settings.h"
#include "simulation/Oscillator.h"

#include <QImage>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace pendrava {
namespace {

class MeasurementsPanelTest : public testing::FormMainFixture {
protected:
    void TearDown() override
    {
        FormMainFixture::TearDown();
        MeasurementsPanelVisible = true;
    }

    MeasurementsPanel& Panel() { return MeasurementsOf(*form); }

    // At the design size, with more settings after the placement.
    void CreateAtDesignSizeWith(const QByteArray& moreSettings)
    {
        const QSize outer = QSize(812, 626) + FrameSize();
        WriteSettingsFile(QStringLiteral("[FormMain]\r\nFormMainWidth=%1\r\nFormMainHeight=%2\r\n")
                              .arg(outer.width())
                              .arg(outer.height())
                              .toUtf8() +
                          moreSettings);
        Create();
        EXPECT_TRUE(QTest::qWaitFor([this] { return form->size() == QSize(812, 626); }, 10000)) << form->width();
    }

    // Waits until the estimate of the last calculation is shown.
    void WaitForEstimate()
    {
        ASSERT_TRUE(QTest::qWaitFor([this] { return !Panel().EstimatePending(); }, 30000));
    }

    std::vector<QString> Values()
    {
        std::vector<QString> texts;
        for (QLabel* label : Panel().ValueLabels())
            texts.push_back(label->text());
        return texts;
    }

    QAction* MenuEntry(int index) { return form->PopupMenu.actions().value(index); }

    // Parameters given as the window's fields would show them, then calculated.
    void Calculate(const char* mass, const char* k, const char* D, const char* dt)
    {
        form->Edit_Mass.setText(mass);
        form->Edit_FrictionConstant.setText(k);
        form->Edit_SpringConstant.setText(D);
        form->Edit_deltaT.setText(dt);
        form->ButtonCalculateOnClick(&form->ButtonCalculate);
    }
};

TEST_F(MeasurementsPanelTest, TheDefaultsMeasuredBesideTheExactValuesInBothLanguages)
{
    const struct {
        std::uint8_t language;
        char separator;
        std::vector<QString> values;
        QString accuracy;
    } cases[] = {
        {0, '.', {"2.005 s", "0.956", "0.150", "2.012 s", "1.006", "0.158"}, "Accuracy: ±2.1 %"},
        {1, ',', {"2,005 s", "0,956", "0,150", "2,012 s", "1,006", "0,158"}, "Genauigkeit: ±2,1 %"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        Language = c.language;
        DecimalSeparator = c.separator;
        CreateAtDesignSize();
        ASSERT_TRUE(Panel().isVisible());
        WaitForEstimate();
        EXPECT_EQ(Values(), c.values);
        EXPECT_EQ(Panel().AccuracyLabel().text(), c.accuracy);
        EXPECT_FALSE(Panel().WarningLabel().isVisibleTo(&Panel()));
        // Each value reaches assistive technology with its name and number.
        const MeasurementsTexts& texts = MeasurementsTextsFor(c.language);
        EXPECT_EQ(Panel().ValueLabels()[0]->accessibleName(),
                  QString::fromStdString(texts.Period + ", " + texts.Measured + ": ") + c.values[0]);
        EXPECT_EQ(Panel().ValueLabels()[4]->accessibleName(),
                  QString::fromStdString(texts.Decrement + ", " + texts.Exact + ": ") + c.values[4]);
        EXPECT_EQ(Panel().AccuracyLabel().accessibleName(), c.accuracy);
        // Below "Restore defaults", at its left edge, within the window's design height.
        const QRect restore = form->SpeedButtonRestoreDefaults.geometry();
        EXPECT_EQ(Panel().x(), restore.x());
        EXPECT_GT(Panel().y(), restore.bottom());
        EXPECT_LE(Panel().geometry().bottom(), 626);
        // The graph stays as it is.
        form.reset();
    }
}

TEST_F(MeasurementsPanelTest, AnUnstableRunWarnsAndItsButtonTypesTheSuggestedStep)
{
    for (const char separator : {'.', ','}) {
        SCOPED_TRACE(separator);
        DecimalSeparator = separator;
        CreateAtDesignSize();
        // Each step multiplies the velocity by 1 - k·Δt/m = -2.
        Calculate("1", "300", "1", separator == '.' ? "0.01" : "0,01");
        WaitForEstimate();
        const QString step = separator == '.' ? "0.005" : "0,005";
        ASSERT_TRUE(Panel().WarningLabel().isVisibleTo(&Panel()));
        EXPECT_TRUE(Panel().WarningLabel().text().startsWith("⚠ Unstable"));
        EXPECT_TRUE(Panel().WarningLabel().text().contains(step));
        EXPECT_EQ(Panel().WarningLabel().accessibleName(), Panel().WarningLabel().text());
        // The zig-zag's "period" is no period, and the overdamped equation has no exact one either.
        EXPECT_EQ(Panel().ValueLabels()[0]->text(), "–");
        EXPECT_EQ(Panel().ValueLabels()[0]->accessibleName(), "Period, measured: not available");
        EXPECT_FALSE(Panel().ValueLabels()[3]->isVisibleTo(&Panel()));
        ASSERT_TRUE(Panel().UseStepButton().isVisibleTo(&Panel()));
        EXPECT_EQ(Panel().UseStepButton().text(), "Use Δt = " + step + " s");

        Panel().UseStepButton().click();
        EXPECT_EQ(form->Edit_deltaT.text(), step);
        EXPECT_EQ(OscillatorParameters.dt, 0.005);
        EXPECT_EQ(Solution.StepCount, 2000);
        EXPECT_FALSE(form->TimerCalculate.isActive()); // calculated at once, as after Enter
        EXPECT_TRUE(sound.beeps.empty());
        WaitForEstimate();
        EXPECT_FALSE(Panel().WarningLabel().isVisibleTo(&Panel()));
        EXPECT_TRUE(Panel().ShownEstimate()->LargestGoodStep.has_value());
        form.reset();
    }
}

TEST_F(MeasurementsPanelTest, ACurveFarOffTellsHowFarAndWhereNoStepIsGoodEnoughSaysSo)
{
    CreateAtDesignSize();
    Calculate("1.00", "1.00", "10.00", "0.05");
    WaitForEstimate();
    EXPECT_EQ(Panel().WarningLabel().text(),
              "⚠ The curve is 12.2 % off the motion.\nGood time step: Δt\u00a0=\u00a00.002\u00a0s");
    EXPECT_EQ(Panel().AccuracyLabel().text(), "Accuracy: ±12.2 %");

    form->Edit_tMax.setText("100");
    Calculate("1", "0.1", "1000", "0.005");
    WaitForEstimate();
    EXPECT_TRUE(Panel().WarningLabel().text().endsWith("\nEven 200 000 steps are too coarse."));
    EXPECT_FALSE(Panel().UseStepButton().isVisibleTo(&Panel()));
}

TEST_F(MeasurementsPanelTest, AMotionBeyondTheClampIsToldInBothLanguagesWithNoStepToUse)
{
    const struct {
        std::uint8_t language;
        std::string warning;
    } cases[] = {
        {0,
         "⚠ The motion reaches the limit of ±1000 at which the calculation holds x and v; no time step changes that."},
        {1, "⚠ Die Bewegung erreicht die Grenze von ±1000, bei der die Rechnung x und v festhält; kein Zeitschritt "
            "ändert das."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        Language = c.language;
        CreateAtDesignSize();
        // Started at 2000 m/s, undamped: the calculation holds the velocity at 1000 m/s.
        form->Edit_x0.setText("0");
        form->Edit_v0.setText("2000");
        form->Edit_tMax.setText("1");
        Calculate("1", "0", "10", "0.01");
        WaitForEstimate();
        ASSERT_TRUE(Panel().WarningLabel().isVisibleTo(&Panel()));
        EXPECT_EQ(Panel().WarningLabel().text().toStdString(), c.warning);
        EXPECT_EQ(Panel().WarningLabel().accessibleName().toStdString(), c.warning);
        EXPECT_FALSE(Panel().UseStepButton().isVisibleTo(&Panel()));
        form.reset();
    }
}

// A value below 0.01 keeps three significant digits where three decimals would show "0.000"; the
// value's accessible name carries the same digits.
TEST_F(MeasurementsPanelTest, SmallValuesKeepThreeSignificantDigits)
{
    const struct {
        std::uint8_t language;
        char separator;
        const char *mass, *k, *tMax, *dt;
        std::vector<QString> exact; // T, Λ, ζ
    } cases[] = {
        // Λ = k/(2m)·T = 0.00005 · 1.98692 s, ζ = k/(2·√(m·D)).
        {0, '.', "1", "0.0001", "10", "0.01", {"1.987 s", "0.0000993", "0.0000158"}},
        {1, ',', "1", "0,0001", "10", "0,01", {"1,987 s", "0,0000993", "0,0000158"}},
        // T = 2π·√(m/D) = 0.00628 s, ζ = 0.005 keeps its zeros, Λ = 0.0314 its three decimals.
        {0, '.', "0.00001", "0.0001", "0.1", "0.00001", {"0.00628 s", "0.031", "0.00500"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "language " << int(c.language) << " m " << c.mass << " k " << c.k);
        Language = c.language;
        DecimalSeparator = c.separator;
        CreateAtDesignSize();
        form->Edit_tMax.setText(c.tMax);
        Calculate(c.mass, c.k, "10", c.dt);
        const std::vector<QString> values = Values();
        EXPECT_EQ(std::vector<QString>(values.begin() + 3, values.end()), c.exact);
        const MeasurementsTexts& texts = MeasurementsTextsFor(c.language);
        EXPECT_EQ(Panel().ValueLabels()[4]->accessibleName(),
                  QString::fromStdString(texts.Decrement + ", " + texts.Exact + ": ") + c.exact[1]);
        EXPECT_EQ(Panel().ValueLabels()[5]->accessibleName(),
                  QString::fromStdString(texts.DampingRatio + ", " + texts.Exact + ": ") + c.exact[2]);
        form.reset();
    }
}

// Beyond 999 % the accuracy says so in words, on the screen and to assistive technology.
TEST_F(MeasurementsPanelTest, ADeviationBeyond999PercentReadsAsWords)
{
    const struct {
        std::uint8_t language;
        char separator;
        QString accuracy;
    } cases[] = {
        {0, '.', "Accuracy: more than 999 %"},
        {1, ',', "Genauigkeit: mehr als 999 %"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.language));
        Language = c.language;
        DecimalSeparator = c.separator;
        CreateAtDesignSize();
        // Two and a half steps a period: the scheme's swings grow to 600 m, the motion's stay within 1 m.
        Calculate("1", "1", "100", c.separator == '.' ? "0.25" : "0,25");
        WaitForEstimate();
        ASSERT_GT(Panel().ShownEstimate()->RelativeDeviation, 10.0);
        EXPECT_EQ(Panel().AccuracyLabel().text(), c.accuracy);
        EXPECT_EQ(Panel().AccuracyLabel().accessibleName(), c.accuracy);
        form.reset();
    }
}

TEST_F(MeasurementsPanelTest, AnEstimateForOlderParametersIsNeverShown)
{
    CreateAtDesignSize();
    WaitForEstimate();
    QSignalSpy shown(&Panel(), &MeasurementsPanel::EstimateShown);
    // A slow estimate (200 000 steps, far off) and at once the next calculation.
    form->Edit_tMax.setText("20");
    Calculate("1", "300", "1", "0.0001");
    EXPECT_TRUE(Panel().EstimatePending());
    EXPECT_EQ(Panel().AccuracyLabel().text(), "Accuracy: …");
    form->Edit_tMax.setText("10");
    Calculate("1", "1", "10", "0.01");
    WaitForEstimate();
    // Anything of the first that was still on its way arrives now, and is dropped.
    QTest::qWait(300);
    EXPECT_EQ(shown.count(), 1);
    EXPECT_EQ(Panel().AccuracyLabel().text(), "Accuracy: ±2.1 %");
    EXPECT_EQ(Panel().ShownEstimate()->RelativeDeviation,
              EstimateAccuracy(OscillatorParameters, 1000).RelativeDeviation);
}

TEST_F(MeasurementsPanelTest, TheMenuEntryShowsAndHidesThePanelAndTheSettingsFileKeepsIt)
{
    for (const std::uint8_t language : {0, 1}) {
        Language = language;
        CreateAtDesignSize();
        // The third entry, after Copy and Help (the entries for kept curves follow it).
        ASSERT_GE(form->PopupMenu.actions().size(), 3);
        QAction* entry = MenuEntry(2);
        EXPECT_EQ(entry->text(), language == 0 ? "Measurements" : "Messwerte");
        EXPECT_TRUE(entry->isCheckable());
        EXPECT_TRUE(entry->isChecked());
        entry->trigger();
        EXPECT_FALSE(Panel().isVisible());
        EXPECT_FALSE(entry->isChecked());
        form->close();
        EXPECT_TRUE(ReadSettingsFile().endsWith("[Measurements]\r\nVisible=0\r\n\r\n"))
            << ReadSettingsFile().toStdString();

        MeasurementsPanelVisible = true; // the file alone decides
        Create();
        EXPECT_FALSE(Panel().isVisible());
        EXPECT_FALSE(MenuEntry(2)->isChecked());
        MenuEntry(2)->trigger();
        EXPECT_TRUE(Panel().isVisible());
        WaitForEstimate(); // shown again, it measures the run at hand
        EXPECT_EQ(Panel().AccuracyLabel().text(), language == 0 ? "Accuracy: ±2.1 %" : "Genauigkeit: ±2.1 %");
        form->close();
        EXPECT_TRUE(ReadSettingsFile().endsWith("[Measurements]\r\nVisible=1\r\n\r\n"));
        form.reset();
        QFile::remove(QString::fromStdString(SettingsFilePath));
        MeasurementsPanelVisible = true;
    }
}

// Hidden and shown again, the panel tells the estimate it has at once; a run calculated while it was
// hidden is estimated once it shows.
TEST_F(MeasurementsPanelTest, ShownAgainItTellsTheEstimateItHasAndEstimatesARunItMissed)
{
    CreateAtDesignSize();
    WaitForEstimate();
    QSignalSpy shown(&Panel(), &MeasurementsPanel::EstimateShown);
    MenuEntry(2)->trigger();
    ASSERT_FALSE(Panel().isVisible());
    MenuEntry(2)->trigger();
    ASSERT_TRUE(Panel().isVisible());
    EXPECT_FALSE(Panel().EstimatePending());
    EXPECT_EQ(shown.count(), 1);
    EXPECT_EQ(Panel().AccuracyLabel().text(), "Accuracy: ±2.1 %");

    MenuEntry(2)->trigger();
    Calculate("1.00", "1.00", "10.00", "0.05");
    QTest::qWait(300);
    EXPECT_FALSE(Panel().EstimatePending()); // hidden, nothing is estimated
    EXPECT_EQ(shown.count(), 1);
    MenuEntry(2)->trigger();
    EXPECT_TRUE(Panel().EstimatePending());
    EXPECT_EQ(Panel().AccuracyLabel().text(), "Accuracy: …");
    WaitForEstimate();
    EXPECT_EQ(Panel().AccuracyLabel().text(), "Accuracy: ±12.2 %");
    EXPECT_EQ(Panel().ShownEstimate()->RelativeDeviation,
              EstimateAccuracy(OscillatorParameters, 200).RelativeDeviation);
}

TEST_F(MeasurementsPanelTest, HiddenThePanelLeavesTheWindowAsItAlwaysWas)
{
    CreateAtDesignSizeWith("[Measurements]\r\nVisible=0\r\n");
    ASSERT_FALSE(Panel().isVisible());
    EXPECT_FALSE(Panel().EstimatePending()); // hidden, nothing is estimated
    const QImage hidden = form->grab().toImage();
    // The column below "Restore defaults" shows the window's background and nothing else.
    const QRect below(form->SpeedButtonRestoreDefaults.x(), form->SpeedButtonRestoreDefaults.geometry().bottom() + 1,
                      form->width() - form->SpeedButtonRestoreDefaults.x(), 200);
    const QRgb background = hidden.pixel(below.topLeft());
    for (int y = below.top(); y <= below.bottom(); ++y)
        for (int x = below.left(); x <= below.right(); ++x)
            ASSERT_EQ(hidden.pixel(x, y), background) << x << "," << y;
    // And the same window without any panel at all is the very same picture.
    const QImage graph = form->ImageGraph.Bitmap.copy();
    delete &Panel();
    EXPECT_EQ(form->grab().toImage(), hidden);
    form.reset();

    // Shown, the graph is the same as well.
    QFile::remove(QString::fromStdString(SettingsFilePath));
    MeasurementsPanelVisible = true;
    CreateAtDesignSize();
    ASSERT_TRUE(Panel().isVisible());
    EXPECT_EQ(form->ImageGraph.Bitmap, graph);
}

// clang-format off
TEST_F(MeasurementsPanelTest, EveryTextFitsTheColumnInBothLanguages)
{
    const struct {
        const char *mass, *k, *D, *dt;
    } runs[] = {{"1", "1", "10", "0.01"},   {"1", "300", "1", "0.01"},  {"1", "1", "10", "0.05"},
                {"1", "1", "1000", "0.005"}, {"1", "1", "10000000", "0.01"}}; // the last beyond the clamp
    for (const std::uint8_t language : {0, 1}) {
        Language = language;
        CreateAtDesignSize();
        for (const auto& run : runs) {
            SCOPED_TRACE(::testing::Message() << "language " << int(language) << " k " << run.k << " D " << run.D << " dt " << run.dt);
            form->Edit_tMax.setText(run.D == std::string("1000") ? "100" : "10");
            Calculate(run.mass, run.k, run.D, run.dt);
            WaitForEstimate();
            for (QLabel* label : Panel().Labels()) {
                if (!label->isVisibleTo(&Panel()))
                    continue;
                SCOPED_TRACE(label->text().toStdString());
                const QFontMetrics metrics(label->font());
                // A wrapping label breaks between words: each word must fit.
                for (const QString& word : label->text().split(QRegularExpression("[ \n]"), Qt::SkipEmptyParts))
                    EXPECT_LE(metrics.horizontalAdvance(word), label->width());
                if (!label->wordWrap()) {
                    EXPECT_LE(metrics.horizontalAdvance(label->text()), label->width());
                }
                EXPECT_GE(label->height(), metrics.height());
            }
            QPushButton& button = Panel().UseStepButton();
            if (button.isVisibleTo(&Panel())) {
                EXPECT_LE(QFontMetrics(button.font()).horizontalAdvance(button.text()) + 8, button.width());
            }
            EXPECT_LE(Panel().geometry().bottom(), 626);
        }
        form.reset();
    }
}
// clang-format on

} // namespace
} // namespace pendrava
