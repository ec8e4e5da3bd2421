// What the user typed is neither lost, rounded away nor scrambled: across a restart, a law switch, a
// close at once after typing, and a burst of keys while the window is busy.
#include "FormMainFixture.h"

#include "simulation/Oscillator.h"
#include "support/SimulationState.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace pendrava {
namespace {

class UserInputKept : public testing::FormMainFixture {
protected:
    // Replaces the field's text as a user does: everything selected, then typed.
    static void Type(ParameterEdit& edit, const char* text)
    {
        edit.setFocus();
        edit.selectAll();
        QTest::keyClicks(&edit, text);
    }

    void CloseAndStartAgain()
    {
        form->close();
        form.reset();
        testing::ResetSimulationState();
        Create();
    }
};

TEST_F(UserInputKept, AFineTimeStepAndALongSpanSurviveARestart)
{
    Create();
    Type(form->Edit_deltaT, "0.001");
    Type(form->Edit_tMax, "30");
    QTest::keyClick(&form->Edit_tMax, Qt::Key_Return);
    ASSERT_EQ(Solution.StepCount, 30000);
    ASSERT_TRUE(sound.beeps.empty());

    CloseAndStartAgain();
    EXPECT_EQ(form->Edit_deltaT.text(), "0.001");
    EXPECT_EQ(form->Edit_tMax.text(), "30.00");
    EXPECT_EQ(OscillatorParameters.dt, 0.001);
    EXPECT_EQ(OscillatorParameters.tMax, 30.0);
    EXPECT_EQ(Solution.StepCount, 30000);
    EXPECT_TRUE(sound.beeps.empty());
    // The defaults still show as they always have.
    EXPECT_EQ(form->Edit_Mass.text(), "1.00");
    EXPECT_EQ(form->Edit_SpringConstant.text(), "10.00");
}

TEST_F(UserInputKept, AFrictionConstantOfThreeDecimalsSurvivesALawSwitch)
{
    Create();
    Type(form->Edit_FrictionConstant, "0.126");
    QTest::keyClick(&form->Edit_FrictionConstant, Qt::Key_Return);
    ASSERT_EQ(OscillatorParameters.k, 0.126);
    form->SpeedButtonFrictionPower2.click();
    EXPECT_EQ(form->Edit_FrictionConstant.text(), "0.126");
    EXPECT_EQ(OscillatorParameters.k, 0.126);
    form->SpeedButtonFrictionPower1.click();
    EXPECT_EQ(form->Edit_FrictionConstant.text(), "0.126");
    EXPECT_EQ(OscillatorParameters.k, 0.126);
    EXPECT_TRUE(sound.beeps.empty());
}

TEST_F(UserInputKept, ClosingAtOnceAfterTypingKeepsTheLastEdit)
{
    Create();
    Type(form->Edit_SpringConstant, "25");
    ASSERT_TRUE(form->TimerCalculate.isActive());
    form->close();
    EXPECT_EQ(OscillatorParameters.D, 25.0);
    EXPECT_TRUE(ReadSettingsFile().contains("\r\nD=25\r\n")) << ReadSettingsFile().toStdString();
    EXPECT_FALSE(form->TimerCalculate.isActive());
}

TEST_F(UserInputKept, AWindowClosedMinimisedStartsNormalAndAMaximisedOneMaximised)
{
    WriteSettingsFile("[FormMain]\r\nFormMainLeft=30\r\nFormMainTop=40\r\nFormMainWidth=700\r\n"
                      "FormMainHeight=500\r\nFormMainWindowState=1\r\n");
    Create();
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->isMinimized());
    EXPECT_EQ(form->windowState(), Qt::WindowNoState);
    EXPECT_TRUE(form->isActiveWindow() || QTest::qWaitForWindowActive(form.get(), 10000));
    form->close();
    EXPECT_TRUE(ReadSettingsFile().contains("FormMainWindowState=0\r\n"));

    form.reset();
    WriteSettingsFile("[FormMain]\r\nFormMainLeft=30\r\nFormMainTop=40\r\nFormMainWidth=700\r\n"
                      "FormMainHeight=500\r\nFormMainWindowState=2\r\n");
    Create();
    EXPECT_TRUE(QTest::qWaitFor([this] { return form->isMaximized(); }, 10000));
}

