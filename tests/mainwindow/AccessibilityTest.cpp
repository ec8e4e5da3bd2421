// The window as a keyboard user and assistive technology meet it: the tab chain, the arrow keys of the
// law groups, the visible focus, the accessible tree with its names, roles, states and actions in both
// languages, the graph told in words and the repairs told in words.
#include "FormMainFixture.h"

#include "mainwindow/Accessibility.h"
#include "mainwindow/FormMain.h"
#include "mainwindow/LanguageTexts.h"
#include "mainwindow/MeasurementsPanel.h"
#include "platform/Locale.h"
#include "simulation/Oscillator.h"

#include <QAccessible>
#include <QApplication>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

namespace pendrava {
namespace {

// Drives the main window with key presses, clicks and accessibility actions, then checks what a
// user or a screen reader would meet: where the focus goes, which tree the window exposes and
// which words it tells. The window is built by Create(), so a test sets the language, the decimal
// separator and the settings file before that call. The choices made in the window land in the
// global OscillatorParameters and Solution, which the tests read directly and which outlive the
// window. Tests that build it more than once therefore reset form between passes and, where values
// must not carry over, restore the default parameters. The tree is compared recursively by
// ExpectTree against the nodes of ExpectedTree.
class AccessibilityTest : public testing::FormMainFixture {
protected:
    // The interface belongs to Qt's accessibility cache and goes away with its object, so the
    // tests never delete it, and a pointer taken here must not be used after form.reset().
    QAccessibleInterface* Interface(QObject* object) { return QAccessible::queryAccessibleInterface(object); }

    // Uses the interface without checking it for null, so the object has to be alive and have an
    // accessible interface; the same holds for Description.
    QString Name(QObject* object) { return Interface(object)->text(QAccessible::Name); }
    QString Description(QObject* object) { return Interface(object)->text(QAccessible::Description); }

