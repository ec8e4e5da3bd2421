/*
 * Routes Qt's messages through a process-wide handler that sets aside notices of a missing
 * platform plugin and passes the rest on. That handler is a plain function, so the held list and
 * the previous handler are shared by the whole file, and only one object at a time can use them. A
 * fatal message releases the list first; End() drops it.
 */
#include "platform/qt/QuietPlatformFallback.h"

#include <QString>
#include <QStringList>

#include <cstring>

namespace pendrava {

namespace {

QtMessageHandler previousHandler = nullptr;

struct HeldNotice {
    QtMsgType type;
    QString message;
};

QList<HeldNotice>& Held()
{
    static QList<HeldNotice> held;
    return held;
}

void Forward(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (previousHandler)
        previousHandler(type, context, message);
}

void HoldMissingPluginNotices(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtFatalMsg && IsMissingPlatformPluginNotice(context.category, message)) {
        Held().append({type, message});
        return;
    }
    if (type == QtFatalMsg) {
        // No plugin started: what was tried and missed belongs before the fatal message.
        const QMessageLogContext plain;
        // The category was not kept with the notice, so it goes out with an empty context.
        for (const HeldNotice& notice : Held())
            Forward(notice.type, plain, notice.message);
        Held().clear();
    }
    Forward(type, context, message);
}

} // namespace

bool IsMissingPlatformPluginNotice(const char* category, const QString& message)
{
    return category && std::strcmp(category, "qt.qpa.plugin") == 0 &&
           message.startsWith(QLatin1String("Could not find the Qt platform plugin"));
}

QuietPlatformFallback::QuietPlatformFallback()
{
    previous_ = qInstallMessageHandler(HoldMissingPluginNotices);
    previousHandler = previous_; // Qt's default handler where none was installed

    active_ = true;
}

QuietPlatformFallback::~QuietPlatformFallback() { End(); }

void QuietPlatformFallback::End()
{
    // The destructor after an explicit End() must not put previous_ back over a handler installed
    // since.
    if (!active_)
        return;
    active_ = false;
    qInstallMessageHandler(previous_);
    previousHandler = nullptr;
    Held().clear();
}

} // namespace pendrava
