/*
 * Drives the whole main window with synthesized keys, clicks, input method events, drops and, on a
 * real X server, requests to the window manager. Most tests write a settings file, create the
 * window through the fixture, act on it, and then compare the widgets with the globals the program
 * works on: Solution, OscillatorParameters, PlotGeometry and WindowPlacement. Settings, Language
 * and DecimalSeparator must be set before the window is created. Beeps and message boxes go to the
 * fixture's recorders, so a test can count them. Sizes are waited for rather than read at once,
 * because a window manager answers in its own time.
 */
#include "FormMainFixture.h"

#include "settings/Settings.h"
#include "graph/PlotGeometry.h"
#include "graph/qt/GraphWords.h"
#include "mainwindow/FormMain.h"
#include "mainwindow/HelpTexts.h"
#include "mainwindow/LanguageTexts.h"
#include "mainwindow/WindowReports.h"
#include "mainwindow/MeasurementsPanel.h"
#include "platform/Locale.h"
#include "platform/RecordingMessageBox.h"
#include "platform/RecordingSound.h"
#include "platform/qt/Application.h"
#include "platform/qt/QtMessageBox.h"
#include "simulation/RunMeasures.h"
#include "support/SimulationState.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QInputMethodEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace pendrava {
namespace {

class FormMainTest : public testing::FormMainFixture {};

TEST_F(FormMainTest, TheDesignSizeGivesTheDesignPositions)
{
    CreateAtDesignSize();
    ASSERT_EQ(form->width(), 812);
    // Positions in the client area of 812 x 626. A width of -1 marks a label whose size depends on
    // its text and is not checked.
    const struct {
        QWidget* control;
        int left, top, width, height;
    } table[] = {
        {&form->Label_Mass, 640, 4, -1, -1},
        {&form->Label_tMax_Subscript, 645, 104, -1, -1},
        {&form->Label_Delta, 640, 128, -1, -1},
        {&form->Label_deltaT, 648, 128, -1, -1},
        {&form->Label_x0_Subscript, 648, 176, -1, -1},
        {&form->Label_v0_Subscript, 648, 204, -1, -1},
        {&form->Label_v0_Unit, 764, 196, -1, -1},
        {&form->Edit_Mass, 668, 1, 92, 24},
        {&form->Edit_v0, 668, 193, 92, 24},
        {&form->SpeedButtonFrictionPower0, 640, 232, 84, 26},
        {&form->SpeedButtonFrictionPower2, 640, 288, 84, 26},
        {&form->SpeedButtonElongationPower1, 728, 232, 84, 26},
        {&form->SpeedButtonElongationPower3, 728, 288, 84, 26},
        {&form->SpeedButtonRestoreDefaults, 640, 328, 172, 26},
        {&form->ButtonCalculate, 640, 600, 171, 25},
        {&form->EditDebug, 640, 556, 171, 21},
        {&form->CheckBoxAutoCalculate, 640, 580, 173, 17},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.control->metaObject()->className());
        EXPECT_EQ(row.control->x(), row.left);
        EXPECT_EQ(row.control->y(), row.top);
        if (row.width >= 0) {
            EXPECT_EQ(row.control->width(), row.width);
            EXPECT_EQ(row.control->height(), row.height);
        }
    }
    // The panel takes what the column at the right leaves: 812 - 176 = 636. The image lies 3
    // pixels inside it on every side, so it measures 630 x 620.
    EXPECT_EQ(form->PanelGraph.geometry(), QRect(0, 0, 636, 626));
    EXPECT_EQ(form->ImageGraph.geometry(), QRect(3, 3, 630, 620));
    EXPECT_EQ(form->ImageGraph.size(), DesignGraphImageSize);
    // These three controls are laid out with the others but stay hidden. The check box is
    // nevertheless checked, so that calculating after a key is switched on.
    EXPECT_FALSE(form->ButtonCalculate.isVisible());
    EXPECT_FALSE(form->EditDebug.isVisible());
    EXPECT_FALSE(form->CheckBoxAutoCalculate.isVisible());
    EXPECT_TRUE(form->CheckBoxAutoCalculate.isChecked());
}

TEST_F(FormMainTest, AnotherWidthShiftsTheColumnAndKeepsTheGap)
{
    // The measurements panel hidden: the window may become as low as the restore button allows.
    const QSize outer = QSize(1000, 500) + FrameSize();
    // The stored width and height are those of the frame, so the measured frame size is added to
    // get a client area of exactly 1000 x 500.
    WriteSettingsFile(QStringLiteral("[FormMain]\r\nFormMainWidth=%1\r\nFormMainHeight=%2\r\n\r\n"
                                     "[Measurements]\r\nVisible=0\r\n")
                          .arg(outer.width())
                          .arg(outer.height())
                          .toUtf8());
    Create();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->size() == QSize(1000, 500); }, 10000)) << form->width();
    // The column moves with the right edge: 188 pixels further, so the mass field stands at 856
    // and the panel is 824 wide, with the gap of 4 between panel and labels unchanged.
    const int shift = 1000 - 812;
    EXPECT_EQ(form->Edit_Mass.x(), 668 + shift);
    EXPECT_EQ(form->Label_Mass_Unit.x(), 764 + shift);
    EXPECT_EQ(form->SpeedButtonElongationPower2.x(), 728 + shift);
    EXPECT_EQ(form->SpeedButtonRestoreDefaults.x(), 640 + shift);
    // This button hangs on the bottom edge instead: 126 pixels less height put it at 474, while
    // the restore button keeps its distance from the top.
    EXPECT_EQ(form->ButtonCalculate.y(), 600 - (626 - 500));
    EXPECT_EQ(form->PanelGraph.width(), 636 + shift);
    EXPECT_EQ(form->Label_Mass.x() - (form->PanelGraph.x() + form->PanelGraph.width()), 4);
    EXPECT_EQ(form->PanelGraph.height(), 500);

    // Resizing keeps the column at the right edge and changes only the panel. A window manager answers
    // in its own time, and may first confirm an older size.
    form->resize(700, 450);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->size() == QSize(700, 450); }, 10000)) << form->width();
    // Now 112 narrower than the design: the field stands at 556 and the panel is 524 wide. The
    // vertical position stays at 1, since the fields hang on the top edge.
    EXPECT_EQ(form->Edit_Mass.x(), 668 - 112);
    EXPECT_EQ(form->Edit_Mass.y(), 1);
    EXPECT_EQ(form->PanelGraph.width(), 636 - 112);
    EXPECT_EQ(form->Label_Mass.x() - form->PanelGraph.width(), 4);
}