// The field's menu offers nothing that the field then refuses, and names no key that it refuses.
TEST_F(UserInputKept, TheFieldMenuOffersNoEntryOrKeyThatIsRefused)
{
    Create();
    ParameterEdit& edit = form->Edit_x0;
    edit.setText("12");
    edit.setFocus();
    edit.selectAll();
    const std::unique_ptr<QMenu> menu(edit.CreateContextMenu());
    QStringList entries;
    for (QAction* action : menu->actions())
        entries << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(entries, (QStringList{"&Copy\tCtrl+C", "&Paste\tCtrl+V", "Delete", "-", "Select All"}))
        << entries.join(QLatin1Char('|')).toStdString();
    // Each key the menu names is taken by the field without a beep.
    for (QAction* action : menu->actions()) {
        const qsizetype tab = action->text().indexOf(QLatin1Char('\t'));
        if (tab < 0)
            continue;
        SCOPED_TRACE(action->text().toStdString());
        sound.Clear();
        QTest::keySequence(&edit, QKeySequence(action->text().mid(tab + 1)));
        EXPECT_TRUE(sound.beeps.empty());
    }
    // Select All works from the menu without its key.
    edit.deselect();
    const std::unique_ptr<QMenu> deselected(edit.CreateContextMenu());
    for (QAction* action : deselected->actions())
        if (action->text() == QLatin1String("Select All"))
            action->trigger();
    EXPECT_EQ(edit.selectedText(), edit.text());
    EXPECT_TRUE(sound.beeps.empty());
}

// A burst of keys that arrives while the window is busy (here: while the test itself holds the event
// loop) is typed in order. Real keys from the X server only: xdotool sends them.
TEST_F(UserInputKept, ABurstOfKeysTypedWhileTheWindowIsBusyArrivesInOrder)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !UnderWindowManager())
        GTEST_SKIP() << "needs real keys from an X server with a window manager";
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    ASSERT_FALSE(xdotool.isEmpty()) << "xdotool is missing; run scripts/bootstrap";
    Create();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get(), 10000));
    ParameterEdit& edit = form->Edit_SpringConstant;
    for (int attempt = 0; attempt < 5; ++attempt) {
        SCOPED_TRACE(attempt);
        edit.setFocus();
        edit.selectAll();
        ASSERT_TRUE(QTest::qWaitFor([&edit] { return edit.hasFocus(); }, 5000));
        // The loop does not run while xdotool types: every key waits in the queue.
        ASSERT_EQ(QProcess::execute(xdotool, {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("0"),
                                              QStringLiteral("1234567890")}),
                  0);
        EXPECT_TRUE(QTest::qWaitFor([&edit] { return edit.text().size() >= 10; }, 10000)) << edit.text().toStdString();
        EXPECT_EQ(edit.text(), "1234567890");
    }
    // Typed during a long redraw (200 000 steps) the keys wait until the drawing is done.
    form->showMaximized();
    ASSERT_TRUE(QTest::qWaitFor([this] { return form->isMaximized(); }, 10000));
    Type(form->Edit_deltaT, "0.0001");
    Type(form->Edit_tMax, "20");
    edit.setFocus();
    edit.selectAll();
    ASSERT_TRUE(QTest::qWaitFor([&edit] { return edit.hasFocus(); }, 5000));
    QProcess typing;
    typing.start(xdotool, {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("0"),
                           QStringLiteral("1234567890")});
    ASSERT_TRUE(typing.waitForStarted(10000));
    QTest::keyClick(&form->Edit_tMax, Qt::Key_Return); // recalculates and redraws at once
    EXPECT_EQ(Solution.StepCount, 200000);
    // The drawing's own event processing may already have seen xdotool end.
    if (typing.state() != QProcess::NotRunning) {
        ASSERT_TRUE(typing.waitForFinished(10000));
    }
    ASSERT_EQ(typing.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(typing.exitCode(), 0);
    EXPECT_TRUE(QTest::qWaitFor([&edit] { return edit.text().size() >= 10; }, 10000)) << edit.text().toStdString();
    EXPECT_EQ(edit.text(), "1234567890");
    EXPECT_TRUE(sound.beeps.empty());
}

} // namespace
} // namespace pendrava
