#pragma once
// Quiet while Qt picks its window-system plugin. In a Wayland session Qt tries its Wayland plugin first
// and, where that is not installed, says so on the terminal before it falls back to X11 (XWayland),
// which serves the program well. While the application object is being made, that notice is held
// back; should no plugin start at all, it is shown after all, before Qt's own fatal message.
#include <QtGlobal>

namespace pendrava {

class QuietPlatformFallback {
public:
    QuietPlatformFallback();
    ~QuietPlatformFallback();
    QuietPlatformFallback(const QuietPlatformFallback&) = delete;
    QuietPlatformFallback& operator=(const QuietPlatformFallback&) = delete;

    // Ends the quiet: later messages take their usual way. The destructor does it too.
    void End();

private:
    QtMessageHandler previous_ = nullptr;
    bool active_ = false;
};

// Whether a message is Qt's notice that a platform plugin it tried is missing.
bool IsMissingPlatformPluginNotice(const char* category, const QString& message);

} // namespace pendrava
