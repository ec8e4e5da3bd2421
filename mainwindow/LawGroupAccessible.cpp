/*
 * Inserts a node for a button group, which is no widget, between the window and its law buttons in
 * the accessible tree. Whatever needs a widget (window, parent, position) is taken from the
 * buttons. The group is held by a QPointer, so once it is deleted the node turns invalid and
 * answers with null, -1 or empty values.
 */
#include "mainwindow/LawGroupAccessible.h"

#include "mainwindow/AccessibleTree.h"
#include "mainwindow/Controls.h"
#include "mainwindow/LanguageTexts.h"
#include "mainwindow/LawButtonAccessible.h"

#include <QAbstractButton>

#include <algorithm>

namespace pendrava {

bool LawGroupAccessible::Describes(QObject* object)
{
    auto* group = qobject_cast<QButtonGroup*>(object);
    if (!group)
        return false;
    const QList<QAbstractButton*> buttons = group->buttons();
    // all_of is true for an empty list, hence the separate test: a group without buttons has no
    // window to hang from.
    return !buttons.isEmpty() &&
           std::ranges::all_of(buttons, [](QAbstractButton* button) { return dynamic_cast<SpeedButton*>(button); });
}

LawGroupAccessible::LawGroupAccessible(QObject* object)
    : QAccessibleObject(object), group_(static_cast<QButtonGroup*>(object))
{
}

QWidget* LawGroupAccessible::Window() const
{
    // The first button speaks for all: the buttons of a group are taken to share one window.
    return group_ && !group_->buttons().isEmpty() ? group_->buttons().first()->window() : nullptr;
}

bool LawGroupAccessible::isValid() const { return group_ && Window(); }

QWindow* LawGroupAccessible::window() const
{
    QWidget* window = Window();
    return window ? window->windowHandle() : nullptr;
}

QAccessibleInterface* LawGroupAccessible::parent() const
{
    QWidget* window = Window();
    return window ? Interface(window) : nullptr;
}

int LawGroupAccessible::childCount() const { return group_ ? static_cast<int>(group_->buttons().size()) : 0; }

QAccessibleInterface* LawGroupAccessible::child(int index) const
{
    if (!group_ || index < 0 || index >= group_->buttons().size())
        return nullptr;
    return Interface(group_->buttons().at(index));
}

int LawGroupAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    if (!group_ || !child)
        return -1;
    return static_cast<int>(group_->buttons().indexOf(qobject_cast<QAbstractButton*>(child->object())));
}

QString LawGroupAccessible::text(QAccessible::Text t) const
{
    if (t != QAccessible::Name || !isValid())
        return {};
    // Named after the laws its buttons show: the friction laws, or else the spring laws.
    const QList<QAbstractButton*> buttons = group_->buttons();
    // One friction caption decides; buttons whose captions match no law make it the spring group.
    const bool friction = std::ranges::any_of(buttons, [](QAbstractButton* button) {
        const ForceLaw* law = LawOnButton(*button);
        return law && IsFrictionLaw(*law);
    });
    const AccessibleTexts& texts = AccessibleTextsFor(Language);
    return QString::fromUtf8(friction ? texts.FrictionGroup : texts.SpringGroup);
}

QAccessible::Role LawGroupAccessible::role() const { return QAccessible::Grouping; }

QAccessible::State LawGroupAccessible::state() const { return {}; }

QRect LawGroupAccessible::rect() const
{
    QRect bounds;
    // The union starts from a null rectangle, which adds nothing: buttons of 80 x 24 at (10, 20)
    // and (10, 50) give 80 x 54 at (10, 20).
    if (group_)
        for (QAbstractButton* button : group_->buttons())
            bounds |= QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
    return bounds;
}

} // namespace pendrava
