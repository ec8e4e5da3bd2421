#include "platform/MessageBox.h"

#include <utility>

namespace pendrava {

namespace {
MessageBoxHandler& installedHandler()
{
    static MessageBoxHandler handler;
    return handler;
}

// The text of the box being shown with a reading of its own, and that reading.
struct Reading {
    const std::string* text = nullptr;
    const std::string* readAloud = nullptr;
};

Reading& currentReading()
{
    static Reading reading;
    return reading;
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

int MessageBox(const std::string& text, const std::string& caption, unsigned flags, const std::string& readAloud)
{
    // Kept while the box is up; a box shown from within it has its own, and this one's comes back after.
    struct Scope {
        Reading previous;
        Scope(const std::string& text, const std::string& readAloud)
            : previous(std::exchange(currentReading(), Reading{&text, &readAloud}))
        {
        }
        ~Scope() { currentReading() = previous; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    } scope(text, readAloud);
    return MessageBox(text, caption, flags);
}

std::string MessageReadAloud(const std::string& text)
{
    const Reading& reading = currentReading();
    return reading.text && *reading.text == text ? *reading.readAloud : text;
}

} // namespace pendrava
