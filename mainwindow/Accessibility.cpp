/*
 * Gives the main window its own accessible tree and keeps what a listener hears in step with the
 * window. SetUpAccessibility installs WindowInterfaces as a Qt factory, which wraps the window,
 * the law groups and their buttons, the graph and the measurements panel in the interface classes
 * below. From then on signals of WindowReports lead to NameControlsForListeners, DescribeGraph and
 * TellRepair, which write names and descriptions onto the controls. The factory works on the
 * global FormMain, while the other functions are handed the form. ConnectLawGroup is separate from
 * the tree: it turns presses and toggles of law buttons into a choice.
 */
#include "mainwindow/Accessibility.h"

#include "mainwindow/FormMain.h"
#include "mainwindow/LanguageTexts.h"
#include "mainwindow/MeasurementsPanel.h"
#include "mainwindow/WindowReports.h"
#include "platform/Locale.h"
#include "platform/NumberFormat.h"
#include "simulation/ForceLaws.h"
#include "simulation/Oscillator.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <span>
#include <vector>

namespace pendrava {

namespace {

// The texts fill the struct by position, so both language tables must keep the same order. The
// numbered places are filled by QString::arg, and a translation may move them within its sentence
// but not renumber them.
const AccessibleTexts EnglishAccessibleTexts = {
    "Coefficient of friction",
    "Friction law",
    "Spring law",
    "Graph of the elongation x over the time t",
    "Time span from 0 to %1 s.",
    "Starting elongation %1 m.",
    "Largest elongation %1 m.",
    "Period %1 s.",
    "Logarithmic decrement %1.",
    "%1 set to %2 %3: 0 cannot be used.",
    "%1 set to %2 %3: at most 200000 steps.",
};

const AccessibleTexts GermanAccessibleTexts = {
    "Reibungszahl",
    "Reibungsgesetz",
    "Federgesetz",
    "Graph der Auslenkung x über der Zeit t",
    "Zeitspanne von 0 bis %1 s.",
    "Anfangsauslenkung %1 m.",
    "Größte Auslenkung %1 m.",
    "Periode %1 s.",
    "Logarithmisches Dekrement %1.",
    "%1 auf %2 %3 gesetzt: 0 ist nicht möglich.",
    "%1 auf %2 %3 gesetzt: höchstens 200000 Schritte.",
};

QString Q(const std::string& text) { return QString::fromStdString(text); }
// The literals contain letters such as ö and µ, so they are read as UTF-8.
QString Q(const char* text) { return QString::fromUtf8(text); }

// A label's text as a word: the design pads some labels with blanks.
QString Word(const QLabel& label) { return label.text().trimmed(); }

// EditOf uses the value of a ParameterField as an index into this list, so the order here has to
// follow that enumeration.
std::vector<ParameterEdit*> Fields(TFormMain& form)
{
    return {&form.Edit_Mass, &form.Edit_FrictionConstant, &form.Edit_SpringConstant, &form.Edit_tMax,
            &form.Edit_deltaT, &form.Edit_x0, &form.Edit_v0};
}

std::vector<QAbstractButton*> LawButtons(TFormMain& form)
{
    return {&form.SpeedButtonFrictionPower0, &form.SpeedButtonFrictionPower1, &form.SpeedButtonFrictionPower2,
            &form.SpeedButtonElongationPower1, &form.SpeedButtonElongationPower2, &form.SpeedButtonElongationPower3};
}

// Meaning, symbol and unit of each field, as the window shows them now.
struct FieldWords {
    QString meaning;
    QString symbol;
    QString unit;
};

// The meaning comes from the texts of the current language, while symbol and unit are read from
// the labels. The result is therefore a snapshot, to be taken again after a change of language or
// labels.
FieldWords WordsFor(TFormMain& form, ParameterField field)
{
    const LanguageTexts& texts = TextsFor(Language);
    switch (field) {
    case ParameterField::Mass:
        return {Q(texts.HintMass), Word(form.Label_Mass), Word(form.Label_Mass_Unit)};
    // The law is recognised by the label's symbol, so the label must already show the current law
    // when this runs.
    case ParameterField::FrictionConstant: {
        // The dry friction law has a coefficient, µ, in place of the constant k.
        const bool dry = Word(form.Label_FrictionConstant) == QStringLiteral("µ");
        return {dry ? Q(AccessibleTextsFor(Language).DryFrictionMeaning) : Q(texts.HintFrictionConstant),
                Word(form.Label_FrictionConstant), Word(form.Label_FrictionConstant_Unit)};
    }
    case ParameterField::SpringConstant:
        return {Q(texts.HintSpringConstant), Word(form.Label_SpringConstant), Word(form.Label_SpringConstant_Unit)};
    case ParameterField::tMax:
        // Symbol and subscript are two labels in the window; they are joined without a blank so
        // that they are read as one symbol.
        return {Q(texts.HintTMax), Word(form.Label_tMax) + Word(form.Label_tMax_Subscript), Word(form.Label_tMax_Unit)};
    case ParameterField::deltaT:
        return {Q(texts.HintDeltaT), Word(form.Label_Delta) + Word(form.Label_deltaT), Word(form.Label_deltaT_Unit)};
    case ParameterField::x0:
        return {Q(texts.HintX0), Word(form.Label_x0) + Word(form.Label_x0_Subscript), Word(form.Label_x0_Unit)};
    case ParameterField::v0:
        return {Q(texts.HintV0), Word(form.Label_v0) + Word(form.Label_v0_Subscript), Word(form.Label_v0_Unit)};
    }
    // Reached only with a value outside the enumeration; the words are then empty.
    return {};
}

ParameterEdit& EditOf(TFormMain& form, ParameterField field)
{
    // The list is a temporary, but it holds pointers to the form's own controls, so the reference
    // stays good after the list is gone.
    return *Fields(form)[static_cast<std::size_t>(field)];
}

// ---- the accessible tree ------------------------------------------------------------------------

QAccessibleInterface* Interface(QObject* object) { return QAccessible::queryAccessibleInterface(object); }

// The window: a frame named by its title, whose children are the controls a user works with.
class FormAccessible : public QAccessibleWidget {
public:
    explicit FormAccessible(TFormMain* form) : QAccessibleWidget(form, QAccessible::Window), form_(form) {}

