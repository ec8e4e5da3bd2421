#include "mainwindow/GraphAccessible.h"

#include "mainwindow/AccessibleTree.h"
#include "mainwindow/Controls.h"

namespace pendrava {

bool GraphAccessible::Describes(QObject* object) { return dynamic_cast<GraphImage*>(object) != nullptr; }

GraphAccessible::GraphAccessible(QObject* object)
    : QAccessibleWidget(static_cast<GraphImage*>(object), QAccessible::Graphic)
{
}

QAccessibleInterface* GraphAccessible::parent() const
{
    QAccessibleInterface* window = WindowInterfaceOf(widget());
    return window ? window : QAccessibleWidget::parent();
}

QString GraphAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value) {
        const auto* image = static_cast<const GraphImage*>(widget());
        if (image->AccessibleValue)
            return image->AccessibleValue();
    }
    return QAccessibleWidget::text(t);
}

} // namespace pendrava