    // The control that has the keyboard focus after a key pressed on the control that has it now.
    QWidget* AfterKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The key goes to whichever widget has the focus now, so consecutive calls walk along a
        // chain. Without a focused widget the expectation fails and the key is skipped, which lets
        // the test report the failure instead of sending a key to null.
        QWidget* focused = QApplication::focusWidget();
        EXPECT_NE(focused, nullptr);
        if (focused)
            QTest::keyClick(focused, key, modifiers);
        // Asked anew, because the key click is handled before it returns and may have moved the
        // focus.
        return QApplication::focusWidget();
    }
};

// clang-format off
TEST_F(AccessibilityTest, TabGoesThroughTheFieldsTheLawGroupsTheRestoreButtonThePanelAndTheGraphAndBack)
{
    Create();
    ASSERT_EQ(QApplication::focusWidget(), &form->Edit_Mass);
    // The list starts with the field after Edit_Mass, where the focus begins, and ends with
    // Edit_Mass, so walking it forwards also proves that Tab wraps round from the graph to the
    // first field.
    const std::vector<QWidget*> chain = {
        &form->Edit_FrictionConstant,       &form->Edit_SpringConstant, &form->Edit_tMax,
        &form->Edit_deltaT,                 &form->Edit_x0,             &form->Edit_v0,
        &form->SpeedButtonFrictionPower1,   // the checked button of each group is its one tab stop
        &form->SpeedButtonElongationPower1, &form->SpeedButtonRestoreDefaults,
        &MeasurementsOf(*form),              // read where they are reached: the measurements, then the graph
        &form->ImageGraph,
        &form->Edit_Mass,
    };
    for (QWidget* expected : chain)
        EXPECT_EQ(AfterKey(Qt::Key_Tab), expected) << Name(expected).toStdString();
    // The forward walk has left the focus on Edit_Mass, the last entry, so the way back skips it:
    // the first Shift+Tab must reach the graph and the last one in the loop Edit_FrictionConstant.
    // The check after the loop closes the circle at Edit_Mass.
    for (auto it = chain.rbegin() + 1; it != chain.rend(); ++it)
        EXPECT_EQ(AfterKey(Qt::Key_Backtab, Qt::ShiftModifier), *it) << Name(*it).toStdString();
    EXPECT_EQ(AfterKey(Qt::Key_Backtab, Qt::ShiftModifier), &form->Edit_Mass);
}
// clang-format on

TEST_F(AccessibilityTest, ThePanelAndTheGraphAreReadAtTheirTabStopsAndTheBitmapStaysAsDrawn)
{
    Create();
    form->SpeedButtonRestoreDefaults.setFocus(Qt::TabFocusReason);
    ASSERT_EQ(AfterKey(Qt::Key_Tab), &MeasurementsOf(*form));
    QAccessibleInterface* panel = Interface(&MeasurementsOf(*form));
    EXPECT_TRUE(panel->state().focused);
    EXPECT_EQ(panel->text(QAccessible::Name), "Measurements");
    EXPECT_GT(panel->childCount(), 0); // its entries, which a screen reader reads with it

    // Both pictures are taken while the measurements panel has the focus, so they show the graph
    // and its frame unfocused and serve as the baseline for the comparisons below.
    const QImage before = form->ImageGraph.grab().toImage();
    const QImage frameBefore = form->PanelGraph.grab().toImage();
    ASSERT_EQ(AfterKey(Qt::Key_Tab), &form->ImageGraph);
    QAccessibleInterface* graph = Interface(&form->ImageGraph);
    EXPECT_TRUE(graph->state().focused);
    EXPECT_EQ(graph->text(QAccessible::Name), "Graph of the elongation x over the time t");
    EXPECT_TRUE(graph->text(QAccessible::Description).startsWith("Time span from 0 to 10 s."));
    // The focus shows on the frame around the graph, never on the graph itself.
    EXPECT_EQ(form->ImageGraph.grab().toImage(), before);
    const QImage frameFocused = form->PanelGraph.grab().toImage();
    EXPECT_NE(frameFocused, frameBefore);
    const int inside = GraphPanel::BorderWidth;
    // Cutting BorderWidth off all four sides leaves the area within the frame. That area must be
    // equal while the whole pictures differ, so the difference can only lie in the border.
    EXPECT_EQ(frameFocused.copy(inside, inside, frameFocused.width() - 2 * inside, frameFocused.height() - 2 * inside),
              frameBefore.copy(inside, inside, frameBefore.width() - 2 * inside, frameBefore.height() - 2 * inside));
    AfterKey(Qt::Key_Tab);
    // Once the focus has moved on, the frame must match the baseline pixel for pixel, so no trace
    // of the focus mark may remain.
    EXPECT_EQ(form->PanelGraph.grab().toImage(), frameBefore);
}

TEST_F(AccessibilityTest, ArrowKeysChooseTheNeighbouringLawAndSpacePresses)
{
    // Both coefficients differ from the values that the restore button brings back, so the field's
    // text tells which one is shown and whether it was restored: 0.30 for µ under friction law 0,
    // 1.00 for k after the restore.
    WriteSettingsFile("[Parameters]\r\nmue=0.3\r\nk=2\r\n");
    Create();
    form->SpeedButtonFrictionPower1.setFocus(Qt::TabFocusReason);
    // One sample from the middle of the run stands for the whole curve: with the time step of 0.01
    // s, sample 500 is at t = 5 s. If it changes, the arrow key has recalculated and not merely
    // moved the check mark.
    const double before = Solution.x[500];

    EXPECT_EQ(AfterKey(Qt::Key_Down), &form->SpeedButtonFrictionPower2);
    EXPECT_TRUE(form->SpeedButtonFrictionPower2.isChecked());
    EXPECT_EQ(OscillatorParameters.FrictionPower, 2);
    EXPECT_EQ(form->Label_FrictionConstant_Unit.text(), "N·(s/m)²");
    EXPECT_NE(Solution.x[500], before);

    EXPECT_EQ(AfterKey(Qt::Key_Up), &form->SpeedButtonFrictionPower1);
    // The second Up goes from law 1 to law 0, where the constant is a coefficient of friction:
    // label and field switch from k to µ together.
    EXPECT_EQ(AfterKey(Qt::Key_Up), &form->SpeedButtonFrictionPower0);
    EXPECT_EQ(OscillatorParameters.FrictionPower, 0);
    EXPECT_EQ(form->Label_FrictionConstant.text(), "µ");
    EXPECT_EQ(form->Edit_FrictionConstant.text(), "0.30");
    // Tab leaves the group from the newly chosen law, and Shift+Tab comes back to it.
    EXPECT_EQ(AfterKey(Qt::Key_Tab), &form->SpeedButtonElongationPower1);
    EXPECT_EQ(AfterKey(Qt::Key_Backtab, Qt::ShiftModifier), &form->SpeedButtonFrictionPower0);

    form->SpeedButtonElongationPower1.setFocus(Qt::TabFocusReason);
    EXPECT_EQ(AfterKey(Qt::Key_Down), &form->SpeedButtonElongationPower2);
    EXPECT_EQ(OscillatorParameters.ElongationPower, 2);
    EXPECT_EQ(form->Label_SpringConstant_Unit.text(), "N/m²");

    // Space presses the focused button: the restore button brings back the defaults.
    form->SpeedButtonRestoreDefaults.setFocus(Qt::TabFocusReason);
    QTest::keyClick(&form->SpeedButtonRestoreDefaults, Qt::Key_Space);
    EXPECT_EQ(OscillatorParameters.FrictionPower, 1);
    EXPECT_EQ(OscillatorParameters.ElongationPower, 1);
    EXPECT_TRUE(form->SpeedButtonFrictionPower1.isChecked());
    EXPECT_EQ(form->Edit_FrictionConstant.text(), "1.00");
    // A repaired input would beep, so the empty list shows that neither the changes of law nor the
    // restore had to correct a field.
    EXPECT_TRUE(sound.beeps.empty());
    // The tab stop of each group moved with its restored law.
    EXPECT_EQ(AfterKey(Qt::Key_Backtab, Qt::ShiftModifier), &form->SpeedButtonElongationPower1);
    EXPECT_EQ(AfterKey(Qt::Key_Backtab, Qt::ShiftModifier), &form->SpeedButtonFrictionPower1);
}

TEST_F(AccessibilityTest, AClickOnALawButtonLeavesTheCaretInItsField)
{
    Create();
    // Unlike the arrow keys, the mouse chooses a law without moving the focus, so the user can go
    // on typing in the field that had it.
    QTest::mouseClick(&form->SpeedButtonElongationPower2, Qt::LeftButton);
    EXPECT_EQ(OscillatorParameters.ElongationPower, 2);
    EXPECT_EQ(QApplication::focusWidget(), &form->Edit_Mass);
}

// Whether the grab of a focused button shows pixels of the caption's colour where the unfocused one
// has none, in a light and in a dark palette.
TEST_F(AccessibilityTest, TheFocusShowsOnTheButtonsInLightAndDarkPalettes)
{
    Create();
    QPalette dark = form->palette();
    dark.setColor(QPalette::Button, QColor(45, 45, 48));
    dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    dark.setColor(QPalette::Window, QColor(40, 40, 40));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    // The window takes its colours from the desktop's palette, so the scheme changes there.
    const QPalette light = QApplication::palette();
    for (const QPalette& palette : {light, dark}) {
        QApplication::setPalette(palette);
        // Delivers the events that the palette change has queued, so that the buttons are grabbed
        // in the new colours.
        QCoreApplication::processEvents();
        for (SpeedButton* button : {&form->SpeedButtonFrictionPower1, &form->SpeedButtonElongationPower1,
                                    &form->SpeedButtonRestoreDefaults}) {
            SCOPED_TRACE(button->text().toStdString() + " on " + palette.color(QPalette::Button).name().toStdString());
            // Takes the focus off the button first, so the two pictures of it differ in the focus
            // alone; palette, caption and checked state stay the same.
            form->Edit_Mass.setFocus();
            const QImage unfocused = button->grab().toImage();
            button->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(button->hasFocus());
            const QImage focused = button->grab().toImage();
            const QColor ink = palette.color(QPalette::ButtonText);
            // The frame three pixels inside the top edge, clear of the caption.
            int inked = 0;
            // Counts the columns of row 3 that have the caption's colour only when focused, so ink
            // that is there anyway does not count. More than a quarter of the width must be new: a
            // button 100 pixels wide is examined from column 4 to 95 and needs at least 26, which
            // a line drawn with gaps can still reach.
            for (int x = 4; x < focused.width() - 4; ++x)
                inked += focused.pixelColor(x, 3) == ink && unfocused.pixelColor(x, 3) != ink;
            EXPECT_GT(inked, focused.width() / 4);
        }
    }
    // The application's palette is shared by the whole process, so without this the tests that
    // follow would run in the dark colours.
    QApplication::setPalette(light);
}

// ---- the accessible tree --------------------------------------------------------------------------

struct Node {
    QAccessible::Role role;
    // Compared whole, in UTF-8, so a caption has to match with its symbol, its unit and, for a
    // measurement, its last digit.
    std::string name;
    std::vector<Node> children;
};

// Compares one node and then its children in order, so a control in the wrong place fails even if
// its name and role are right. A failed ASSERT leaves only the current call: the caller goes on
// with the next sibling, and the path in the trace tells which branch went wrong.
void ExpectTree(QAccessibleInterface* iface, const Node& expected, const std::string& path)
{
    ASSERT_NE(iface, nullptr) << path;
    const std::string name = iface->text(QAccessible::Name).toStdString();
    SCOPED_TRACE(path + " / " + name);
    EXPECT_EQ(iface->role(), expected.role);
    EXPECT_EQ(name, expected.name);
    // Has to stop this call on a mismatch, because the loop below uses the same index for the real
    // and the expected children.
    ASSERT_EQ(iface->childCount(), static_cast<int>(expected.children.size()));
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface* child = iface->child(i);
        ASSERT_NE(child, nullptr);
        // Checks the links upwards as well: a screen reader also moves from a child to its parent
        // and asks for its position, so both directions have to agree.
        EXPECT_EQ(child->parent(), iface) << "the child's parent is its node";
        EXPECT_EQ(iface->indexOfChild(child), i);
        ExpectTree(child, expected.children[static_cast<std::size_t>(i)], path + " / " + name);
    }
}

