#pragma once
// The application object: its title, its desktop entry and icon, and the guard that turns an error
// escaping an event handler into an error box instead of letting it cross Qt's event loop.
#include <QApplication>

#include <exception>
#include <optional>
#include <string>
#include <utility>

namespace pendrava {

// The application title, as the window caption and the boxes use it.
std::string ApplicationTitle();
void SetApplicationTitle(const std::string& title);

// Shows an error's message in the application's error box (caption: the application title).
void ShowException(const std::string& message);

// Runs a handler and hands back the message of an error that left it, to be shown later by
// ShowException; nothing where the handler ended normally.
template <typename Handler>
std::optional<std::string> FailureOf(Handler&& handler)
{
    try {
        handler();
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return std::string();
    }
    return std::nullopt;
}

// Runs a handler; an error that leaves it is shown by ShowException and the program goes on.
template <typename Handler>
void RunGuarded(Handler&& handler)
{
    if (const std::optional<std::string> failure = FailureOf(std::forward<Handler>(handler)))
        ShowException(*failure);
}

class GuardedApplication : public QApplication {
public:
    // Names the desktop entry and sets the window icon as well.
    GuardedApplication(int& argc, char** argv);
    // Delivers the event; an exception thrown by a handler is shown by ShowException, and the
    // program goes on.
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace pendrava