TEST_F(FormMainTest, EveryResizeGivesTheBitmapTheImageSizeAndRedraws)
{
    CreateAtDesignSize();
    form->resize(900, 700);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->size() == QSize(900, 700); }, 10000)) << form->width();
    const QSize image = form->ImageGraph.size();
    // 176 is the width beside the panel and 6 the inset on both sides: 900 x 700 gives an image of
    // 718 x 694. Bitmap and plot geometry must both follow it, or the curve would be drawn to
    // another scale than the picture shown.
    EXPECT_EQ(image, QSize(900 - 176 - 6, 700 - 6));
    EXPECT_EQ(form->ImageGraph.Bitmap.size(), image);
    EXPECT_EQ(PlotGeometry.Horizontal.Size, image.width());
    EXPECT_EQ(PlotGeometry.Vertical.Size, image.height());
    // Drawn: the elongation axis stands black in column 64, the background is white.
    EXPECT_EQ(form->ImageGraph.Bitmap.pixelColor(64, image.height() - 20), QColor(Qt::black));
    EXPECT_EQ(form->ImageGraph.Bitmap.pixelColor(5, 5), QColor(Qt::white));
}

TEST_F(FormMainTest, TheMinimumHeightLetsTheRestoreButtonShow)
{
    CreateAtDesignSize();
    MeasurementsOf(*form).MenuEntry().trigger(); // hidden, the panel asks for no room
    ASSERT_FALSE(MeasurementsOf(*form).isVisible());
    const int frameHeight = form->frameGeometry().height() - form->height();
    // The same limit in two measures: ConstraintsMinHeight counts the frame, minimumHeight is the
    // client area alone. The restore button begins at 328 and is 26 high, so 354 just shows it.
    EXPECT_EQ(form->ConstraintsMinHeight(), frameHeight + 328 + 26);
    EXPECT_EQ(form->minimumHeight(), 328 + 26);
}

// While the measurements panel shows, the window keeps room for it at its tallest, with a warning and
// its button: at the window's minimum height all of it lies within the window, in both languages.
// Hidden again, the minimum is the one that lets the restore button show.
TEST_F(FormMainTest, AtItsMinimumHeightTheWindowShowsTheWholeMeasurementsPanel)
{
    // Friction constant, spring constant and time step, written with a point. Both rows are chosen
    // to bring up the warning and its button, the panel's tallest state.
    const struct {
        const char *k, *D, *dt;
    } runs[] = {
        {"300", "1", "0.01"}, // unstable
        {"1", "10", "0.05"},  // 12 % off the motion
    };
    for (const std::uint8_t language : {0, 1}) {
        SCOPED_TRACE(int(language));
        Language = language;
        DecimalSeparator = language == 1 ? ',' : '.';
        CreateAtDesignSize();
        MeasurementsPanel& panel = MeasurementsOf(*form);
        ASSERT_TRUE(panel.isVisible());
        for (const auto& run : runs) {
            SCOPED_TRACE(run.k);
            form->Edit_FrictionConstant.setText(run.k);
            form->Edit_SpringConstant.setText(run.D);
            // The field is read with the language's separator, so the point of the table becomes a
            // comma in the German pass.
            form->Edit_deltaT.setText(QString(run.dt).replace('.', QChar(DecimalSeparator)));
            // Calls the handler directly, which calculates now instead of after the delay of a
            // typed key.
            form->ButtonCalculateOnClick(&form->ButtonCalculate);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !panel.EstimatePending(); }, 30000));
            ASSERT_TRUE(panel.WarningLabel().isVisibleTo(&panel));
            ASSERT_TRUE(panel.UseStepButton().isVisibleTo(&panel));
            // The window keeps room for TallestHeight, not for the present height; the checks
            // further down hold only as long as no content outgrows it.
            EXPECT_LE(panel.height(), panel.TallestHeight());

            // 200 is below any minimum here, so the window ends at its minimum height, which is
            // the case to be looked at.
            form->resize(form->width(), 200);
            ASSERT_TRUE(QTest::qWaitFor([&] { return form->height() == form->minimumHeight(); }, 10000))
                << form->height() << " " << form->minimumHeight();
            const QRect client = form->rect();
            EXPECT_TRUE(client.contains(panel.geometry())) << panel.geometry().bottom() << " " << client.bottom();
            // Both parts are children of the panel, so their corners are mapped to the window
            // before they are compared with its client area. That also catches a part that sticks
            // out of the panel.
            for (QWidget* part :
                 {static_cast<QWidget*>(&panel.WarningLabel()), static_cast<QWidget*>(&panel.UseStepButton())})
                EXPECT_TRUE(client.contains(QRect(part->mapTo(form.get(), QPoint(0, 0)), part->size())));
        }

        // The entry is a toggle. Hiding the panel drops the minimum to 354, and showing it again
        // must bring back one that reaches below the panel.
        panel.MenuEntry().trigger();
        ASSERT_FALSE(panel.isVisible());
        EXPECT_EQ(form->minimumHeight(), 328 + 26);
        panel.MenuEntry().trigger();
        ASSERT_TRUE(panel.isVisible());
        EXPECT_GT(form->minimumHeight(), panel.geometry().bottom());
        form.reset();
    }
}

TEST_F(FormMainTest, StartsWithTheCaretBeforeTheFirstCharacterOfTheMass)
{
    WriteSettingsFile("[Parameters]\r\nm=2.5\r\n");
    Create();
    EXPECT_EQ(QApplication::focusWidget(), &form->Edit_Mass);
    // The stored 2.5 is shown with two decimals. With the caret in front and nothing selected, the
    // first key typed adds to the number instead of replacing it.
    EXPECT_EQ(form->Edit_Mass.text(), "2.50");
    EXPECT_EQ(form->Edit_Mass.cursorPosition(), 0);
    EXPECT_FALSE(form->Edit_Mass.hasSelectedText());
}

TEST_F(FormMainTest, FirstStartWithoutSettingsFileTakesTheDefaults)
{
    Create();
    EXPECT_EQ(WindowPlacement.Left, 0);
    EXPECT_EQ(WindowPlacement.Width, 800);
    // 800 x 600 is the outer size, so the client area is smaller by the frame, as the check on
    // form->size() shows.
    EXPECT_EQ(WindowPlacement.Height, 600);
    EXPECT_EQ(form->frameGeometry().topLeft(), QPoint(0, 0));
    EXPECT_EQ(form->frameGeometry().size(), QSize(800, 600));
    EXPECT_EQ(form->size(), QSize(800, 600) - FrameSize());
    EXPECT_EQ(form->Edit_tMax.text(), "10.00");
    // The defaults 10.00 s and 0.01 s give 10 / 0.01 = 1000 steps, calculated during creation
    // without any key.
    EXPECT_EQ(Solution.StepCount, 1000);
    // The window's title begins with a blank, the application's does not. Both are compared
    // exactly.
    EXPECT_EQ(form->windowTitle(), " Pendrava");
    EXPECT_EQ(ApplicationTitle(), "Pendrava");
    EXPECT_EQ(form->Edit_Mass.toolTip(), "Mass");
    EXPECT_EQ(form->PopupMenuCopy.text(), "Copy graphic     Ctrl+Ins");
    EXPECT_EQ(form->SpeedButtonRestoreDefaults.text(), "      Restore defaults");
    EXPECT_EQ(form->SpeedButtonElongationPower2.toolTip(), "Spring restoring force law");
    EXPECT_TRUE(sound.beeps.empty());
}