// clang-format off
Node ExpectedTree(bool german)
{
    using R = QAccessible::Role;
    // The three helpers build leaves; a node with children, such as a law group or the
    // measurements, is written out with its own list.
    const auto field = [](const char* name) { return Node{R::EditableText, name, {}}; };
    const auto law = [](const char* name) { return Node{R::RadioButton, name, {}}; };
    const auto text = [](const char* name) { return Node{R::StaticText, name, {}}; };
    if (german)
        return {R::Window,
                "Pendrava",
                {field("Masse m, kg"), field("Reibungskraftkonstante k, N·s/m"), field("Federkonstante D, N/m"),
                 field("max. Zeit tmax, s"), field("Zeitintervall Δt, s"), field("Anfangsauslenkung x0, m"),
                 field("Anfangsgeschwindigkeit v0, m/s"),
                 {R::Grouping, "Reibungsgesetz", {law("F = µ·m·g"), law("F = k·v"), law("F = k·v²")}},
                 {R::Grouping, "Federgesetz", {law("F = D·x"), law("F = D·x²"), law("F = D·x³")}},
                 {R::PushButton, "Standard-Einstellungen", {}},
                 {R::Grouping,
                  "Messwerte",
                  {text("Periode, gemessen: 2,005 s"), text("Periode, exakt: 2,012 s"),
                   text("Logarithmisches Dekrement, gemessen: 0,956"), text("Logarithmisches Dekrement, exakt: 1,006"),
                   text("Dämpfungsgrad, gemessen: 0,150"), text("Dämpfungsgrad, exakt: 0,158"),
                   text("Genauigkeit: ±2,1 %")}},
                 {R::Graphic, "Graph der Auslenkung x über der Zeit t", {}}}};
    // The values follow from m = 1 kg, k = 1 N·s/m and D = 10 N/m. The exact damping ratio is
    // k/(2·√(m·D)) = 1/6.32 = 0.158. The measured one follows from the measured decrement:
    // 0.956/√(4π² + 0.956²) = 0.150. A change of the default parameters or of the integration
    // scheme therefore changes these texts in both languages.
    return {R::Window,
            "Pendrava",
            {field("Mass m, kg"), field("Friction force constant k, N·s/m"), field("Spring constant D, N/m"),
             field("Maximum time tmax, s"), field("Time interval Δt, s"), field("Initial elongation x0, m"),
             field("Initial velocity v0, m/s"),
             {R::Grouping, "Friction law", {law("F = µ·m·g"), law("F = k·v"), law("F = k·v²")}},
             {R::Grouping, "Spring law", {law("F = D·x"), law("F = D·x²"), law("F = D·x³")}},
             {R::PushButton, "Restore defaults", {}},
             {R::Grouping,
              "Measurements",
              {text("Period, measured: 2.005 s"), text("Period, exact: 2.012 s"),
               text("Logarithmic decrement, measured: 0.956"), text("Logarithmic decrement, exact: 1.006"),
               text("Damping ratio, measured: 0.150"), text("Damping ratio, exact: 0.158"), text("Accuracy: ±2.1 %")}},
             {R::Graphic, "Graph of the elongation x over the time t", {}}}};
}
// clang-format on