    // The list of children is built anew for each question, so it follows the panel as it appears
    // and disappears. An index is good only until the panel's visibility changes.
    int childCount() const override { return static_cast<int>(Children().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const std::vector<QObject*> children = Children();
        return index >= 0 && index < static_cast<int>(children.size()) ? Interface(children[index]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child)
            return -1;
        const std::vector<QObject*> children = Children();
        // Children are compared by their QObject, not by interface, because Interface() would
        // otherwise have to be asked for each of them.
        const auto found = std::find(children.begin(), children.end(), child->object());
        return found == children.end() ? -1 : static_cast<int>(found - children.begin());
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return form_ ? form_->windowTitle().trimmed() : QString();
        return QAccessibleWidget::text(t);
    }

private:
    // The order is the order of reading. Fields have the indexes 0 to 6, the law groups 7 and 8,
    // the restore button 9; the graph has 10, or 11 while the panel is shown at 10.
    std::vector<QObject*> Children() const
    {
        if (!form_)
            return {};
        TFormMain& form = *form_;
        const std::vector<ParameterEdit*> fields = Fields(form);
        std::vector<QObject*> children(fields.begin(), fields.end());
        children.insert(children.end(), {&form.FrictionGroup(), &form.ElongationGroup(),
                                         &form.SpeedButtonRestoreDefaults});
        // isVisibleTo asks whether the panel would show if the window did, so the tree keeps its
        // shape while the window itself is hidden.
        if (MeasurementsPanel* panel = form.MeasurementsIfBuilt(); panel && panel->isVisibleTo(&form))
            children.push_back(panel); // below the restore button, as it is read
        children.push_back(&form.ImageGraph);
        return children;
    }

    // Becomes null when the window is destroyed; an interface that is still asked then reports no
    // children and an empty name.
    QPointer<TFormMain> form_;
};

// A law group: a named grouping of its three radio buttons, in the window.
class LawGroupAccessible : public QAccessibleObject {
public:
    // A QButtonGroup is no widget, so there is no widget interface to build on: window, parent and
    // rectangle have to be supplied here from the form and the buttons.
    LawGroupAccessible(QButtonGroup* group, TFormMain* form) : QAccessibleObject(group), group_(group), form_(form) {}