TEST_F(FormMainTest, TypedKeysGoThroughTheFilter)
{
    CreateAtDesignSize();
    ParameterEdit& edit = form->Edit_Mass;
    edit.clear();
    // With the point as separator a typed comma becomes a point and a small e a capital one, both
    // without a beep.
    QTest::keyClicks(&edit, "1,5e-3");
    EXPECT_EQ(edit.text(), "1.5E-3");
    EXPECT_TRUE(sound.beeps.empty());
    // Four refusals in a row: a letter, a plus, a blank and Ctrl+Z. Each beeps once and leaves the
    // text as it is, which gives the count of 4.
    QTest::keyClick(&edit, Qt::Key_X);
    QTest::keyClick(&edit, Qt::Key_Plus);
    QTest::keyClick(&edit, Qt::Key_Space);
    QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(edit.text(), "1.5E-3");
    EXPECT_EQ(sound.beeps.size(), 4u);
    EXPECT_EQ(sound.beeps.front(), (RecordingSoundSink::Tone{1000, 100}));

    // The time fields never take a leading minus.
    form->Edit_tMax.clear();
    // The mass field's filter took a minus inside an exponent above; here it would stand first in
    // a time, so it is refused with the fifth beep.
    QTest::keyClick(&form->Edit_tMax, Qt::Key_Minus);
    EXPECT_EQ(form->Edit_tMax.text(), "");
    EXPECT_EQ(sound.beeps.size(), 5u);

    // Keys that type nothing never reach the filter.
    sound.Clear();
    // The accepted keys above have started the delay. It is stopped so that the check at the end
    // can tell whether Left or Delete starts it again.
    form->TimerCalculate.stop();
    QTest::keyClick(&edit, Qt::Key_Left);
    // The caret stands before the 3 after Left, so Delete takes that digit. The text changes, but
    // the delay does not start, since this key does not pass the filter.
    QTest::keyClick(&edit, Qt::Key_Delete);
    EXPECT_EQ(edit.text(), "1.5E-");
    EXPECT_TRUE(sound.beeps.empty());
    EXPECT_FALSE(form->TimerCalculate.isActive());
}

