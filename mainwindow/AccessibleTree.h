#pragma once
// What the window's accessible interfaces share: the kind of interface each recognises its control
// by, and the walk between a node and the nodes above and below it.
#include <QAccessible>
#include <QAccessibleInterface>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace pendrava {

inline QAccessibleInterface* Interface(QObject* object) { return QAccessible::queryAccessibleInterface(object); }

// The node of the window that holds widget: the interfaces below name it as their parent where Qt's
// would name a frame or a panel that is only a border. A widget that is a window itself keeps Qt's
// parent.
inline QAccessibleInterface* WindowInterfaceOf(QWidget* widget)
{
    QWidget* window = widget ? widget->window() : nullptr;
    return window && window != widget ? Interface(window) : nullptr;
}

// A node's children from the list of their objects, in reading order.
template <class Object>
QAccessibleInterface* ChildAt(const std::vector<Object*>& children, int index)
{
    return index >= 0 && index < static_cast<int>(children.size()) ? Interface(children[index]) : nullptr;
}

template <class Object>
int IndexOfChild(const std::vector<Object*>& children, const QAccessibleInterface* child)
{
    if (!child)
        return -1;
    const auto found = std::find(children.begin(), children.end(), child->object());
    return found == children.end() ? -1 : static_cast<int>(found - children.begin());
}

} // namespace pendrava
