#include "graph/Cursors.h"

#include <utility>

namespace pendrava {

namespace {
// Function-local statics: graph/qt registers its default during static initialisation.
CursorHandler& InstalledHandler()
{
    static CursorHandler handler;
    return handler;
}

CursorHandler& DefaultHandler()
{
    static CursorHandler handler;
    return handler;
}
} // namespace

CursorHandler SetCursorHandler(CursorHandler handler) { return std::exchange(InstalledHandler(), std::move(handler)); }

void SetDefaultCursorHandler(CursorHandler handler) { DefaultHandler() = std::move(handler); }

void SetCursors(TCursor shape)
{
    // A copy: the events processed inside may install another handler.
    const CursorHandler handler = InstalledHandler() ? InstalledHandler() : DefaultHandler();
    if (handler)
        handler(shape);
}

} // namespace pendrava