// Keys with modifiers: Alt brings the field nothing, not even a deletion, and sounds nothing; Ctrl
// with Backspace or Enter types a control code the filter refuses; Shift+Ins pastes like Ctrl+V.
TEST_F(FormMainTest, ModifiedKeysTakeTheirOwnPaths)
{
    CreateAtDesignSize();
    ParameterEdit& edit = form->Edit_Mass;
    edit.setText("12");
    edit.setCursorPosition(2);
    // Stopped first, so that an active timer later can come from nothing but the keys pressed
    // below.
    form->TimerCalculate.stop();
    QTest::keyClick(&edit, Qt::Key_X, Qt::AltModifier);
    QTest::keyClick(&edit, Qt::Key_5, Qt::AltModifier);
    QTest::keyClick(&edit, Qt::Key_5, Qt::AltModifier | Qt::ControlModifier);
    QTest::keyClick(&edit, Qt::Key_Backspace, Qt::AltModifier);
    EXPECT_EQ(edit.text(), "12");
    EXPECT_TRUE(sound.beeps.empty());
    EXPECT_FALSE(form->TimerCalculate.isActive());

    // Refused like a letter: the text stays and it beeps. Together with Ctrl+Enter below this
    // makes the two beeps counted.
    QTest::keyClick(&edit, Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_EQ(edit.text(), "12");
    const double before = Solution.x[0];
    QTest::keyClick(&edit, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(Solution.x[0], before); // not the recalculation of Enter
    EXPECT_EQ(sound.beeps.size(), 2u);
    EXPECT_FALSE(form->TimerCalculate.isActive());

    sound.Clear();
    QGuiApplication::clipboard()->setText("34");
    // The caret is still behind the 2, so "34" is added to "12". Unlike Delete, a paste starts the
    // delayed calculation.
    QTest::keyClick(&edit, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(edit.text(), "1234");
    EXPECT_TRUE(form->TimerCalculate.isActive());
    EXPECT_TRUE(sound.beeps.empty());
}

TEST_F(FormMainTest, TheFieldKeepsTwelveCharactersButTheFilterStillAccepts)
{
    CreateAtDesignSize();
    ParameterEdit& edit = form->Edit_x0;
    edit.setText("123456789012");
    edit.setCursorPosition(12);
    form->TimerCalculate.stop();
    // The filter and the length limit are separate: the thirteenth character passes the filter, so
    // there is no beep and the delay starts, but the full field does not take it in.
    QTest::keyClick(&edit, Qt::Key_5);
    EXPECT_EQ(edit.text(), "123456789012");
    EXPECT_TRUE(form->TimerCalculate.isActive());
    EXPECT_TRUE(sound.beeps.empty());
    // Nor does the field's own menu paste past the limit.
    edit.setText("1234567890");
    // Ten characters leave room for two, so of "345" just "34" goes in.
    edit.setCursorPosition(10);
    QGuiApplication::clipboard()->setText("345");
    const std::unique_ptr<QMenu> menu(edit.CreateContextMenu());
    const QList<QAction*> entries = menu->actions();
    // Found by the start of its text, since the entry's text may go on after the word, for example
    // with its shortcut.
    const auto paste = std::find_if(entries.begin(), entries.end(), [](QAction* action) {
        return action->text().startsWith(QStringLiteral("&Paste"));
    });
    ASSERT_NE(paste, entries.end());
    // Stopped again, so that the timer found active afterwards was started by the menu's paste.
    form->TimerCalculate.stop();
    (*paste)->trigger();
    EXPECT_EQ(edit.text(), "123456789034");
    EXPECT_TRUE(form->TimerCalculate.isActive()); // the path of Ctrl+V
    // Texts the program writes are kept whole.
    form->SetFieldText(ParameterField::x0, "1234567890123.00");
    // Sixteen characters, four beyond what typing allows. A program text cut to twelve would show
    // another number than the one calculated with.
    EXPECT_EQ(edit.text(), "1234567890123.00");
}

TEST_F(FormMainTest, ACommaLocaleTurnsATypedPointIntoAComma)
{
    // Set before the window is created, because the fields are filled in during creation and must
    // show "10,00".
    DecimalSeparator = ',';
    CreateAtDesignSize();
    EXPECT_EQ(AltDecimalSeparator, u'.');
    EXPECT_EQ(form->Edit_tMax.text(), "10,00");
    form->Edit_v0.clear();
    QTest::keyClicks(&form->Edit_v0, "2.5");
    EXPECT_EQ(form->Edit_v0.text(), "2,5");
    // The field already holds a separator, so a second one is refused with a beep, and the text
    // stays a number.
    QTest::keyClick(&form->Edit_v0, Qt::Key_Comma);
    EXPECT_EQ(form->Edit_v0.text(), "2,5");
    EXPECT_EQ(sound.beeps.size(), 1u);
}

TEST_F(FormMainTest, SeveralKeysWithinASecondGiveOneRecalculationASecondAfterTheLast)
{
    CreateAtDesignSize();
    QSignalSpy fired(&form->TimerCalculate, &QTimer::timeout);
    ParameterEdit& edit = form->Edit_x0;
    edit.clear();
    QElapsedTimer sinceLastKey;
    // Every key restarts the delay. With 150 ms between them the last comes about 300 ms after the
    // first, so one calculation is due some 1300 ms after the first key, not three.
    for (const char* key : {"2", ".", "5"}) {
        QTest::keyClicks(&edit, key);
        // Restarted with each key, so in the end it measures from the last one.
        sinceLastKey.start();
        QTest::qWait(150); // well inside the second, even on a busy machine
    }
    EXPECT_EQ(fired.count(), 0);
    // Still the default elongation: the typed text is in the field, but nothing has been
    // calculated with it.
    EXPECT_EQ(Solution.x[0], 1.0);
    ASSERT_TRUE(QTest::qWaitFor([&fired] { return fired.count() >= 1; }, 3000));
    EXPECT_EQ(fired.count(), 1);
    // Leaves 10 ms of tolerance below the full second for the timer.
    EXPECT_GE(sinceLastKey.elapsed(), 990);
    EXPECT_EQ(Solution.x[0], 2.5);
    EXPECT_FALSE(form->TimerCalculate.isActive());
    // Longer than one more delay, so a timer that went on repeating would be caught here.
    QTest::qWait(1200);
    EXPECT_EQ(fired.count(), 1);
}

TEST_F(FormMainTest, EnterRecalculatesAtOnceAndStopsThePendingDelay)
{
    CreateAtDesignSize();
    ParameterEdit& edit = form->Edit_x0;
    edit.setText("");
    QTest::keyClicks(&edit, "3");
    ASSERT_TRUE(form->TimerCalculate.isActive());
    QTest::keyClick(&edit, Qt::Key_Return);
    // Checked without waiting for events: Enter has calculated by the time the key event returns.
    // The pending delay must be gone as well, or the same values would be calculated a second
    // time.
    EXPECT_EQ(Solution.x[0], 3.0);
    // The user's text stays as typed; it is not rewritten as "3.00".
    EXPECT_EQ(edit.text(), "3");
    EXPECT_FALSE(form->TimerCalculate.isActive());
    EXPECT_TRUE(sound.beeps.empty());
}

TEST_F(FormMainTest, LawButtonsSwitchLabelsUnitsAndRecalculate)
{
    // Both constants get the same three-decimal value, so the field's text after each change of
    // law shows that nothing is cut to two decimals.
    WriteSettingsFile("[Parameters]\r\nmue=0.126\r\nk=0.126\r\n");
    Create();
    EXPECT_EQ(form->Label_FrictionConstant_Unit.text(), "N·s/m");

    QTest::mouseClick(&form->SpeedButtonFrictionPower0, Qt::LeftButton);
    EXPECT_EQ(OscillatorParameters.FrictionPower, 0);
    EXPECT_TRUE(form->SpeedButtonFrictionPower0.isChecked());
    EXPECT_FALSE(form->SpeedButtonFrictionPower1.isChecked());
    // One field serves two parameters: mue under power 0, which has no unit, and k under the
    // powers 1 and 2. Label, unit and value must change together.
    EXPECT_EQ(form->Label_FrictionConstant.text(), "µ");
    EXPECT_EQ(form->Label_FrictionConstant_Unit.text(), "");
    EXPECT_EQ(form->Edit_FrictionConstant.text(), "0.126");
    EXPECT_EQ(OscillatorParameters.mue, 0.126); // the written text is what the calculation reads

    QTest::mouseClick(&form->SpeedButtonFrictionPower2, Qt::LeftButton);
    EXPECT_EQ(form->Label_FrictionConstant.text(), "k");
    EXPECT_EQ(form->Label_FrictionConstant_Unit.text(), "N·(s/m)²");
    EXPECT_EQ(form->Edit_FrictionConstant.text(), "0.126");

    // Step 500 lies 5 s into the run at the default step of 0.01 s, where another spring law has
    // long moved the curve. The start value would be the same under every law.
    const double before = Solution.x[500];
    QTest::mouseClick(&form->SpeedButtonElongationPower3, Qt::LeftButton);
    EXPECT_EQ(OscillatorParameters.ElongationPower, 3);
    EXPECT_EQ(form->Label_SpringConstant_Unit.text(), "N/m³");
    // The number stays when the law changes, though its unit is now N/m³.
    EXPECT_EQ(form->Edit_SpringConstant.text(), "10.00");
    EXPECT_NE(Solution.x[500], before);
    EXPECT_TRUE(sound.beeps.empty());
}

// The column of a button's first caption pixel: the caption is black on the grey face, darker than
// anything the frame or the picture draws. -1 if there is none from column `from` on.
int FirstCaptionColumn(QWidget& button, int from)
{
    // The scan goes column by column, so the first dark pixel found is the leftmost. Two columns
    // at the right and four rows at top and bottom are left out, so that the frame is not taken
    // for the caption.
    const QImage image = button.grab().toImage();
    for (int x = from; x < image.width() - 2; ++x)
        for (int y = 4; y < image.height() - 4; ++y) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() < 60 && c.green() < 60 && c.blue() < 60)
                return x;
        }
    return -1;
}

TEST_F(FormMainTest, LawCaptionsStartAtTheButtonsMarginsAndTheRestoreCaptionAfterItsPicture)
{
    CreateAtDesignSize();
    const struct {
        SpeedButton* button;
        int margin;
    } table[] = {
        {&form->SpeedButtonFrictionPower0, 14},   {&form->SpeedButtonFrictionPower1, 14},
        {&form->SpeedButtonFrictionPower2, 14},   {&form->SpeedButtonElongationPower1, 16},
        {&form->SpeedButtonElongationPower2, 16}, {&form->SpeedButtonElongationPower3, 16},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.button->text().toStdString());
        // A checked button draws its caption one pixel further to the right, so the expected start
        // moves with it: 15 instead of 14 for a checked friction button.
        const int down = row.button->isChecked() ? 1 : 0;
        const int first = FirstCaptionColumn(*row.button, 2);
        EXPECT_GE(first, row.margin + down); // "F" stands on its left side bearing
        EXPECT_LE(first, row.margin + down + 2);
    }
    // The picture at 4, then the default gap of 4: the caption from 24 on, its leading blanks included.
    const SpeedButton& restore = form->SpeedButtonRestoreDefaults;
    const QString caption = restore.text();
    // The caption is padded with blanks in front and has none at its end, so what trimming removes
    // is the number of leading blanks.
    const qsizetype blanks = caption.size() - QStringView(caption).trimmed().size();
    // 4 before the picture, 16 for the picture and 4 for the gap make 24; the blanks then push the
    // first visible letter further by their width in the button's font.
    const int start = 24 + QFontMetrics(restore.font()).horizontalAdvance(caption.left(blanks));
    // Starts behind the picture, at 20, since the picture's own dark pixels would otherwise be
    // found first.
    const int first = FirstCaptionColumn(form->SpeedButtonRestoreDefaults, 4 + 16);
    EXPECT_GE(first, start);
    EXPECT_LE(first, start + 2);
}

