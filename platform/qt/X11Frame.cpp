/*
 * Measures a window's frame by asking the X server, waiting for each reply. It climbs from the
 * client window to the ancestor just below the root, then derives the four margins from both sizes
 * and the client's offset in that ancestor. A failed request gives an empty result rather than a
 * partial one.
 */
#include "platform/qt/X11Frame.h"

#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace pendrava {

namespace {

// xcb hands each reply to the caller, who must release it with free().
template <typename Reply>
using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply>
ReplyPointer<Reply> Owned(Reply* reply)
{
    return ReplyPointer<Reply>(reply, &std::free);
}

} // namespace

std::optional<X11Frame> ReadX11Frame(const QWindow& window)
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    // The handle is tested before winId(), which would create the native window if there were
    // none.
    if (!x11 || !x11->connection() || !window.handle())
        return std::nullopt;
    xcb_connection_t* connection = x11->connection();
    const auto client = static_cast<xcb_window_t>(window.winId());

    // The frame window is the ancestor of the window that is a child of the root.
    xcb_window_t frame = client;
    for (int depth = 0; depth < 16; ++depth) {
        const auto tree = Owned(xcb_query_tree_reply(connection, xcb_query_tree(connection, frame), nullptr));
        if (!tree)
            return std::nullopt;
        if (tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE)
            break;
        frame = tree->parent;
    }
    if (frame == client)
        return std::nullopt;

    const auto offset = Owned(xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, client, frame, 0, 0), nullptr));
    const auto outer = Owned(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, frame), nullptr));
    const auto inner = Owned(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, client), nullptr));
    if (!offset || !outer || !inner)
        return std::nullopt;
    // X measures the offset and width inside the border, so each side adds the border once. With
    // width 810, border 1, client 800 and offset 4, left is 5 and right is 7: together 12, which
    // is 812 - 800.
    const int left = offset->dst_x + outer->border_width;
    const int top = offset->dst_y + outer->border_width;
    const int right = outer->width + outer->border_width - inner->width - offset->dst_x;
    const int bottom = outer->height + outer->border_width - inner->height - offset->dst_y;
    // The frame window is a child of the root: its place is on the screen.
    return X11Frame{QMargins(left, top, right, bottom), QPoint(outer->x, outer->y)};
}

} // namespace pendrava
