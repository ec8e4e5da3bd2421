#pragma once
// The cursor shape while the graph is drawn. The window installs a handler that puts the shape on its
// controls and the screen and then processes pending events; graph/ itself knows no window.
#include <cstdint>
#include <functional>

namespace pendrava {

enum TCursor : std::int16_t {
    crDefault = 0,
    crHourGlass = -11,
};

using CursorHandler = std::function<void(TCursor)>;

// Installs the window's handler and returns the previous one; an empty handler falls back to the default.
CursorHandler SetCursorHandler(CursorHandler handler);

// The handler used while none is installed. graph/qt registers one that only processes pending events.
void SetDefaultCursorHandler(CursorHandler handler);

// Shows the shape and processes pending events, through the installed handler or else the default.
// Other handlers of the window may run inside.
void SetCursors(TCursor shape);

} // namespace pendrava