TEST_F(FormMainTest, RestoringTheDefaultsCancelsAPendingRecalculation)
{
    // Stored values and both laws differ from the defaults, so each of them has something to
    // restore.
    WriteSettingsFile("[Parameters]\r\nm=3\r\nFrictionPower=2\r\nElongationPower=2\r\n");
    Create();
    QSignalSpy fired(&form->TimerCalculate, &QTimer::timeout);
    // Leaves a delayed calculation pending. It must not survive the restore, which calculates by
    // itself.
    QTest::keyClicks(&form->Edit_v0, "7");
    ASSERT_TRUE(form->TimerCalculate.isActive());
    QTest::mouseClick(&form->SpeedButtonRestoreDefaults, Qt::LeftButton);
    EXPECT_FALSE(form->TimerCalculate.isActive());
    EXPECT_TRUE(form->SpeedButtonFrictionPower1.isChecked());
    EXPECT_TRUE(form->SpeedButtonElongationPower1.isChecked());
    EXPECT_EQ(form->Label_FrictionConstant.text(), "k");
    EXPECT_EQ(form->Label_FrictionConstant_Unit.text(), "N·s/m");
    EXPECT_EQ(form->Label_SpringConstant_Unit.text(), "N/m");
    const ParameterEdit* edits[] = {&form->Edit_Mass, &form->Edit_FrictionConstant, &form->Edit_SpringConstant,
                                    &form->Edit_tMax, &form->Edit_deltaT,           &form->Edit_x0,
                                    &form->Edit_v0};
    // In the order of the array above: mass, friction, spring, end time, time step, initial
    // elongation and initial velocity.
    const char* expected[] = {"1.00", "1.00", "10.00", "10.00", "0.01", "1.00", "0.00"};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(edits[i]->text(), expected[i]);
    EXPECT_EQ(Solution.StepCount, 1000);
    EXPECT_DOUBLE_EQ(Solution.x[2], 0.998505);
    EXPECT_TRUE(sound.beeps.empty());
    // Longer than the delay, so a timer that had merely been hidden from isActive() would still
    // show up in the spy.
    QTest::qWait(1200);
    EXPECT_EQ(fired.count(), 0);
}

// A feature beside the window hears what happened from its reports: each calculation's record once the
// graph shows it, and nothing for a calculation that failed.
TEST_F(FormMainTest, FeaturesHearEachRunFromTheWindowsReports)
{
    CreateAtDesignSize();
    std::vector<std::string> heard;
    std::int32_t steps = -1;
    QObject::connect(&form->Reports(), &WindowReports::RunCalculated, form.get(), [&](const RunRecord& run) {
        heard.push_back("run");
        steps = run.stepCount;
        // The record does not carry a copy of the curve: its samples are the global solution's own
        // memory, which the next calculation fills anew. A receiver that needs them later has to
        // copy them.
        EXPECT_EQ(run.samples.data(), Solution.x);
        EXPECT_EQ(run.measures.ZeroCrossings, MeasureOscillation(run.samples, run.parameters.dt).ZeroCrossings);
    });
    QObject::connect(&form->Reports(), &WindowReports::GraphDrawn, form.get(), [&] { heard.push_back("drawn"); });
    form->Edit_tMax.setText("20");
    QTest::keyClick(&form->Edit_tMax, Qt::Key_Return);
    // The order is part of the contract: the graph is drawn before the run is reported, so a
    // receiver of RunCalculated can rely on the picture. 20 s at 0.01 s give the 2000 steps.
    EXPECT_EQ(heard, (std::vector<std::string>{"drawn", "run"}));
    EXPECT_EQ(steps, 2000);

    heard.clear();
    // 1E300 / 1E-300 would be 1E600 steps, far above the largest double of about 1.8E308. The
    // calculation ends in one box, and neither signal is sent.
    form->Edit_tMax.setText("1E300");
    form->Edit_deltaT.setText("1E-300");
    QTest::keyClick(&form->Edit_deltaT, Qt::Key_Return);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(boxes.calls.size(), 1u);
}

TEST_F(FormMainTest, AnErrorLeavingAHandlerIsShownAndTheProgramGoesOn)
{
    CreateAtDesignSize();
    form->Edit_tMax.setText("1E300");
    form->Edit_deltaT.setText("1E-300");
    QTest::keyClick(&form->Edit_deltaT, Qt::Key_Return);
    // The exception ends in a box with the program's name as its caption, instead of leaving
    // through Qt's event loop.
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_EQ(boxes.calls[0].caption, "Pendrava");
    EXPECT_NE(boxes.calls[0].text.find("overflow"), std::string::npos);
    EXPECT_EQ(boxes.calls[0].flags, MB_ICONERROR);
    // Still working: a sensible step count recalculates.
    form->Edit_tMax.setText("10");
    form->Edit_deltaT.setText("0.01");
    QTest::keyClick(&form->Edit_deltaT, Qt::Key_Return);
    EXPECT_EQ(Solution.StepCount, 1000);
    // Still the one box from before: the second calculation reports nothing.
    EXPECT_EQ(boxes.calls.size(), 1u);
}

TEST_F(FormMainTest, F1ShowsTheHelpOnlyWithoutModifiers)
{
    CreateAtDesignSize();
    // Three presses with a modifier must leave no box; the plain key afterwards proves that the
    // field passes F1 on at all.
    QTest::keyClick(&form->Edit_Mass, Qt::Key_F1, Qt::ShiftModifier);
    QTest::keyClick(&form->Edit_Mass, Qt::Key_F1, Qt::ControlModifier);
    QTest::keyClick(&form->Edit_Mass, Qt::Key_F1, Qt::AltModifier);
    EXPECT_TRUE(boxes.calls.empty());
    QTest::keyClick(&form->Edit_Mass, Qt::Key_F1);
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_EQ(boxes.calls[0], (RecordingMessageBox::Call{HelpTexts[0], " Pendrava - Help", MB_OK}));
    // The menu's entry opens the help too, which makes the second call.
    form->PopupMenuHelp.trigger();
    EXPECT_EQ(boxes.calls.size(), 2u);
    EXPECT_TRUE(sound.beeps.empty());
}

