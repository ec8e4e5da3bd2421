// What a listener hears without moving the focus: each calculation's result once it has settled, and
// each repair as it happens, in the window's language; told once per run, never for an estimate of
// other parameters, and as a notification node beside the window's tree.
#include "FormMainFixture.h"

#include "mainwindow/Announcer.h"
#include "mainwindow/FormMain.h"
#include "mainwindow/MeasurementsPanel.h"
#include "mainwindow/WindowReports.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace pendrava {
namespace {

// Builds a record by hand, with no calculation behind it. Of the parameters just dt is set, so two
// records count as runs of different parameters exactly when their dt differs; the rest keeps its
// defaults.
RunRecord RunOf(std::optional<double> period, std::optional<AccuracyEstimate> accuracy, double dt = 0.01)
{
    RunRecord run;
    run.parameters.dt = dt;
    run.measures.Period = period;
    run.accuracy = accuracy;
    return run;
}

// relative is a fraction: 0.021 is told as 2.1 %. An empty goodStep stands for an estimate that
// found no good time step, which changes the warning's second sentence.
AccuracyEstimate Estimate(double relative, bool unstable = false, std::optional<double> goodStep = std::nullopt,
                          bool clamped = false)
{
    AccuracyEstimate estimate;
    estimate.Available = true;
    estimate.RelativeDeviation = relative;
    estimate.Unstable = unstable;
    estimate.LargestGoodStep = goodStep;
    estimate.Clamped = clamped;
    return estimate;
}

TEST(ResultAnnouncement, TellsThePeriodAndTheAccuracyOrTheWarningInEitherLanguage)
{
    // An estimate that is present but not available differs from no estimate at all: the first is
    // told as "unknown", while std::nullopt drops the accuracy sentence altogether.
    AccuracyEstimate unknown;
    unknown.Available = false;
    const struct {
        std::uint8_t language;
        RunRecord run;
        const char* told;
    } table[] = {
        {0, RunOf(2.0049, Estimate(0.021)), "Period 2.005 s. Accuracy: ±2.1 %."},
        {1, RunOf(2.0049, Estimate(0.021)), "Periode 2,005 s. Genauigkeit: ±2,1 %."},
        {0, RunOf(2.0049, std::nullopt), "Period 2.005 s."}, // the panel hidden: no estimate
        {1, RunOf(std::nullopt, unknown), "Periode nicht verfügbar. Genauigkeit: unbekannt."},
        {0, RunOf(std::nullopt, unknown), "Period not available. Accuracy: unknown."},
        {0, RunOf(2.0, Estimate(3.0, true, 0.005)),
         "Unstable: the curve shows the time step, not the motion. Good time step: Δt\u00a0=\u00a00.005\u00a0s"},
        {1, RunOf(2.0, Estimate(0.25, false, std::nullopt)),
         "Die Kurve weicht um 25,0 % von der Bewegung ab. Auch 200 000 Schritte sind zu grob."},
        {0, RunOf(2.0, Estimate(0.5, false, std::nullopt, true)),
         "The motion reaches the limit of ±1000 at which the calculation holds x and v; no time step changes that."},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.told);
        // Language and separator go in as arguments, so this test needs no window and leaves the
        // globals alone. The comparison is on UTF-8 bytes, so the no-break spaces in the expected
        // texts must match too.
        EXPECT_EQ(ResultAnnouncement(row.language, row.run, row.language == 1 ? ',' : '.').toStdString(), row.told);
    }
}

// Drives an Announcer with reports emitted by hand: SetUp joins it to a WindowReports, the tests
// emit RunCalculated and RunEstimated in the order they want, and the spy counts what is told. No
// estimate is ever computed here.
class AnnouncerFollowing : public ::testing::Test {
protected:
    void SetUp() override
    {
        Language = 0;
        DecimalSeparator = '.';
        // The lambda reads the member at the time of the call, so a test can still change
        // estimateComing after SetUp and the announcer sees the new value with the next report.
        announcer.estimateComing = [this] { return estimateComing; };
        announcer.Follow(reports);
    }
    void TearDown() override { Language = 0; }