    bool isValid() const override { return group_ && form_; }
    QWindow* window() const override { return form_ ? form_->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return form_ ? Interface(form_) : nullptr; }
    int childCount() const override { return group_ ? static_cast<int>(group_->buttons().size()) : 0; }
    QAccessibleInterface* child(int index) const override
    {
        if (!group_ || index < 0 || index >= group_->buttons().size())
            return nullptr;
        return Interface(group_->buttons().at(index));
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!group_ || !child)
            return -1;
        // An object that is no button casts to null, which is not in the list, so the answer is
        // -1.
        return static_cast<int>(group_->buttons().indexOf(qobject_cast<QAbstractButton*>(child->object())));
    }
    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name || !form_)
            return {};
        const AccessibleTexts& texts = AccessibleTextsFor(Language);
        return Q(group_ == &form_->FrictionGroup() ? texts.FrictionGroup : texts.SpringGroup);
    }
    QAccessible::Role role() const override { return QAccessible::Grouping; }
    QAccessible::State state() const override { return {}; }
    QRect rect() const override
    {
        // The group has no area of its own, so its rectangle is the union of its buttons in screen
        // coordinates. Starting from an empty rectangle adds nothing: buttons at x 100 and 170,
        // each 60 wide, give x 100 and width 130.
        QRect bounds;
        if (group_)
            for (QAbstractButton* button : group_->buttons())
                bounds |= QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
        return bounds;
    }

private:
    QPointer<QButtonGroup> group_;
    QPointer<TFormMain> form_;
};

// A law button: a radio button of its group. Pressing or toggling it checks it, as a click does.
class LawButtonAccessible : public QAccessibleWidget {
public:
    explicit LawButtonAccessible(QAbstractButton* button) : QAccessibleWidget(button, QAccessible::RadioButton) {}

    QAccessibleInterface* parent() const override
    {
        // LawGroupAccessible lists this button as its child, so the way up has to lead to the
        // group as well and not to the parent widget.
        QButtonGroup* group = Button()->group();
        return group ? Interface(group) : QAccessibleWidget::parent();
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            // "F = k·v ²" is drawn with a gap before the power; it is read as one formula.
            const QString caption = Button()->text();
            for (const auto* laws : {&FrictionLaws, &SpringLaws})
                for (const ForceLaw& law : *laws)
                    if (caption == QString::fromUtf8(law.caption))
                        return QString::fromUtf8(law.formula);
            // A caption found in neither table of laws is read as it stands.
            return caption;
        }
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        // KeepOneTabStop takes the focus policy from all but one button of a group, and the base
        // class would report those as not focusable. It also knows nothing of check states, hence
        // the additions.
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.focusable = true; // the arrow keys reach every button of the group

        state.checked = Button()->isChecked();
        return state;
    }
    QStringList actionNames() const override
    {
        return {pressAction(), toggleAction(), setFocusAction()};
    }
    void doAction(const QString& action) override
    {
        // A disabled button ignores every action, setting the focus included.
        if (!Button()->isEnabled())
            return;
        // A click raises pressed and clicked besides any toggled, so pressing the button that is
        // already checked still counts as a choice in ConnectLawGroup. A toggle raises no more
        // than toggled.
        if (action == pressAction())
            Button()->click();
        else if (action == toggleAction())
            Button()->toggle();
        else if (action == setFocusAction())
            Button()->setFocus(Qt::OtherFocusReason); // every button of the group, not only its tab stop
        else
            QAccessibleWidget::doAction(action);
    }
    QStringList keyBindingsForAction(const QString& action) const override
    {
        if (action == pressAction() || action == toggleAction())
            return {QStringLiteral("Space")};
        return QAccessibleWidget::keyBindingsForAction(action);
    }

private:
    // The cast holds because the constructor accepts nothing but a QAbstractButton.
    QAbstractButton* Button() const { return static_cast<QAbstractButton*>(widget()); }
};

// The graph: a picture with a name and a description, directly in the window (its frame, the panel,
// is only a border).
class GraphAccessible : public QAccessibleWidget {
public:
    GraphAccessible(QWidget* image, TFormMain* form) : QAccessibleWidget(image, QAccessible::Graphic), form_(form) {}

    // FormAccessible lists the graph directly, so its parent must be the window; with the panel
    // around it as parent, going down and up the tree would not meet.
    QAccessibleInterface* parent() const override { return form_ ? Interface(form_) : QAccessibleWidget::parent(); }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

private:
    QPointer<TFormMain> form_;
};