TEST_F(FormMainTest, CopyOffersTheVectorPictureAndTheBitmapTogether)
{
    CreateAtDesignSize();
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Overwritten before each of the three copies, so that the picture found afterwards comes from
    // that copy and not from an earlier one.
    clipboard->setText("older content");
    // With text selected, a line edit would itself take Ctrl+Ins and copy that text. The window's
    // copy has to come first, which the missing text format shows.
    form->Edit_Mass.selectAll();
    QTest::keyClick(&form->Edit_Mass, Qt::Key_Insert, Qt::ControlModifier);
    const QMimeData* data = clipboard->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->hasFormat("image/svg+xml"));
    EXPECT_TRUE(data->hasImage());
    EXPECT_FALSE(data->hasText()); // the field's selection was not copied
    EXPECT_EQ(qvariant_cast<QImage>(data->imageData()).size(), form->ImageGraph.Bitmap.size());
    EXPECT_TRUE(data->data("image/svg+xml").startsWith("<?xml"));

    clipboard->setText("older content");
    QTest::keyClick(&form->Edit_Mass, Qt::Key_Insert, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(clipboard->mimeData()->hasFormat("image/svg+xml"));
    clipboard->setText("older content");
    form->PopupMenuCopy.trigger();
    EXPECT_TRUE(clipboard->mimeData()->hasFormat("image/svg+xml"));
    EXPECT_TRUE(boxes.calls.empty());
}

// The copied picture is named and described as the graph is to a listener, in the window's language,
// and its viewBox is the graph in screen pixels.
TEST_F(FormMainTest, TheCopiedPictureIsNamedAndDescribedAsTheGraph)
{
    for (const std::uint8_t language : {0, 1}) {
        SCOPED_TRACE(static_cast<int>(language));
        Language = language;
        DecimalSeparator = language == 1 ? ',' : '.';
        CreateAtDesignSize();
        QTest::keyClick(&form->Edit_Mass, Qt::Key_Insert, Qt::ControlModifier);
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        ASSERT_NE(data, nullptr);
        const std::string svg = data->data("image/svg+xml").toStdString();
        EXPECT_EQ(form->ImageGraph.accessibleName().toStdString(), GraphTextsFor(language).Name);
        // Checked separately, because an empty description would still match the text built from
        // it below.
        ASSERT_FALSE(form->ImageGraph.accessibleDescription().isEmpty());
        // The expected markup is built from the widget's own accessible texts, so picture and
        // window cannot drift apart. The scale of 0.1 means that the group's coordinates are
        // tenths of a viewBox unit.
        const QString caption = "<g transform=\"scale(0.1)\">\n<title>" + form->ImageGraph.accessibleName() +
                                "</title>\n<desc>" + form->ImageGraph.accessibleDescription() + "</desc>\n";
        EXPECT_NE(svg.find(caption.toStdString()), std::string::npos) << svg.substr(0, 600);
        // Built from the plot's size in screen pixels, without the factor of ten used inside the
        // group.
        const QString viewBox = QStringLiteral("\n viewBox=\"0 0 %1 %2\"\n")
                                    .arg(PlotGeometry.Horizontal.Size)
                                    .arg(PlotGeometry.Vertical.Size);
        EXPECT_NE(svg.find(viewBox.toStdString()), std::string::npos) << svg.substr(0, 300);
        form.reset();
    }
}

TEST_F(FormMainTest, ClosingStoresTheNormalBoundsAndTheState)
{
    CreateAtDesignSize();
    const QRect normal = form->frameGeometry();
    form->setWindowState(Qt::WindowMaximized);
    // The new state may arrive later than the call. Closing before it has arrived would not test
    // the maximised case.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->frameGeometry() != normal; }, 10000));
    form->close();
    EXPECT_EQ(WindowPlacement.WindowState, 2);
    const QSize outer = QSize(812, 626) + FrameSize();
    // The stored size is that of the normal state, not of the maximised frame; otherwise the next
    // start would have no normal size to go back to.
    EXPECT_EQ(WindowPlacement.Width, outer.width());
    EXPECT_EQ(WindowPlacement.Height, outer.height());
    const QByteArray written = ReadSettingsFile();
    EXPECT_TRUE(written.contains("FormMainWindowState=2\r\n")) << written.toStdString();
    EXPECT_TRUE(written.contains(QStringLiteral("FormMainWidth=%1\r\n").arg(outer.width()).toUtf8()));
    // Closing writes the parameters as well, as plain numbers and not as the fields show them:
    // m=1, not 1.00.
    EXPECT_TRUE(written.contains("m=1\r\n"));
}

TEST_F(FormMainTest, ClosingWhileMinimisedStoresStateOne)
{
    CreateAtDesignSize();
    form->setWindowState(Qt::WindowMinimized);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->isMinimized(); }, 10000));
    form->close();
    EXPECT_EQ(WindowPlacement.WindowState, 1);
    EXPECT_TRUE(ReadSettingsFile().contains("FormMainWindowState=1\r\n"));
    // A minimised window, too, stores the outer size of its normal state, here 812 plus the frame.
    EXPECT_EQ(WindowPlacement.Width, 812 + FrameSize().width());
}

// An input method commits its text as events of its own; each committed character takes the typed
// key's path, and what the input method is still composing is not part of the text.
TEST_F(FormMainTest, InputMethodCommitsGoThroughTheFilter)
{
    CreateAtDesignSize();
    ParameterEdit& edit = form->Edit_Mass;
    // Sends the commit straight to the field, with no key event, so a filter that looked at key
    // presses alone would miss it.
    const auto commit = [&edit](const QString& text) {
        QInputMethodEvent event;
        event.setCommitString(text);
        QCoreApplication::sendEvent(&edit, &event);
    };
    edit.clear();
    form->TimerCalculate.stop();
    // Letters made by a dead key or a compose sequence are refused like typed ones: one beep each
    // and no delayed calculation.
    commit(QStringLiteral("é"));
    commit(QStringLiteral("æ"));
    EXPECT_EQ(edit.text(), "");
    EXPECT_EQ(sound.beeps.size(), 2u);
    EXPECT_FALSE(form->TimerCalculate.isActive());

    edit.setText("1.00");
    edit.setCursorPosition(4);
    commit(QStringLiteral("²"));
    EXPECT_EQ(edit.text(), "1.00");
    EXPECT_EQ(sound.beeps.size(), 3u);
    EXPECT_FALSE(form->TimerCalculate.isActive());

    // A composition in progress leaves the text alone; its commit is filtered character by character.
    QInputMethodEvent composing(QStringLiteral("´"), {});
    QCoreApplication::sendEvent(&edit, &composing);
    // The composing text is preedit only and must not show up in text(), which is what a
    // calculation would read.
    EXPECT_EQ(edit.text(), "1.00");
    commit(QStringLiteral("5e-x3"));
    // "5e-x3" is filtered one character at a time behind "1.00": 5, E, - and 3 go in, and the x
    // alone is dropped with a beep. The commit is not refused as a whole.
    EXPECT_EQ(edit.text(), "1.005E-3");
    EXPECT_EQ(sound.beeps.size(), 4u); // the x
    EXPECT_TRUE(form->TimerCalculate.isActive());

    // The length limit holds for committed text as for typed keys.
    commit(QStringLiteral("123456789"));
    // The field holds eight characters, so four of the nine digits committed fit.
    EXPECT_EQ(edit.text().size(), 12);
}