    // The order of these members matters: announcer is built from window and told from announcer.
    // Destruction runs the other way, so the spy and the announcer are gone before the reports and
    // the window.
    QWidget window;
    WindowReports reports;
    Announcer announcer{window};
    QSignalSpy told{&announcer, &Announcer::Told};
    bool estimateComing = true;
};

TEST_F(AnnouncerFollowing, TellsARunOnceWhenItsEstimateIsInAndNeverAnEstimateOfOtherParameters)
{
    // Both runs have the same period and differ in dt alone, so the announcer can tell a stale
    // estimate from a current one by the parameters and by nothing else in the record.
    const RunRecord first = RunOf(2.0, std::nullopt, 0.01), second = RunOf(2.0, std::nullopt, 0.02);
    emit reports.RunCalculated(first);
    emit reports.RunCalculated(second); // replaces the first before its estimate is in
    EXPECT_EQ(told.count(), 0);
    RunRecord estimated = first;
    estimated.accuracy = Estimate(0.021);
    emit reports.RunEstimated(estimated); // the first run's: stale
    EXPECT_EQ(told.count(), 0);
    // The same estimate now carries the second run's parameters (dt 0.02) and matches the run that
    // is waiting, so this time it is told.
    estimated.parameters = second.parameters;
    emit reports.RunEstimated(estimated);
    ASSERT_EQ(told.count(), 1);
    EXPECT_EQ(told[0][0].toString().toStdString(), "Period 2.000 s. Accuracy: ±2.1 %.");
    emit reports.RunEstimated(estimated); // reported again, as when the panel shows anew
    EXPECT_EQ(told.count(), 1);
}

TEST_F(AnnouncerFollowing, TellsARunAtOnceWhereNoEstimateComesAndNotAgainWhenOneDoes)
{
    // With no estimate to wait for, RunCalculated itself tells the run, without an accuracy. That
    // uses up the run: the estimate that follows for the same parameters leaves the count at 1.
    estimateComing = false;
    RunRecord run = RunOf(2.0, std::nullopt);
    emit reports.RunCalculated(run);
    ASSERT_EQ(told.count(), 1);
    EXPECT_EQ(told[0][0].toString().toStdString(), "Period 2.000 s.");
    run.accuracy = Estimate(0.021);
    emit reports.RunEstimated(run); // the panel shown later estimates the run at hand
    EXPECT_EQ(told.count(), 1);
}

TEST_F(AnnouncerFollowing, TellsNothingWhileNotListening)
{
    bool listening = false;
    announcer.listening = [&listening] { return listening; };
    RunRecord run = RunOf(2.0, std::nullopt);
    emit reports.RunCalculated(run); // at start, before the window shows
    // The run was reported while nobody listened, so it is not kept for later: its estimate stays
    // untold even though the listener is there by now.
    listening = true;
    run.accuracy = Estimate(0.021);
    emit reports.RunEstimated(run);
    EXPECT_EQ(told.count(), 0);
}

TEST_F(AnnouncerFollowing, ANotificationIsANamedNodeBesideTheWindowsChildren)
{
    announcer.Tell(QStringLiteral("first"));
    // Kept before the second Tell, after which LastNotification gives another object. The check on
    // the first node's name below depends on that object still being alive.
    QObject* first = announcer.LastNotification();
    announcer.Tell(QStringLiteral("second"));
    ASSERT_NE(first, nullptr);
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(announcer.LastNotification());
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->role(), QAccessible::Notification);
    EXPECT_EQ(node->text(QAccessible::Name), "second");
    // Each message keeps its own node: a screen reader that reads the first late still reads it.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(first)->text(QAccessible::Name), "first");
    // The link goes one way: the node names the window as its parent, but the window does not
    // count it among its children, so a walk down the window's tree does not come across it.
    QAccessibleInterface* windowNode = QAccessible::queryAccessibleInterface(&window);
    EXPECT_EQ(node->parent(), windowNode);
    EXPECT_EQ(windowNode->indexOfChild(node), -1);
    EXPECT_EQ(node->childCount(), 0);
    EXPECT_FALSE(node->state().focusable);
}

class AnnouncerInTheWindow : public testing::FormMainFixture {
protected:
    // Looks the announcer up below the window, so a test must have called Create() first, and must
    // ask again after the form is replaced.
    Announcer& AnnouncerOf() { return *form->findChild<Announcer*>(); }
};

