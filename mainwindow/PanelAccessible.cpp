/*
 * Serves the measurements panel to the accessible tree with one node for the panel and one for
 * each of its nine entries. The panel's list of children is worked out anew on each call, so a
 * count or an index holds only until an entry is shown or hidden. The links run both ways: the
 * panel reaches its entries through PanelEntries, and an entry's node finds the panel by climbing
 * the widget's ancestors once, when it is built.
 */
#include "mainwindow/PanelAccessible.h"

#include "mainwindow/AccessibleTree.h"
#include "mainwindow/MeasurementsPanel.h"

#include <QAbstractButton>

#include <algorithm>
#include <array>

namespace pendrava {

namespace {

// The panel an entry is in: its nearest ancestor that is a measurements panel.
MeasurementsPanel* PanelOf(QWidget* widget)
{
    // The climb starts at the parent, so a panel is not taken for its own entry, and goes on past
    // a frame in between; a null widget gives null.
    for (QWidget* above = widget ? widget->parentWidget() : nullptr; above; above = above->parentWidget())
        if (auto* panel = qobject_cast<MeasurementsPanel*>(above))
            return panel;
    return nullptr;
}

// Every entry of the panel, shown or not, in reading order: T, Λ, ζ, each measured then exact, the
// accuracy, the warning and its button.
std::vector<QWidget*> AllEntries(MeasurementsPanel& panel)
{
    const std::array<QLabel*, 6> values = panel.ValueLabels(); // T, Λ, ζ measured, then exact
    std::vector<QWidget*> entries;
    // Row 1, for instance, adds values[1] and then values[4]; the six go in as 0, 3, 1, 4, 2, 5.
    for (std::size_t row = 0; row < 3; ++row)
        for (QWidget* value : {static_cast<QWidget*>(values[row]), static_cast<QWidget*>(values[row + 3])})
            entries.push_back(value);
    entries.insert(entries.end(), {&panel.AccuracyLabel(), &panel.WarningLabel(), &panel.UseStepButton()});
    return entries;
}

bool IsButton(QWidget* entry) { return qobject_cast<QAbstractButton*>(entry) != nullptr; }

} // namespace

std::vector<QWidget*> PanelEntries(MeasurementsPanel& panel)
{
    std::vector<QWidget*> entries = AllEntries(panel);
    // isVisibleTo asks whether the entry would show if the panel did, so hiding the whole window
    // leaves the list as it is.
    std::erase_if(entries, [&panel](QWidget* entry) { return !entry->isVisibleTo(&panel); });
    return entries;
}

// ---- the panel ----------------------------------------------------------------------------------

bool PanelAccessible::Describes(QObject* object) { return qobject_cast<MeasurementsPanel*>(object) != nullptr; }

// The casts are unchecked: object must have passed Describes.
PanelAccessible::PanelAccessible(QObject* object)
    : QAccessibleWidget(static_cast<MeasurementsPanel*>(object), QAccessible::Grouping),
      panel_(static_cast<MeasurementsPanel*>(object))
{
}

QAccessibleInterface* PanelAccessible::parent() const
{
    QAccessibleInterface* window = WindowInterfaceOf(widget());
    return window ? window : QAccessibleWidget::parent();
}

int PanelAccessible::childCount() const { return panel_ ? static_cast<int>(PanelEntries(*panel_).size()) : 0; }

QAccessibleInterface* PanelAccessible::child(int index) const
{
    return panel_ ? ChildAt(PanelEntries(*panel_), index) : nullptr;
}

int PanelAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    return panel_ ? IndexOfChild(PanelEntries(*panel_), child) : -1;
}

// ---- its entries --------------------------------------------------------------------------------

bool PanelEntryAccessible::Describes(QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    MeasurementsPanel* panel = PanelOf(widget);
    if (!panel)
        return false;
    // Hidden entries are searched too, so the warning is recognised even before it shows; a symbol
    // or column head lies in the panel but is not in this list.
    const std::vector<QWidget*> entries = AllEntries(*panel);
    return std::find(entries.begin(), entries.end(), widget) != entries.end();
}

PanelEntryAccessible::PanelEntryAccessible(QObject* object)
    : QAccessibleWidget(static_cast<QWidget*>(object),
                        IsButton(static_cast<QWidget*>(object)) ? QAccessible::PushButton : QAccessible::StaticText),
      panel_(PanelOf(static_cast<QWidget*>(object)))
{
    if (role() == QAccessible::PushButton)
        addControllingSignal(QStringLiteral("clicked(bool)"));
}

QAccessibleInterface* PanelEntryAccessible::parent() const
{
    // The panel is the parent even where a frame lies between, to match the panel's own child
    // list.
    return panel_ ? Interface(panel_) : QAccessibleWidget::parent();
}

QStringList PanelEntryAccessible::actionNames() const
{
    if (role() == QAccessible::PushButton)
        return {pressAction(), setFocusAction()};
    return QAccessibleWidget::actionNames();
}

void PanelEntryAccessible::doAction(const QString& action)
{
    auto* button = qobject_cast<QAbstractButton*>(widget());
    if (button && action == pressAction()) {
        // A press on a disabled button ends here and does not reach the base class.
        if (button->isEnabled())
            button->click();
        return;
    }
    QAccessibleWidget::doAction(action);
}

QStringList PanelEntryAccessible::keyBindingsForAction(const QString& action) const
{
    if (role() == QAccessible::PushButton && action == pressAction())
        return {QStringLiteral("Space")};
    return QAccessibleWidget::keyBindingsForAction(action);
}

} // namespace pendrava