// The entries of the measurements panel a listener hears, in reading order: each value (its name
// carries the quantity, the column and the number), the accuracy, and the warning with its button
// while they show. The symbols and the column heads are left out: each value's name says them.
std::vector<QWidget*> PanelEntries(MeasurementsPanel& panel)
{
    const std::array<QLabel*, 6> values = panel.ValueLabels(); // T, Λ, ζ measured, then exact
    std::vector<QWidget*> entries;
    // Pairs the measured value of a row with the exact one three places on, giving the order 0, 3,
    // 1, 4, 2, 5: both values of a quantity are read before the next quantity.
    for (std::size_t row = 0; row < 3; ++row)
        for (QWidget* value : {static_cast<QWidget*>(values[row]), static_cast<QWidget*>(values[row + 3])})
            entries.push_back(value);
    entries.insert(entries.end(), {&panel.AccuracyLabel(), &panel.WarningLabel(), &panel.UseStepButton()});
    // Asked relative to the panel, so entries hidden within it drop out even while the window is
    // not on the screen. With everything shown there are nine entries: six values, accuracy,
    // warning and button.
    std::erase_if(entries, [&panel](QWidget* entry) { return !entry->isVisibleTo(&panel); });
    return entries;
}

// The measurements panel: a named group in the window.
class PanelAccessible : public QAccessibleWidget {
public:
    PanelAccessible(MeasurementsPanel* panel, TFormMain* form)
        : QAccessibleWidget(panel, QAccessible::Grouping), panel_(panel), form_(form)
    {
    }

    QAccessibleInterface* parent() const override { return form_ ? Interface(form_) : QAccessibleWidget::parent(); }
    int childCount() const override { return panel_ ? static_cast<int>(PanelEntries(*panel_).size()) : 0; }
    QAccessibleInterface* child(int index) const override
    {
        // As in the window, the entries are gathered at each call. When the warning shows or
        // hides, the count changes, and callers have to ask for indexes again.
        if (!panel_)
            return nullptr;
        const std::vector<QWidget*> entries = PanelEntries(*panel_);
        return index >= 0 && index < static_cast<int>(entries.size()) ? Interface(entries[index]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!panel_ || !child)
            return -1;
        const std::vector<QWidget*> entries = PanelEntries(*panel_);
        const auto found = std::find(entries.begin(), entries.end(), child->object());
        return found == entries.end() ? -1 : static_cast<int>(found - entries.begin());
    }

private:
    QPointer<MeasurementsPanel> panel_;
    QPointer<TFormMain> form_;
};

// An entry of the panel: a text, or the button that takes the suggested step, directly in the panel
// (the warning's frame is only a border).
class PanelEntryAccessible : public QAccessibleWidget {
public:
    PanelEntryAccessible(QWidget* entry, QAccessible::Role role, MeasurementsPanel* panel)
        : QAccessibleWidget(entry, role), panel_(panel)
    {
        // Lets Qt report whatever is connected to the button's clicked signal as controlled by it.
        if (role == QAccessible::PushButton)
            addControllingSignal(QStringLiteral("clicked(bool)"));
    }