TEST_F(AnnouncerInTheWindow, ARepairIsToldAtOnceAndTheResultOnceItsEstimateIsIn)
{
    const struct {
        bool german;
        const char* repair;
        const char* result;
    } table[] = {
        {false, "Time interval set to 0.0001 s: 0 cannot be used.", "Period 2.012 s. Accuracy: ±"},
        {true, "Zeitintervall auf 0,0001 s gesetzt: 0 ist nicht möglich.", "Periode 2,012 s. Genauigkeit: ±"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.repair);
        // Both globals are set before Create() so that the window is built in the row's language;
        // the German row expects the comma in "0,0001" and "2,012".
        Language = row.german ? 1 : 0;
        DecimalSeparator = row.german ? ',' : '.';
        Create();
        MeasurementsPanel& panel = MeasurementsOf(*form);
        QSignalSpy told(&AnnouncerOf(), &Announcer::Told);
        // The start's calculation is not told, nor its estimate.
        ASSERT_TRUE(QTest::qWaitFor([&panel] { return !panel.EstimatePending(); }, 30000));
        EXPECT_EQ(told.count(), 0);

        // Replaces the whole text with 0 through real keys. Enter then calculates at once, and the
        // 0 is repaired to 0.0001 before the run.
        form->Edit_deltaT.setFocus();
        form->Edit_deltaT.selectAll();
        QTest::keyClick(&form->Edit_deltaT, Qt::Key_Backspace);
        QTest::keyClick(&form->Edit_deltaT, Qt::Key_0);
        QTest::keyClick(&form->Edit_deltaT, Qt::Key_Return);
        ASSERT_EQ(told.count(), 1); // the repair, while the estimate runs
        EXPECT_EQ(told[0][0].toString().toStdString(), row.repair);
        ASSERT_TRUE(QTest::qWaitFor([&panel] { return !panel.EstimatePending(); }, 30000));
        // Gives a late or doubled message time to arrive, so that the count of 2 below means
        // exactly the repair and the result.
        QTest::qWait(50); // nothing more comes
        ASSERT_EQ(told.count(), 2);
        EXPECT_TRUE(told[1][0].toString().startsWith(QString::fromUtf8(row.result)))
            << told[1][0].toString().toStdString();
        EXPECT_EQ(form->Edit_deltaT.accessibleDescription().toStdString(), row.repair); // kept as well
        form.reset();
    }
}

TEST_F(AnnouncerInTheWindow, TheUnstableRunsWarningIsToldInPlaceOfThePeriod)
{
    Create();
    MeasurementsPanel& panel = MeasurementsOf(*form);
    QSignalSpy told(&AnnouncerOf(), &Announcer::Told);
    // Waits out the estimate of the start's run, so that the first message the spy records belongs
    // to the values entered below.
    ASSERT_TRUE(QTest::qWaitFor([&panel] { return !panel.EstimatePending(); }, 30000));
    form->Edit_FrictionConstant.setText("300");
    form->Edit_SpringConstant.setText("1");
    form->Edit_deltaT.setFocus();
    QTest::keyClick(&form->Edit_deltaT, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&told] { return told.count() > 0; }, 30000));
    EXPECT_EQ(told[0][0].toString().toStdString(),
              "Unstable: the curve shows the time step, not the motion. Good time step: Δt\u00a0=\u00a00.005\u00a0s");
}

TEST_F(AnnouncerInTheWindow, ALawChosenIsToldAtOnceWhileThePanelIsHidden)
{
    // Must be written before Create(), which reads it. With the panel hidden no estimate is due,
    // so the click below has told its result by the time it returns, without waiting for events.
    WriteSettingsFile("[Measurements]\r\nVisible=0\r\n");
    Create();
    ASSERT_FALSE(MeasurementsOf(*form).isVisible());
    QSignalSpy told(&AnnouncerOf(), &Announcer::Told);
    QTest::mouseClick(&form->SpeedButtonElongationPower3, Qt::LeftButton);
    ASSERT_EQ(told.count(), 1);
    EXPECT_TRUE(told[0][0].toString().startsWith("Period ")) << told[0][0].toString().toStdString();
    EXPECT_FALSE(told[0][0].toString().contains("Accuracy"));
}

} // namespace
} // namespace pendrava
