#pragma once
// SetCursors while the window has installed no handler: it processes pending events, nothing else.
// Registered during static initialisation by graph/qt (with the QPainter canvas, which every Qt
// drawing uses), and callable again to restore it.

namespace pendrava {

void InstallDefaultCursorHandler();

} // namespace pendrava
