#pragma once
// The arithmetic of the window's placement where window systems differ: whether the window is told
// where it stands, where a centred window stands, and the client size that gives a stored outer size.
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

namespace pendrava {

// Whether the window system (as QGuiApplication::platformName names it) tells a window where it
// stands. A Wayland client is never told: its compositor places it.
bool WindowSystemReportsPosition(const QString& platformName);

// Whether a window manager of the platform may name the window's frame only some time after the
// window is shown (X11: a compositor that draws frames and shadows reparents the window late).
bool FrameMayComeLate(const QString& platformName);

// The top-left corner of a window of the given outer size centred in the available area (the
// desktop's work area); never left of or above the area.
QPoint CentredPosition(const QRect& available, const QSize& outer);

// The client size for a stored outer size and the frame around the client; never negative.
QSize ClientSizeFor(const QSize& outer, const QMargins& frame);

} // namespace pendrava