TEST_F(AccessibilityTest, TheTreeNamesEveryControlInTheWindowsLanguage)
{
    for (const bool german : {false, true}) {
        SCOPED_TRACE(german ? "German" : "English");
        Language = german ? 1 : 0; // the locale never turns German back to English
        DecimalSeparator = german ? ',' : '.';
        Create();
        // The measurements panel names its values once the accuracy is estimated.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !MeasurementsOf(*form).EstimatePending(); }, 30000));
        ExpectTree(Interface(form.get()), ExpectedTree(german), "");

        // The hints stay the descriptions; the law buttons are checkable and show which is checked.
        const LanguageTexts& texts = TextsFor(Language);
        // The hint is looked up for the language in force after Create(), and name and description
        // are checked apart: the name says what the control is, the description holds the hint.
        EXPECT_EQ(Description(&form->Edit_Mass).toStdString(), texts.HintMass);
        EXPECT_EQ(Description(&form->SpeedButtonFrictionPower0).toStdString(), texts.HintFrictionPower);
        // Two of these buttons are checked and two are not, so a state that reported the same for
        // every button would fail.
        for (SpeedButton* button : {&form->SpeedButtonFrictionPower0, &form->SpeedButtonFrictionPower1,
                                    &form->SpeedButtonElongationPower1, &form->SpeedButtonElongationPower3}) {
            const QAccessible::State state = Interface(button)->state();
            EXPECT_TRUE(state.checkable);
            // The state keeps its flags as bit fields; the conversion makes this a comparison of
            // two truth values.
            EXPECT_EQ(bool(state.checked), button->isChecked());
            const QStringList actions = Interface(button)->actionInterface()->actionNames();
            EXPECT_TRUE(actions.contains(QAccessibleActionInterface::pressAction()));
            EXPECT_TRUE(actions.contains(QAccessibleActionInterface::toggleAction()));
            EXPECT_TRUE(state.focusable); // the arrow keys reach every button of a group
        }
        EXPECT_TRUE(Interface(&form->Edit_Mass)->state().focused);
        EXPECT_TRUE(Interface(&form->Edit_v0)->state().focusable);
        EXPECT_TRUE(Interface(&form->SpeedButtonRestoreDefaults)->state().focusable);
        EXPECT_TRUE(Interface(&form->SpeedButtonRestoreDefaults)
                        ->actionInterface()
                        ->actionNames()
                        .contains(QAccessibleActionInterface::pressAction()));
        form.reset();
    }
}