    // PanelAccessible lists its entries flat, so each entry names the panel as parent whatever
    // frame its widget sits in.
    QAccessibleInterface* parent() const override { return panel_ ? Interface(panel_) : QAccessibleWidget::parent(); }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QStringList actionNames() const override
    {
        if (role() == QAccessible::PushButton)
            return {pressAction(), setFocusAction()};
        return QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override
    {
        // Null for the labels, whose actions all go on to the base class.
        auto* button = qobject_cast<QAbstractButton*>(widget());
        if (button && action == pressAction()) {
            // A press on a disabled button ends here without effect and is not passed on.
            if (button->isEnabled())
                button->click();
            return;
        }
        QAccessibleWidget::doAction(action);
    }
    QStringList keyBindingsForAction(const QString& action) const override
    {
        if (role() == QAccessible::PushButton && action == pressAction())
            return {QStringLiteral("Space")};
        return QAccessibleWidget::keyBindingsForAction(action);
    }

private:
    QPointer<MeasurementsPanel> panel_;
};

// Qt asks this for each object that has no interface yet. Objects are told apart by identity with
// the form's members, so the class name is not needed. Null means "not ours" and lets Qt go on to
// its own interfaces; a returned interface belongs to Qt, which keeps it for later questions and
// deletes it.
QAccessibleInterface* WindowInterfaces(const QString&, QObject* object)
{
    TFormMain* form = FormMain;
    // Without a main window there is nothing to compare with, and every object is left to Qt.
    if (!form || !object)
        return nullptr;
    if (object == form)
        return new FormAccessible(form);
    // The comparison has proved what the object is, so the static cast below needs no check.
    if (object == &form->FrictionGroup() || object == &form->ElongationGroup())
        return new LawGroupAccessible(static_cast<QButtonGroup*>(object), form);
    if (object == &form->ImageGraph)
        return new GraphAccessible(&form->ImageGraph, form);
    // Asks for the panel without requiring it, since a question can arrive before it exists; its
    // parts are compared only when it is there.
    if (MeasurementsPanel* panel = form->MeasurementsIfBuilt()) {
        if (object == panel)
            return new PanelAccessible(panel, form);
        if (object == &panel->UseStepButton())
            return new PanelEntryAccessible(&panel->UseStepButton(), QAccessible::PushButton, panel);
        for (QLabel* label : panel->ValueLabels())
            if (object == label)
                return new PanelEntryAccessible(label, QAccessible::StaticText, panel);
        if (object == &panel->AccuracyLabel() || object == &panel->WarningLabel())
            return new PanelEntryAccessible(static_cast<QWidget*>(object), QAccessible::StaticText, panel);
    }
    for (QAbstractButton* button : LawButtons(*form))
        if (object == button)
            return new LawButtonAccessible(button);
    return nullptr;
}

bool IsOwnInterface(QAccessibleInterface* iface)
{
    // Every interface class WindowInterfaces can return has to be listed here. SetUpAccessibility
    // would take one that is missing for Qt's own and drop it.
    return dynamic_cast<FormAccessible*>(iface) || dynamic_cast<LawGroupAccessible*>(iface)
        || dynamic_cast<LawButtonAccessible*>(iface) || dynamic_cast<GraphAccessible*>(iface)
        || dynamic_cast<PanelAccessible*>(iface) || dynamic_cast<PanelEntryAccessible*>(iface);
}

// One tab stop per law group, at its checked button; the arrow keys move within the group.
void KeepOneTabStop(QButtonGroup& group)
{
    const QList<QAbstractButton*> buttons = group.buttons();
    const bool anyChecked = group.checkedButton() != nullptr;
    for (QAbstractButton* button : buttons) {
        // With the second of three buttons checked, only that one is a stop. With none checked the
        // first is, as the group could otherwise not be reached by the tab key.
        const bool stop = button->isChecked() || (!anyChecked && button == buttons.first());
        button->setFocusPolicy(stop ? Qt::TabFocus : Qt::NoFocus);
    }
}

} // namespace

const AccessibleTexts& AccessibleTextsFor(std::uint8_t language)
{
    // 1 is German; every other value gives English.
    return language == 1 ? GermanAccessibleTexts : EnglishAccessibleTexts;
}

// Rounds to three significant digits, since a long row of decimals is tiring to hear. Infinities
// and NaN skip the rounding and go to FloatToStr as they are.
QString SpokenNumber(double value, char decimalSeparator)
{
    if (!std::isfinite(value))
        return Q(FloatToStr(value, decimalSeparator));
    double rounded = value;
    // Zero has no logarithm and needs no rounding.
    if (value != 0) {
        // The count of digits before the point is negative or zero for small values. 12.3456 gives
        // 2, scale 10, 123 and so 12.3; 1234.5 gives 4, scale 0.1, 123 and so 1230; 0.012345 gives
        // -1, scale 10000, 123 and so 0.0123.
        const int digitsBefore = static_cast<int>(std::floor(std::log10(std::fabs(value)))) + 1;
        const double scale = std::pow(10.0, 3 - digitsBefore);
        // For values at the edges of the double range the power can overflow or become 0; such a
        // value is kept unrounded.
        if (std::isfinite(scale) && scale != 0 && std::isfinite(value * scale))
            rounded = std::round(value * scale) / scale;
    }
    return Q(FloatToStr(rounded, decimalSeparator));
}