// The middle button pastes X11's primary selection: the path of Ctrl+V, limit and timer included.
TEST_F(FormMainTest, AMiddleClickPastesTheSelectionWithinTheLimit)
{
    CreateAtDesignSize();
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard->supportsSelection())
        GTEST_SKIP() << "no primary selection on the " << QGuiApplication::platformName().toStdString() << " platform";
    ParameterEdit& edit = form->Edit_x0;
    edit.clear();
    form->TimerCalculate.stop();
    clipboard->setText(QStringLiteral("123456789012345678901234567890"), QClipboard::Selection);
    // Under X11 the selection may not be readable at once, so the click waits until all 30
    // characters can be read back.
    ASSERT_TRUE(QTest::qWaitFor([&] { return clipboard->text(QClipboard::Selection).size() == 30; }, 5000));
    QTest::mouseClick(&edit, Qt::MiddleButton, {}, QPoint(5, edit.height() / 2));
    // The first twelve of the thirty characters go in, without a beep, and the delay starts as for
    // a paste by key.
    EXPECT_EQ(edit.text(), "123456789012");
    EXPECT_TRUE(form->TimerCalculate.isActive());
    EXPECT_TRUE(sound.beeps.empty());
}

// Dropped text and the field menu's entries take no way around the filter.
TEST_F(FormMainTest, DropsAndTheMenuEntriesThatChangeTheTextTakeTheFiltersPath)
{
    CreateAtDesignSize();
    ParameterEdit& edit = form->Edit_v0;
    edit.setText("12");
    edit.setCursorPosition(2);
    QMimeData dropped;
    dropped.setText(QStringLiteral("abc"));
    // A widget gets its drop after a drag has entered it, so both events are sent in that order.
    // Neither may change the text, and the drop is left unaccepted.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&edit, &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&edit, &drop);
    EXPECT_EQ(edit.text(), "12");
    EXPECT_FALSE(drop.isAccepted());

    // The typed 3 gives the field something to undo, and the selection made below something to
    // cut, so those entries are missing by choice and not for want of use.
    QTest::keyClicks(&edit, "3");
    ASSERT_EQ(edit.text(), "123");
    sound.Clear();
    form->TimerCalculate.stop();
    edit.selectAll();
    // Cut, Undo and Redo, whose keys the filter refuses, are not offered; every entry that is offered
    // acts without a beep.
    const std::unique_ptr<QMenu> menu(edit.CreateContextMenu());
    for (QAction* action : menu->actions()) {
        SCOPED_TRACE(action->text().toStdString());
        for (const char* entry : {"Cu&t", "&Undo", "&Redo"})
            EXPECT_FALSE(action->text().startsWith(QLatin1String(entry)));
        // Paste is left out because it does change the text and start the delay, which would spoil
        // the two checks after the loop.
        if (!action->isSeparator() && !action->text().startsWith(QLatin1String("&Paste")))
            action->trigger();
    }
    EXPECT_TRUE(sound.beeps.empty());
    EXPECT_FALSE(form->TimerCalculate.isActive());
}

// The help box stands each line of the help text on one line, in both languages.
TEST_F(FormMainTest, TheHelpBoxKeepsTheTextsLines)
{
    for (int language : {0, 1}) {
        SCOPED_TRACE(language);
        Language = language;
        CreateAtDesignSize();
        // The detected language of this machine replaces the one set above; the help follows it.
        const MessageBoxHandler recording = InstallQtMessageBox();
        int labelWidth = 0, longestLine = 0, wrapped = 0, unwrapped = 0;
        QRect frame;
        QTimer poll;
        // ShowHelp does not return while its box is open, so the measuring happens from a timer
        // that runs in the box's own event loop. It looks for the visible box, measures it, and
        // accepts it to let ShowHelp go on.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(widget);
                if (!box || !box->isVisible())
                    continue;
                // The name Qt itself gives to the label that holds a message box's text.
                auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
                if (label) {
                    labelWidth = label->width();
                    const QFontMetrics metrics(label->font());
                    for (const QString& line : label->text().split(QLatin1Char('\n')))
                        longestLine = std::max(longestLine, metrics.horizontalAdvance(line));
                    // The height at the actual width against the height at a width no line can
                    // fill: if they are equal, no line of the text is wrapped.
                    wrapped = label->heightForWidth(label->width());
                    unwrapped = label->heightForWidth(100000);
                }
                frame = box->frameGeometry();
                box->accept();
                poll.stop();
            }
        });
        poll.start(10);
        ShowHelp();
        // Puts the recorder back at once, since a later box of the real kind would wait for a
        // click that does not come.
        SetMessageBoxHandler(recording);
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        EXPECT_TRUE(area.contains(frame));
        // The lines can be kept whole only where the screen has room for the longest one and 60
        // pixels more. On a narrower screen the box is expected to take the full width and to
        // wrap.
        if (longestLine + 60 < area.width()) {
            EXPECT_GE(labelWidth, longestLine);
            EXPECT_EQ(wrapped, unwrapped);
        } else {
            EXPECT_EQ(frame.width(), area.width()); // as wide as the work area allows
        }
        form.reset();
    }
}

// A window manager asked for X11's largest window grants no more than the screens can show (4096 a
// side at least); without one the window takes no more itself.
TEST_F(FormMainTest, AResizeToX11sLimitGetsNoMoreThanTheScreensCanShow)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs a real X server";
    CreateAtDesignSize();
    const QSize bound = LargestUsefulSize(form->screen()->virtualSize());
    // Asks from outside the program, as a user's tool would, so the limit is tested on a size the
    // window did not choose itself.
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"),
                                {QStringLiteral("windowsize"), QString::number(form->winId()), QStringLiteral("32767"),
                                 QStringLiteral("32767")}),
              0);
    // Waits until both sides have grown past the design size; otherwise the upper bounds below
    // would hold without any resize having happened.
    ASSERT_TRUE(QTest::qWaitFor([this] { return form->width() > 812 && form->height() > 626; }, 60000));
    EXPECT_LE(form->width(), bound.width());
    EXPECT_LE(form->height(), bound.height());
    // The bitmap follows the window's size, so the bound also limits the memory it takes.
    EXPECT_LE(form->ImageGraph.Bitmap.width(), bound.width());
}

