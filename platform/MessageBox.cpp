/*
 * One process-wide handler, swapped by SetMessageBoxHandler, answers the MessageBox calls.
 */
#include "platform/MessageBox.h"

#include <utility>

namespace pendrava {

namespace {
MessageBoxHandler& installedHandler()
{
    // Constructed empty on first use, so static initialisers elsewhere may already install a
    // handler.
    static MessageBoxHandler handler;
    return handler;
}
} // namespace

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler)
{
    return std::exchange(installedHandler(), std::move(handler));
}

int MessageBox(const std::string& text, const std::string& caption, unsigned flags)
{
    auto& handler = installedHandler();
    return handler ? handler(text, caption, flags) : 0;
}

} // namespace pendrava
