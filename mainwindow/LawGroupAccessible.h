#pragma once
// A law group's node in the accessible tree: a grouping in the window, named after its laws (the
// friction law or the spring law), whose children are its three radio buttons.
#include <QAccessibleObject>
#include <QButtonGroup>
#include <QPointer>

namespace pendrava {

class LawGroupAccessible : public QAccessibleObject {
public:
    // Whether object is a law group: a button group of SpeedButtons.
    static bool Describes(QObject* object);
    // object: a QButtonGroup.
    explicit LawGroupAccessible(QObject* object);

    bool isValid() const override;
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QString text(QAccessible::Text t) const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QRect rect() const override;

private:
    // The window that holds the group's buttons; none while it has none.
    QWidget* Window() const;

    QPointer<QButtonGroup> group_;
};

} // namespace pendrava
