/*
 * Stateless arithmetic and name checks: the results depend on the arguments alone, so no window is
 * needed to call them.
 */
#include "mainwindow/Placement.h"

#include <algorithm>

namespace pendrava {

bool WindowSystemReportsPosition(const QString& platformName)
{
    return !platformName.startsWith(QLatin1String("wayland"));
}

bool FrameMayComeLate(const QString& platformName) { return platformName == QLatin1String("xcb"); }

QPoint CentredPosition(const QRect& available, const QSize& outer)
{
    // Integer halvings truncate toward zero.
    const int left = available.left() + (available.width() - outer.width()) / 2;
    const int top = available.top() + (available.height() - outer.height()) / 2;
    // A window larger than the area overhangs right and below only: 1000 wide in 800 from 0 gives
    // -100, raised to 0.
    return {std::max(left, available.left()), std::max(top, available.top())};
}

QSize ClientSizeFor(const QSize& outer, const QMargins& frame)
{
    return {std::max(outer.width() - frame.left() - frame.right(), 0),
            std::max(outer.height() - frame.top() - frame.bottom(), 0)};
}

} // namespace pendrava