QString GraphDescription(std::uint8_t language, double tMax, double x0, double xMax,
                         const OscillationMeasures& measures, char decimalSeparator)
{
    const AccessibleTexts& texts = AccessibleTextsFor(language);
    const auto number = [decimalSeparator](double value) { return SpokenNumber(value, decimalSeparator); };
    // Time span, start and largest elongation are part of every description, each already a full
    // sentence, so joining them with blanks is enough.
    QStringList sentences{Q(texts.GraphTimeSpan).arg(number(tMax)), Q(texts.GraphStart).arg(number(x0)),
                          Q(texts.GraphLargest).arg(number(xMax))};
    // The measured values with the digits the measurements panel shows.
    const auto measured = [decimalSeparator](double value) { return Q(MeasuredValueText(value, decimalSeparator)); };
    // Period and decrement may be absent from a run; their sentences are then left out rather than
    // read without a number.
    if (measures.Period)
        sentences << Q(texts.GraphPeriod).arg(measured(*measures.Period));
    if (measures.LogarithmicDecrement)
        sentences << Q(texts.GraphDecrement).arg(measured(*measures.LogarithmicDecrement));
    return sentences.join(QLatin1Char(' '));
}

// Meant to run once for a window, after its controls exist: a second call would connect every
// signal again. FormMain must already point to this form, because the factory answers for that
// window alone and would otherwise leave Qt's interfaces in place.
void SetUpAccessibility(TFormMain& form)
{
    // Factories belong to the whole process, so a further window must not install this one again.
    static bool installed = false;
    if (!installed) {
        QAccessible::installFactory(WindowInterfaces);
        installed = true;
    }
    // While an assistive technology listens, building the controls has already asked for the
    // interfaces of some of them (Qt's own ones, before the factory above was asked); those are
    // dropped so that the next question finds the window's.
    std::vector<QObject*> own{&form, &form.FrictionGroup(), &form.ElongationGroup(), &form.ImageGraph};
    // The list covers the objects WindowInterfaces has an answer for. Fields and restore button
    // are absent because they keep Qt's interfaces.
    for (QAbstractButton* button : LawButtons(form))
        own.push_back(button);
    MeasurementsPanel& panel = form.Measurements();
    own.insert(own.end(), {&panel, &panel.AccuracyLabel(), &panel.WarningLabel(), &panel.UseStepButton()});
    for (QLabel* label : panel.ValueLabels())
        own.push_back(label);
    for (QObject* object : own) {
        // Returns the interface already kept for the object, or has one made by the factory. One
        // of our own is left alone, so listeners that hold it keep a valid one.
        QAccessibleInterface* cached = Interface(object);
        if (cached && !IsOwnInterface(cached))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(cached));
    }

    // After the seventh field the keyboard goes on to the friction laws, the spring laws and the
    // restore button. A law button takes the focus from the keyboard only, so a click on it leaves
    // the caret in its field.
    QWidget* chain[] = {&form.Edit_v0, &form.SpeedButtonFrictionPower0, &form.SpeedButtonFrictionPower1,
                        &form.SpeedButtonFrictionPower2, &form.SpeedButtonElongationPower1,
                        &form.SpeedButtonElongationPower2, &form.SpeedButtonElongationPower3,
                        &form.SpeedButtonRestoreDefaults};
    // Each call puts a control right after its predecessor, so the pairs must be set from front to
    // back for the chain to hold.
    for (std::size_t i = 1; i < std::size(chain); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
    form.SpeedButtonRestoreDefaults.setFocusPolicy(Qt::TabFocus);
    for (QButtonGroup* group : {&form.FrictionGroup(), &form.ElongationGroup()}) {
        // Auto-exclusive as radio buttons are: the arrow keys then reach the group's other buttons,
        // which are no tab stops.
        for (QAbstractButton* button : group->buttons())
            button->setAutoExclusive(true);
        // Needed once by hand, because the signal below reports later changes only.
        KeepOneTabStop(*group);
        // A change from one button to another toggles both and so runs this twice. It works from
        // the present state alone, so the last call settles the tab stop.
        QObject::connect(group, &QButtonGroup::idToggled, &form, [group](int, bool) { KeepOneTabStop(*group); });
    }

    // The graph's description follows each run, and every name the language.
    WindowReports& reports = form.Reports();
    // The form is the context object of these connections, so they end with it and the captured
    // reference is not used afterwards.
    QObject::connect(&reports, &WindowReports::RunCalculated, &form,
                     [&form](const RunRecord& run) { DescribeGraph(form, run); });
    QObject::connect(&reports, &WindowReports::LanguageApplied, &form, [&form] { NameControlsForListeners(form); });
    QObject::connect(&reports, &WindowReports::LabelsChanged, &form, [&form] { NameControlsForListeners(form); });
    QObject::connect(&reports, &WindowReports::FieldRepaired, &form,
                     [&form](ParameterField field) { TellRepair(form, field); });

    for (ParameterEdit* field : Fields(form)) {
        // A repair's message stays until the user types into the repaired field again.
        QObject::connect(field, &QLineEdit::textEdited, field, [field] {
            if (!field->accessibleDescription().isEmpty())
                field->setAccessibleDescription(QString());
        });
    }
}