TEST_F(AccessibilityTest, AnUnstableRunsWarningAndItsButtonAreInTheTreeAndOnTheTabChain)
{
    for (const bool german : {false, true}) {
        SCOPED_TRACE(german ? "German" : "English");
        Language = german ? 1 : 0;
        DecimalSeparator = german ? ',' : '.';
        Create();
        MeasurementsPanel& panel = MeasurementsOf(*form);
        // The strong friction makes the run unstable: with m = 1 kg and the step of 0.01 s, k·Δt/m
        // = 300·0.01 = 3. The step of 0.005 s that the panel offers halves this to 1.5. Setting
        // the texts does not calculate by itself, so the handler is called once after both are in
        // place.
        form->Edit_FrictionConstant.setText("300");
        form->Edit_SpringConstant.setText("1");
        form->ButtonCalculateOnClick(&form->ButtonCalculate);
        // The accuracy is estimated after the calculation has returned, so the panel's content is
        // read only once nothing is pending; the wait gives up after 30 seconds.
        ASSERT_TRUE(QTest::qWaitFor([&panel] { return !panel.EstimatePending(); }, 30000));
        // Visibility is asked relative to the panel, so the answer does not depend on whether the
        // window itself is on the screen.
        ASSERT_TRUE(panel.UseStepButton().isVisibleTo(&panel));

        // The panel sits between the restore button and the graph; it ends with the warning and its button.
        QAccessibleInterface* window = Interface(form.get());
        // The position follows from the order in ExpectedTree: seven fields are 0 to 6, the two
        // law groups 7 and 8, the restore button 9, the panel 10 and the graph 11. A control added
        // before the panel shifts both indices used here.
        QAccessibleInterface* group = window->child(10);
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->role(), QAccessible::Grouping);
        EXPECT_EQ(group->text(QAccessible::Name), german ? "Messwerte" : "Measurements");
        EXPECT_EQ(window->child(11)->role(), QAccessible::Graphic);
        const int count = group->childCount();
        // Makes sure that there is at least one entry before the warning and keeps the indices
        // counted from the end in range.
        ASSERT_GE(count, 3);
        QAccessibleInterface* warning = group->child(count - 2);
        QAccessibleInterface* button = group->child(count - 1);
        EXPECT_EQ(warning->role(), QAccessible::StaticText);
        EXPECT_EQ(warning->parent(), group);
        // The same step has to appear in the warning, on the button and, after the press, in the
        // field.
        const QString step = german ? "0,005" : "0.005";
        EXPECT_TRUE(warning->text(QAccessible::Name).startsWith(german ? "⚠ Instabil" : "⚠ Unstable"))
            << warning->text(QAccessible::Name).toStdString();
        EXPECT_TRUE(warning->text(QAccessible::Name).contains(step));
        EXPECT_EQ(button->role(), QAccessible::PushButton);
        EXPECT_EQ(button->parent(), group);
        EXPECT_EQ(button->text(QAccessible::Name), german ? "Δt = 0,005 s übernehmen" : "Use Δt = 0.005 s");
        EXPECT_TRUE(button->state().focusable);
        // Labels that the panel hides must not be offered to a screen reader, so whatever is
        // listed as a child has to be visible.
        for (int i = 0; i < count; ++i)
            EXPECT_FALSE(group->child(i)->state().invisible) << group->child(i)->text(QAccessible::Name).toStdString();

        // After "Restore defaults" the keyboard reaches the panel, its button and the graph, then goes
        // back to the first field.
        form->SpeedButtonRestoreDefaults.setFocus(Qt::TabFocusReason);
        EXPECT_EQ(AfterKey(Qt::Key_Tab), &panel);
        EXPECT_EQ(AfterKey(Qt::Key_Tab), &panel.UseStepButton());
        EXPECT_EQ(AfterKey(Qt::Key_Tab), &form->ImageGraph);
        EXPECT_EQ(AfterKey(Qt::Key_Tab), &form->Edit_Mass);
        EXPECT_EQ(AfterKey(Qt::Key_Backtab, Qt::ShiftModifier), &form->ImageGraph);
        EXPECT_EQ(AfterKey(Qt::Key_Backtab, Qt::ShiftModifier), &panel.UseStepButton());
        EXPECT_EQ(AfterKey(Qt::Key_Backtab, Qt::ShiftModifier), &panel);
        EXPECT_EQ(AfterKey(Qt::Key_Backtab, Qt::ShiftModifier), &form->SpeedButtonRestoreDefaults);

        // Its accessible action does what a click does: the step goes into the field.
        button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_EQ(form->Edit_deltaT.text(), step);
        form.reset();
    }
}

