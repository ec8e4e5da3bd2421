#pragma once
// A law button's node in the accessible tree: a radio button of its law group, named by its law's
// formula. Pressing or toggling it checks it, as a click does.
#include <QAbstractButton>
#include <QAccessibleWidget>

namespace pendrava {

struct ForceLaw;

// The law whose caption the button shows, none for another caption.
const ForceLaw* LawOnButton(const QAbstractButton& button);
bool IsFrictionLaw(const ForceLaw& law);

class LawButtonAccessible : public QAccessibleWidget {
public:
    // Whether object is a law button: a SpeedButton in a button group (the restore button is in none).
    static bool Describes(QObject* object);
    // object: a SpeedButton.
    explicit LawButtonAccessible(QObject* object);

    QAccessibleInterface* parent() const override;
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& action) override;
    QStringList keyBindingsForAction(const QString& action) const override;

private:
    QAbstractButton* Button() const { return static_cast<QAbstractButton*>(widget()); }
};

} // namespace pendrava
