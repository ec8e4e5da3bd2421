#include "platform/qt/Application.h"

#include "platform/MessageBox.h"

#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <exception>

namespace pendrava {

namespace {
std::string& title()
{
    static std::string applicationTitle;
    return applicationTitle;
}
} // namespace

// The title stays ours and is not handed to Qt as the application's display name: on X11 Qt appends
// that name to the caption of every other window, message boxes included.
std::string ApplicationTitle() { return title(); }
void SetApplicationTitle(const std::string& newTitle) { title() = newTitle; }

void ShowException(const std::string& message) { MessageBox(message, ApplicationTitle(), MB_ICONERROR); }

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    // The desktop entry the windows belong to, so that a task bar groups them with the menu entry, and
    // the icon they show, from the program's resources in the sizes that window managers ask for.
    setDesktopFileName(QStringLiteral(PENDRAVA_APP_ID));
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128}) {
        // Raw RGBA pixels, so that no image-format plugin is loaded for them at start.
        QFile file(QStringLiteral(":/icons/pendrava-%1.rgba").arg(size));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray pixels = file.readAll();
        if (pixels.size() != qsizetype(size) * size * 4)
            continue;
        const QImage image(reinterpret_cast<const uchar*>(pixels.constData()), size, size, size * 4,
                           QImage::Format_RGBA8888);
        icon.addPixmap(QPixmap::fromImage(image.copy()));
    }
    setWindowIcon(icon);
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    // An exception must not unwind through Qt's event loop; the failed handler ends here, the loop goes
    // on. A handler that failed took the event: no one else is to act on it a second time.
    bool handled = true;
    RunGuarded([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

} // namespace pendrava