TEST_F(AccessibilityTest, TheNamesOfTheFieldsFollowTheLaws)
{
    Create();
    // A coefficient of friction has no unit, so the name ends with the symbol and must not keep a
    // comma or the unit of the law before.
    QTest::mouseClick(&form->SpeedButtonFrictionPower0, Qt::LeftButton);
    EXPECT_EQ(Name(&form->Edit_FrictionConstant), "Coefficient of friction µ");
    QTest::mouseClick(&form->SpeedButtonFrictionPower2, Qt::LeftButton);
    EXPECT_EQ(Name(&form->Edit_FrictionConstant), "Friction force constant k, N·(s/m)²");
    // The unit follows the power so that D·x³ is still a force: N/m³ times m³ gives N.
    QTest::mouseClick(&form->SpeedButtonElongationPower3, Qt::LeftButton);
    EXPECT_EQ(Name(&form->Edit_SpringConstant), "Spring constant D, N/m³");
    QTest::mouseClick(&form->SpeedButtonRestoreDefaults, Qt::LeftButton);
    EXPECT_EQ(Name(&form->Edit_FrictionConstant), "Friction force constant k, N·s/m");
    EXPECT_EQ(Name(&form->Edit_SpringConstant), "Spring constant D, N/m");
}

// ---- assistive actions -----------------------------------------------------------------------------

