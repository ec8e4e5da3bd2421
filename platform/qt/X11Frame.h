#pragma once
// The frame that a reparenting X11 window manager puts around a window, read afresh from the X server.
// Qt keeps the frame it read when the window was last configured; a compositor that resizes its frame
// after the window (weston's XWayland) leaves that reading behind, and the window would be stored
// larger than it shows; one that places windows itself (weston's XWayland again) may leave Qt's idea of
// the window's place behind as well.
#include <QMargins>
#include <QPoint>

#include <optional>

class QWindow;

namespace pendrava {

struct X11Frame {
    // The offset of the window inside the window manager's frame window, and the rest of its size.
    QMargins margins;
    // The frame window's top-left corner on the screen.
    QPoint topLeft;
};

// The frame around the window. Empty where the platform is not X11 or the window has no frame (not yet
// reparented, or no window manager).
std::optional<X11Frame> ReadX11Frame(const QWindow& window);

} // namespace pendrava
