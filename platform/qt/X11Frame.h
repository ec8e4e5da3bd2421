#pragma once
// The frame that a reparenting X11 window manager puts around a window, read afresh from the X server.
// Qt keeps the frame it read when the window was last configured; a compositor that resizes its frame
// after the window (weston's XWayland) leaves that reading behind, and the window would be stored
// larger than it shows.
#include <QMargins>

#include <optional>

class QWindow;

namespace pendrava {

// The frame around the window: the offset of the window inside the window manager's frame window, and
// the rest of that frame window's size. Empty where the platform is not X11 or the window has no frame
// (not yet reparented, or no window manager).
std::optional<QMargins> X11FrameMargins(const QWindow& window);

} // namespace pendrava
