// The program entry: the locale gate, then the one window and the message loop, which returns 0 in every
// case; or, with options, the command line and its exit code.
#include "app/CommandLine.h"
#include "app/LocaleGate.h"
#include "mainwindow/FormMain.h"
#include "platform/Locale.h"
#include "platform/qt/Application.h"
#include "platform/qt/QtMessageBox.h"
#include "platform/qt/QuietPlatformFallback.h"
#include "platform/qt/RealSound.h"
#include "platform/qt/SystemLocale.h"
#include "platform/qt/TerminationSignals.h"

#include <memory>

int main(int argc, char** argv)
{
    using namespace pendrava;

    // Options of the program's own: the command line, without a window (and before any application
    // object exists). Without them, or with only the toolkit's, the window.
    if (!OpensTheWindow(argc, argv))
        return RunCommandLine(argc, argv);

    // Qt needs its application object before any box can show, so it comes first; the gate still
    // runs before any window exists.
    QuietPlatformFallback quiet; // a Wayland session without Qt's Wayland plugin starts on X11 silently
    GuardedApplication application(argc, argv);
    quiet.End();
    InstallQtMessageBox();
    RealSoundSink sound;
    SetSoundSink(&sound);
    DecimalSeparator = SystemDecimalSeparator();

    std::unique_ptr<TFormMain> window;
    try {
        if (LocaleGate()) {
            QCoreApplication::processEvents();
            return 0;
        }
        SetApplicationTitle("Pendrava");
        // Ended by a signal, the program closes its window as the close button does; a signal that
        // comes while the window is being made is acted on once it is complete.
        TerminationSignals termination([] { QApplication::closeAllWindows(); });
        window.reset(CreateFormMain());
        termination.Listen();
        QApplication::exec();
    } catch (const std::exception& error) {
        ShowException(error.what());
    } catch (...) {
        ShowException("");
    }
    window.reset();
    SetSoundSink(nullptr);
    return 0;
}