TEST_F(AccessibilityTest, AnAssistiveActionChoosesTheLawAsAClickDoes)
{
    // Every row moves one law away from 1 and leaves the other at 1, so a button wired to the
    // wrong group shows up. The buttons are given as member pointers because each row builds a new
    // window, which does not exist yet when the table is filled.
    const struct {
        const char* action;
        SpeedButton TFormMain::*button;
        int friction;
        int spring;
        const char* symbol;
        const char* unit;
    } table[] = {
        {"Toggle", &TFormMain::SpeedButtonFrictionPower0, 0, 1, "µ", ""},
        {"Press", &TFormMain::SpeedButtonFrictionPower0, 0, 1, "µ", ""},
        {"Toggle", &TFormMain::SpeedButtonFrictionPower2, 2, 1, "k", "N·(s/m)²"},
        {"Press", &TFormMain::SpeedButtonElongationPower3, 1, 3, "k", "N·s/m"},
        {"Toggle", &TFormMain::SpeedButtonElongationPower2, 1, 2, "k", "N·s/m"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(std::string(row.action) + " to friction law " + std::to_string(row.friction) + ", spring law " +
                     std::to_string(row.spring));
        // The parameters are global and the file still holds what the row before stored at its
        // close, so both are put back before the next window reads them.
        SetDefaultParameters();
        WriteSettingsFile("[Parameters]\r\nFrictionPower=1\r\nElongationPower=1\r\n");
        Create();
        const double before = Solution.x[500];
        SpeedButton& button = (*form).*row.button;
        Interface(&button)->actionInterface()->doAction(QString::fromLatin1(row.action));
        QTRY_VERIFY(button.isChecked()); // a press is animated
        EXPECT_EQ(OscillatorParameters.FrictionPower, row.friction);
        EXPECT_EQ(OscillatorParameters.ElongationPower, row.spring);
        EXPECT_EQ(form->Label_FrictionConstant.text(), row.symbol);
        EXPECT_EQ(form->Label_FrictionConstant_Unit.text(), row.unit);
        EXPECT_NE(Solution.x[500], before); // recalculated
        // Closing writes the settings file, so it has to come before the window is destroyed and
        // the file is read.
        form->close();
        form.reset();
        // The law is the one stored at close.
        EXPECT_TRUE(ReadSettingsFile().contains(QStringLiteral("FrictionPower=%1\r\n").arg(row.friction).toUtf8()));
        EXPECT_TRUE(ReadSettingsFile().contains(QStringLiteral("ElongationPower=%1\r\n").arg(row.spring).toUtf8()));
    }
}

TEST_F(AccessibilityTest, ShowingTheStoredLawsIsNoChoiceButAClickOnTheCheckedButtonIs)
{
    Create();
    // A choice would recalculate from the fields as they stand, and repair this time step with a beep.
    form->Edit_deltaT.setText(QStringLiteral("0"));
    // Written past the buttons, so the laws change without a choice and only ShowParameters()
    // brings them into the window.
    OscillatorParameters.FrictionPower = 0;
    OscillatorParameters.ElongationPower = 3;
    ShowParameters();
    EXPECT_TRUE(form->SpeedButtonFrictionPower0.isChecked());
    EXPECT_TRUE(form->SpeedButtonElongationPower3.isChecked());
    // The time step of 0 is the probe: had checking the buttons run their handlers, the
    // recalculation would have read it, repaired it and beeped. The field shows 0.01 again because
    // the 0 never reached the stored parameters.
    EXPECT_TRUE(sound.beeps.empty());
    EXPECT_EQ(form->Edit_deltaT.text(), "0.01");

    // A click on the law that is already chosen runs its handler again, as before: the friction field
    // is written anew.
    form->Edit_FrictionConstant.setText(QStringLiteral("7"));
    QTest::mouseClick(&form->SpeedButtonFrictionPower0, Qt::LeftButton);
    // The stored coefficient replaces the 7, which had only been put into the field as text and
    // never taken over.
    EXPECT_EQ(form->Edit_FrictionConstant.text(), "0.10");
}

// ---- the graph -------------------------------------------------------------------------------------

TEST_F(AccessibilityTest, TheGraphIsDescribedAfterEveryCalculation)
{
    WriteSettingsFile("[Parameters]\r\nx0=0.5\r\n");
    Create();
    const std::string start = Description(&form->ImageGraph).toStdString();
    // Position 0 means that the description begins with these sentences. They stop before the
    // digits of the period, which depend on the scheme and are left open here.
    EXPECT_EQ(start.find("Time span from 0 to 10 s. Starting elongation 0.5 m. Largest elongation 0.5 m. Period "), 0u)
        << start;
    EXPECT_NE(start.find("Logarithmic decrement "), std::string::npos) << start;

    // Strongly damped: no swing to measure.
    EnterInto(form->Edit_FrictionConstant, QStringLiteral("100"));
    EnterInto(form->Edit_tMax, QStringLiteral("4"));
    // With k = 100 the friction is far above the critical 2·√(m·D) = 6.3, so the mass creeps back
    // without swinging. The whole text is compared, which proves that the sentences on period and
    // decrement are left out and not filled with a zero.
    EXPECT_EQ(Description(&form->ImageGraph), "Time span from 0 to 4 s. Starting elongation 0.5 m. "
                                              "Largest elongation 0.5 m.");
}

TEST_F(AccessibilityTest, TheGraphIsDescribedInGermanWithTheDecimalComma)
{
    WriteSettingsFile("[Parameters]\r\nx0=0,25\r\n");
    Language = 1;
    DecimalSeparator = ',';
    Create();
    EXPECT_EQ(Name(&form->ImageGraph), "Graph der Auslenkung x über der Zeit t");
    // m = 1 kg, k = 1 kg/s, D = 10 N/m: the period is 2π/√9.75 s = 2.01 s and the logarithmic
    // decrement k/(2m) times that, 1.01; the scheme's steps move the last digits a little (the
    // decrement measured is 0.956).
    const QString description = Description(&form->ImageGraph);
    // Anchored at both ends, so nothing may be added or missing. The digits are left some room: a
    // period from 1.900 to 2.099 s and a decrement from 0.950 to 1.099 pass.
    const QRegularExpression expected(
        QStringLiteral("^Zeitspanne von 0 bis 10 s\\. Anfangsauslenkung 0,25 m\\. Größte Auslenkung 0,25 m\\. "
                       "Periode (1,9\\d\\d|2,0\\d\\d) s\\. Logarithmisches Dekrement (0,9[5-9]\\d|1,0\\d\\d)\\.$"));
    EXPECT_TRUE(expected.match(description).hasMatch()) << description.toStdString();
}

// What a listener hears of the period and the decrement has the digits the measurements panel shows,
// three significant ones below 0.01 included.
TEST_F(AccessibilityTest, TheGraphsPeriodAndDecrementHaveThePanelsDigits)
{
    // The small k brings the decrement below 0.01: 0.0001/2 times a period of 1.987 s is about
    // 0.0000993. Three fixed decimals would make that 0.000, so these cases fail if panel and
    // description format small numbers differently.
    const struct {
        std::uint8_t language;
        char separator;
        QString k;
    } cases[] = {{0, '.', "1"}, {1, ',', "1"}, {0, '.', "0.0001"}, {1, ',', "0,0001"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "language " << int(c.language) << " k " << c.k.toStdString());
        Language = c.language;
        DecimalSeparator = c.separator;
        Create();
        EnterInto(form->Edit_FrictionConstant, c.k);
        // The first two labels are the measured period and the measured decrement, the two numbers
        // that the description repeats.
        const std::array<QLabel*, 6> values = MeasurementsOf(*form).ValueLabels();
        QString period = values[0]->text();
        ASSERT_TRUE(period.endsWith(" s")) << period.toStdString();
        // Takes off the unit, because the sentence for the period brings its own and is filled
        // with the bare number.
        period.chop(2);
        const QString decrement = values[1]->text();
        const GraphTexts& texts = GraphTextsFor(c.language);
        const QString description = Description(&form->ImageGraph);
        EXPECT_TRUE(description.contains(QString::fromUtf8(texts.Period).arg(period)))
            << description.toStdString() << " / " << period.toStdString();
        EXPECT_TRUE(description.contains(QString::fromUtf8(texts.Decrement).arg(decrement)))
            << description.toStdString() << " / " << decrement.toStdString();
        form.reset();
    }
}

// Needs no window: the text depends on the arguments alone, which are the language, the end of the
// run, the starting and the largest elongation, the measures and the decimal separator.
TEST(GraphDescription, SaysWhatWasMeasuredWithThreeDigits)
{
    OscillationMeasures both;
    both.Period = 1.98691765;
    both.LogarithmicDecrement = 0.31622;
    // Left as constructed, it holds neither a period nor a decrement, and the description then
    // ends after the largest elongation.
    OscillationMeasures none;
    // The period and the decrement as the measurements panel shows them, the other numbers with three digits.
    EXPECT_EQ(GraphDescription(0, 10, 1, 1, both, '.'),
              "Time span from 0 to 10 s. Starting elongation 1 m. Largest elongation 1 m. Period 1.987 s. "
              "Logarithmic decrement 0.316.");
    // Below 0.01 the fixed three decimals give way to three significant digits: 0.0062832 becomes
    // 0,00628, while 1.98691765 above becomes 1.987.
    OscillationMeasures small;
    small.Period = 0.0062832;
    small.LogarithmicDecrement = 0.0000993459;
    EXPECT_EQ(GraphDescription(1, 0.1, 1, 1, small, ','),
              "Zeitspanne von 0 bis 0,1 s. Anfangsauslenkung 1 m. Größte Auslenkung 1 m. Periode 0,00628 s. "
              "Logarithmisches Dekrement 0,0000993.");
    // Large numbers are rounded to three digits too, but written out with zeros and without an
    // exponent: 12345.6 becomes 12300. The sign of a negative start is kept.
    EXPECT_EQ(GraphDescription(1, 2000, -0.004567, 12345.6, none, ','),
              "Zeitspanne von 0 bis 2000 s. Anfangsauslenkung -0,00457 m. Größte Auslenkung 12300 m.");
}

// ---- repairs ---------------------------------------------------------------------------------------

TEST_F(AccessibilityTest, ARepairIsToldInTheRepairedFieldsDescription)
{
    // The limit on the time follows from the step: 200000 steps of 0.01 s are 2000 s, so an entry
    // of 5000 is cut to 2000.00.
    const struct {
        bool german;
        ParameterEdit TFormMain::*edit;
        const char* typed;
        const char* told;
    } table[] = {
        {false, &TFormMain::Edit_deltaT, "0", "Time interval set to 0.0001 s: 0 cannot be used."},
        {false, &TFormMain::Edit_Mass, "0", "Mass set to 0.001 kg: 0 cannot be used."},
        {false, &TFormMain::Edit_tMax, "5000", "Maximum time set to 2000.00 s: at most 200000 steps."},
        {true, &TFormMain::Edit_deltaT, "0", "Zeitintervall auf 0,0001 s gesetzt: 0 ist nicht möglich."},
        {true, &TFormMain::Edit_tMax, "5000", "max. Zeit auf 2000,00 s gesetzt: höchstens 200000 Schritte."},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.told);
        // The last row's repair may have changed the global parameters, for example the time step,
        // on which the longest time allowed depends; each row has to start from the defaults.
        SetDefaultParameters();
        Language = row.german ? 1 : 0;
        DecimalSeparator = row.german ? ',' : '.';
        Create();
        ParameterEdit& edit = (*form).*row.edit;
        // Read before the repair, since the told text takes the hint's place until the user types
        // again.
        const std::string hint = Description(&edit).toStdString();
        EnterInto(edit, QString::fromLatin1(row.typed));
        EXPECT_EQ(sound.beeps.size(), 1u); // the beep as before
        EXPECT_EQ(Description(&edit).toStdString(), row.told);
        // The other fields keep their hints.
        EXPECT_EQ(Description(&form->Edit_v0).toStdString(), TextsFor(Language).HintV0);
        // Typing into the field again brings its hint back.
        QTest::keyClicks(&edit, "1");
        EXPECT_EQ(Description(&edit).toStdString(), hint);
        form.reset();
    }
}

} // namespace
} // namespace pendrava
