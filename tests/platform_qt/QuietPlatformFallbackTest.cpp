// While the application object is made, Qt's notice of a missing platform plugin is held back; every
// other message passes, and a fatal message brings the held notice out first.
#include "platform/qt/QuietPlatformFallback.h"

#include <QLoggingCategory>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pendrava {
namespace {

// Global because a Qt message handler is a plain function pointer and cannot capture a local list.
std::vector<std::string> seen;

void Record(QtMsgType, const QMessageLogContext&, const QString& message) { seen.push_back(message.toStdString()); }

Q_LOGGING_CATEGORY(platformPlugins, "qt.qpa.plugin")
Q_LOGGING_CATEGORY(otherCategory, "qt.qpa.xcb")

TEST(QuietPlatformFallback, HoldsBackOnlyTheMissingPluginNoticeAndOnlyWhileItLasts)
{
    seen.clear();
    // Record has to be in place before the quiet object is made, so that the messages it lets
    // through arrive here.
    const QtMessageHandler before = qInstallMessageHandler(Record);
    {
        QuietPlatformFallback quiet;
        // The one message of the five that must not arrive; it is missing from the expected list
        // even after End().
        qCWarning(platformPlugins, "Could not find the Qt platform plugin \"wayland\" in \"\"");
        qCWarning(otherCategory, "Could not find the Qt platform plugin \"wayland\" in \"\"");
        qCWarning(platformPlugins, "Could not load the Qt platform plugin \"xcb\" in \"\" even though it was found.");
        qWarning("an ordinary warning");
        // Ends the quiet before its scope does, so the next notice passes although its category
        // and wording match. The destructor then runs on an object already ended.
        quiet.End();
        qCWarning(platformPlugins, "Could not find the Qt platform plugin \"eglfs\" in \"\"");
    }
    qInstallMessageHandler(before);
    // Compared as a whole list, so the order of the messages and any duplicate count too.
    const std::vector<std::string> expected = {
        "Could not find the Qt platform plugin \"wayland\" in \"\"", // another category
        "Could not load the Qt platform plugin \"xcb\" in \"\" even though it was found.", "an ordinary warning",
        "Could not find the Qt platform plugin \"eglfs\" in \"\"", // after the quiet
    };
    EXPECT_EQ(seen, expected);
}

TEST(QuietPlatformFallback, TheNoticeIsOnlyQtsWordOnAMissingPlatformPlugin)
{
    // Category and wording must both fit: the third row has the right category but another
    // message, the last two the right message under another category or a null one.
    const struct {
        const char* category;
        const char* message;
        bool notice;
    } rows[] = {
        {"qt.qpa.plugin", "Could not find the Qt platform plugin \"wayland\" in \"\"", true},
        {"qt.qpa.plugin", "Could not find the Qt platform plugin \"xcb\" in \"/opt/plugins\"", true},
        {"qt.qpa.plugin", "Could not load the Qt platform plugin \"xcb\" in \"\" even though it was found.", false},
        {"default", "Could not find the Qt platform plugin \"wayland\" in \"\"", false},
        {nullptr, "Could not find the Qt platform plugin \"wayland\" in \"\"", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.message);
        EXPECT_EQ(IsMissingPlatformPluginNotice(row.category, QString::fromUtf8(row.message)), row.notice);
    }
}

} // namespace
} // namespace pendrava