// An overflow from stored values at start shows its box, and the rest of the creation runs: the
// window opens at its stored place with its minimum height and the focus, and closing keeps that.
TEST_F(FormMainTest, ACalculationThatFailsAtStartKeepsThePlacement)
{
    const QSize outer = QSize(900, 640) + FrameSize();
    // Just tMax is extreme; with the default step of 0.01 s it gives 1E310 steps, beyond the
    // largest double, so the first calculation fails while the window is being created.
    WriteSettingsFile(QStringLiteral("[FormMain]\r\nFormMainLeft=30\r\nFormMainTop=40\r\nFormMainWidth=%1\r\n"
                                     "FormMainHeight=%2\r\n\r\n[Parameters]\r\ntMax=1E308\r\n\r\n"
                                     "[Measurements]\r\nVisible=0\r\n")
                          .arg(outer.width())
                          .arg(outer.height())
                          .toUtf8());
    Create();
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_NE(boxes.calls[0].text.find("overflow"), std::string::npos);
    // The result is kept, so that after a timeout the EXPECT_EQ that follows still prints the
    // geometry the window really has.
    const bool placed = QTest::qWaitFor([&] { return form->frameGeometry() == QRect(QPoint(30, 40), outer); }, 5000);
    EXPECT_TRUE(placed);
    EXPECT_EQ(form->frameGeometry(), QRect(QPoint(30, 40), outer));
    // 88 pixels wider than the design puts the field at 756: the layout has run in spite of the
    // failed calculation.
    EXPECT_EQ(form->Edit_Mass.x(), 668 + 900 - 812);
    EXPECT_EQ(form->minimumHeight(), 328 + 26);
    EXPECT_EQ(QApplication::focusWidget(), &form->Edit_Mass);
    form->close();
    EXPECT_EQ(WindowPlacement.Left, 30);
    EXPECT_EQ(WindowPlacement.Top, 40);
    // Closing must write the placement that was read. Had the failure cut the creation short,
    // default bounds would replace the user's here.
    EXPECT_EQ(WindowPlacement.Width, outer.width());
    EXPECT_EQ(WindowPlacement.Height, outer.height());
}

// Values stored after such an overflow show within the fields, and the overflow is reported at every
// start as a calculation reports it, once the window stands.
TEST_F(FormMainTest, StoredValuesBeyondTwoDecimalsShowInTheFieldsAndTheirOverflowComesAfterTheWindow)
{
    WriteSettingsFile("[Parameters]\r\ntMax=1E300\r\ndt=1E-300\r\n");
    std::vector<bool> windowShownAtBox;
    // Takes the recorder's place for this creation, because the test needs to know the state of
    // the window at the moment the box is asked for, not merely that it was.
    const MessageBoxHandler previous = SetMessageBoxHandler([&](const std::string& text, const std::string&, unsigned) {
        bool shown = false;
        for (QWidget* widget : QApplication::topLevelWidgets())
            shown = shown || (dynamic_cast<TFormMain*>(widget) && widget->isVisible());
        windowShownAtBox.push_back(shown);
        EXPECT_NE(text.find("overflow"), std::string::npos);
        return 1;
    });
    Create();
    SetMessageBoxHandler(previous);
    // One element, and true: the overflow is reported once, with the window already visible.
    EXPECT_EQ(windowShownAtBox, std::vector<bool>{true});
    // With two decimals the first value would be a row of 301 digits and the second 0.00, which
    // would be read back as another number; the exponent form keeps both.
    EXPECT_EQ(form->Edit_tMax.text(), QStringLiteral("1E300"));
    EXPECT_EQ(form->Edit_deltaT.text(), QStringLiteral("1E-300"));
    EXPECT_EQ(QApplication::focusWidget(), &form->Edit_Mass);
}

// The window manager maximises or minimises the window on its own; closing then stores the bounds the
// window had in the normal state, and the state.
TEST_F(FormMainTest, ClosingAfterTheWindowManagerMaximisedOrMinimisedKeepsTheNormalBounds)
{
    if (!UnderWindowManager())
        GTEST_SKIP() << "needs a window manager on a real X server";
    const struct {
        QStringList command; // %1 the window id
        int state;
    } table[] = {
        {{"wmctrl", "-i", "-r", "%1", "-b", "add,maximized_vert,maximized_horz"}, 2},
        {{"xdotool", "windowminimize", "%1"}, 1},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.state);
        // The measurements panel hidden: the window may be as low as 500.
        const QSize outer = QSize(700, 500) + FrameSize();
        WriteSettingsFile(QStringLiteral("[FormMain]\r\nFormMainLeft=100\r\nFormMainTop=150\r\nFormMainWidth=%1\r\n"
                                         "FormMainHeight=%2\r\n\r\n[Measurements]\r\nVisible=0\r\n")
                              .arg(outer.width())
                              .arg(outer.height())
                              .toUtf8());
        Create();
        // The placement must have settled before the window manager is asked to change it, since
        // the bounds at this point are the ones expected after closing.
        ASSERT_TRUE(QTest::qWaitFor([&] { return form->frameGeometry() == QRect(QPoint(100, 150), outer); }, 5000));
        QStringList arguments = row.command.mid(1);
        // Puts the window's id in place of %1, so the command reaches this window and not the one
        // that happens to be active.
        arguments.replaceInStrings(QStringLiteral("%1"), QString::number(form->winId()));
        ASSERT_EQ(QProcess::execute(row.command.front(), arguments), 0);
        if (row.state == 2) {
            // Waits for the state and for the larger frame, which may arrive separately. Closing
            // between the two would miss the case where the large bounds could be stored as the
            // normal ones.
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return form->isMaximized() && form->frameGeometry().width() > outer.width(); }, 10000));
        } else {
            ASSERT_TRUE(QTest::qWaitFor([&] { return form->isMinimized(); }, 10000));
        }
        form->close();
        EXPECT_EQ(WindowPlacement.WindowState, row.state);
        // Left, top, width and height are all those from before the command, while the state is
        // the new one.
        EXPECT_EQ(WindowPlacement.Left, 100);
        EXPECT_EQ(WindowPlacement.Top, 150);
        EXPECT_EQ(WindowPlacement.Width, outer.width());
        EXPECT_EQ(WindowPlacement.Height, outer.height());
        form.reset();
    }
}

} // namespace
} // namespace pendrava
