/*
 * Presents each law button to assistive technology as a radio button inside its group. The
 * button's caption is the key: it is looked up in the two law tables, and the entry found gives
 * the spoken name and, by its address, the kind of law. State and actions go through to the live
 * button, so no copy is stored here that could go stale.
 */
#include "mainwindow/LawButtonAccessible.h"

#include "mainwindow/AccessibleTree.h"
#include "mainwindow/Controls.h"
#include "simulation/ForceLaws.h"

#include <QButtonGroup>

namespace pendrava {

const ForceLaw* LawOnButton(const QAbstractButton& button)
{
    const QString caption = button.text();
    for (const auto* laws : {&FrictionLaws, &SpringLaws})
        for (const ForceLaw& law : *laws)
            if (caption == QString::fromUtf8(law.caption))
                return &law;
    return nullptr;
}

bool IsFrictionLaw(const ForceLaw& law)
{
    // Tests the address, not the content: only a reference into the FrictionLaws table itself
    // counts, as LawOnButton returns it; a copy of a law gives false.
    return &law >= FrictionLaws.data() && &law < FrictionLaws.data() + FrictionLaws.size();
}

bool LawButtonAccessible::Describes(QObject* object)
{
    const auto* button = dynamic_cast<SpeedButton*>(object);
    return button && button->group();
}

LawButtonAccessible::LawButtonAccessible(QObject* object)
    : QAccessibleWidget(static_cast<SpeedButton*>(object), QAccessible::RadioButton)
{
}

QAccessibleInterface* LawButtonAccessible::parent() const
{
    QButtonGroup* group = Button()->group();
    // A button group is no widget, so the default parent would skip it. This has to mirror
    // LawGroupAccessible::child.
    return group ? Interface(group) : QAccessibleWidget::parent();
}

QString LawButtonAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name) {
        // "F = k·v ²" is drawn with a gap before the power; it is read as one formula.
        const ForceLaw* law = LawOnButton(*Button());
        return law ? QString::fromUtf8(law->formula) : Button()->text();
    }
    return QAccessibleWidget::text(t);
}

QAccessible::State LawButtonAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.checkable = true;
    state.focusable = true; // the arrow keys reach every button of the group
    state.checked = Button()->isChecked();
    return state;
}

QStringList LawButtonAccessible::actionNames() const { return {pressAction(), toggleAction(), setFocusAction()}; }

void LawButtonAccessible::doAction(const QString& action)
{
    if (!Button()->isEnabled())
        return;
    // click() also emits clicked(), whereas toggle() only reports the changed state.
    if (action == pressAction())
        Button()->click();
    else if (action == toggleAction())
        Button()->toggle();
    else if (action == setFocusAction())
        Button()->setFocus(Qt::OtherFocusReason); // every button of the group, not only its tab stop
    else
        QAccessibleWidget::doAction(action);
}

QStringList LawButtonAccessible::keyBindingsForAction(const QString& action) const
{
    if (action == pressAction() || action == toggleAction())
        return {QStringLiteral("Space")};
    return QAccessibleWidget::keyBindingsForAction(action);
}

} // namespace pendrava
