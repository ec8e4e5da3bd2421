#pragma once
// The measurements panel's nodes in the accessible tree: the panel, a named grouping in the window,
// and its entries, which a listener hears in reading order: each value (its name carries the
// quantity, the column and the number), the accuracy, and the warning with its button while they
// show. The symbols and the column heads are left out: each value's name says them.
#include <QAccessibleWidget>
#include <QPointer>

#include <vector>

namespace pendrava {

class MeasurementsPanel;

// The entries of the panel that show, in reading order.
std::vector<QWidget*> PanelEntries(MeasurementsPanel& panel);

class PanelAccessible : public QAccessibleWidget {
public:
    // Whether object is a measurements panel.
    static bool Describes(QObject* object);
    // object: a MeasurementsPanel.
    explicit PanelAccessible(QObject* object);

    QAccessibleInterface* parent() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

private:
    QPointer<MeasurementsPanel> panel_;
};

// An entry of the panel: a text, or the button that takes the suggested step, directly in the panel
// (the warning's frame is only a border).
class PanelEntryAccessible : public QAccessibleWidget {
public:
    // Whether object is one of the panel's entries (a value, the accuracy, the warning or its button),
    // shown or not.
    static bool Describes(QObject* object);
    // object: an entry of a measurements panel.
    explicit PanelEntryAccessible(QObject* object);

    QAccessibleInterface* parent() const override;
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QStringList actionNames() const override;
    void doAction(const QString& action) override;
    QStringList keyBindingsForAction(const QString& action) const override;

private:
    QPointer<MeasurementsPanel> panel_;
};

} // namespace pendrava