void NameControlsForListeners(TFormMain& form)
{
    // Builds each name as meaning, symbol and unit, the last set off by a comma. A field whose
    // unit label is empty ends with its symbol, as in "Coefficient of friction µ".
    for (ParameterField field : {ParameterField::Mass, ParameterField::FrictionConstant, ParameterField::SpringConstant,
                                 ParameterField::tMax, ParameterField::deltaT, ParameterField::x0, ParameterField::v0}) {
        const FieldWords words = WordsFor(form, field);
        QString name = words.meaning + QLatin1Char(' ') + words.symbol;
        if (!words.unit.isEmpty())
            name += QStringLiteral(", ") + words.unit;
        ParameterEdit& edit = EditOf(form, field);
        // Set only when it differs, so that listeners are not told of a change that is none; this
        // function runs for language and label changes alike.
        if (edit.accessibleName() != name)
            edit.setAccessibleName(name);
    }
    form.SpeedButtonRestoreDefaults.setAccessibleName(form.SpeedButtonRestoreDefaults.text().trimmed());
    form.ImageGraph.setAccessibleName(Q(AccessibleTextsFor(Language).GraphName));
}

void DescribeGraph(TFormMain& form, const RunRecord& run)
{
    // The starting elongation is the first sample, so a run passed here must hold at least one.
    // Language and decimal separator are those in force at the time of the call.
    const QString description = GraphDescription(Language, run.parameters.tMax, run.samples[0], run.xMax, run.measures,
                                                 static_cast<char>(DecimalSeparator));
    if (form.ImageGraph.accessibleDescription() != description)
        form.ImageGraph.setAccessibleDescription(description);
}

// Expects the repaired value to stand in the field already, because the message quotes the field's
// text.
void TellRepair(TFormMain& form, ParameterField field)
{
    const AccessibleTexts& texts = AccessibleTextsFor(Language);
    const FieldWords words = WordsFor(form, field);
    ParameterEdit& edit = EditOf(form, field);
    // The time span is the one field whose repair is explained by the limit on steps; for any
    // other field the reason given is that 0 cannot be used.
    const char* reason = field == ParameterField::tMax ? texts.RepairedToMaxSteps : texts.RepairedToNonZero;
    // All three places are filled in one pass, so a percent sign in an inserted text is not taken
    // for a place itself.
    edit.setAccessibleDescription(Q(reason).arg(words.meaning, edit.text(), words.unit));
}

// Calls choose once for each choice, by one of two ways. A click on an unchecked button stores
// false, toggled(true) calls choose, and clicked then does nothing. A click on the checked button
// stores true, raises no toggled, and clicked calls choose. Arrow keys and checking from code come
// through toggled. Buttons added to the group later are not connected.
void ConnectLawGroup(QButtonGroup& group, std::function<void(QAbstractButton*)> choose)
{
    for (QAbstractButton* button : group.buttons()) {
        // Whether the button was checked when pressed: a click on the checked button is a choice
        // too, though it changes no state.
        auto checkedWhenPressed = std::make_shared<bool>(false);
        // pressed comes before the state changes, so this still sees the old one. A press released
        // outside the button raises no clicked, but the next press overwrites what it left.
        QObject::connect(button, &QAbstractButton::pressed, button,
                         [button, checkedWhenPressed] { *checkedWhenPressed = button->isChecked(); });
        QObject::connect(button, &QAbstractButton::toggled, button, [button, choose](bool checked) {
            // The button that loses its check is toggled too, and that is no choice.
            if (checked)
                choose(button);
        });
        QObject::connect(button, &QAbstractButton::clicked, button, [button, choose, checkedWhenPressed] {
            if (*checkedWhenPressed)
                choose(button);
            *checkedWhenPressed = false;
        });
    }
}

} // namespace pendrava
