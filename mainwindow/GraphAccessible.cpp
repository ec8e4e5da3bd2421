/*
 * Presents the graph to assistive technology as a graphic whose value can also be read as text;
 * value, length and range are fetched anew from the image's callback on each call, so they may
 * change in between.
 */
#include "mainwindow/GraphAccessible.h"

#include "mainwindow/AccessibleTree.h"
#include "mainwindow/Controls.h"

#include <algorithm>

namespace pendrava {

bool GraphAccessible::Describes(QObject* object) { return dynamic_cast<GraphImage*>(object) != nullptr; }

// The cast is unchecked, so the object must be one that Describes accepts.
GraphAccessible::GraphAccessible(QObject* object)
    : QAccessibleWidget(static_cast<GraphImage*>(object), QAccessible::Graphic)
{
}

void* GraphAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The pointer leaves as void*, so it must first be converted to the text base, or the caller
    // would use the wrong subobject.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessibleInterface* GraphAccessible::parent() const
{
    QAccessibleInterface* window = WindowInterfaceOf(widget());
    return window ? window : QAccessibleWidget::parent();
}

QString GraphAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return Readout();
    return QAccessibleWidget::text(t);
}

QString GraphAccessible::Readout() const
{
    const auto* image = static_cast<const GraphImage*>(widget());
    return image->AccessibleValue ? image->AccessibleValue() : QString();
}

QString GraphAccessible::text(int startOffset, int endOffset) const
{
    const QString readout = Readout();
    const auto size = static_cast<int>(readout.size());
    const int start = std::clamp(startOffset, 0, size);
    // A negative end means the end of the text: of 10 characters, (4, -1) gives the last six and
    // (7, 3) gives none.
    const int end = endOffset < 0 ? size : std::clamp(endOffset, start, size);
    return readout.mid(start, end - start);
}

int GraphAccessible::characterCount() const { return static_cast<int>(Readout().size()); }

QString GraphAccessible::attributes(int, int* startOffset, int* endOffset) const
{
    // One run of text without attributes of its own.
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
}

} // namespace pendrava
