#pragma once
// SIGTERM, SIGINT and SIGHUP end the program as its window's close button does. The signal handler
// only writes the signal's number into a pipe; the event loop reads it there and runs the given action
// (closing the windows), so no Qt code ever runs inside the handler. A signal the process inherited as
// ignored stays ignored: nohup, or a script that starts the program in the background, asked for that.
#include <QObject>
#include <QSocketNotifier>

#include <functional>
#include <memory>

namespace pendrava {

class TerminationSignals : public QObject {
public:
    // Installs the handlers (for the signals not ignored); the previous ones come back when the object
    // goes. One instance at a time.
    // Signals that arrive before Listen are kept and acted on once it is called.
    explicit TerminationSignals(std::function<void()> onSignal);
    ~TerminationSignals() override;

    // From now on the event loop runs the action for each signal (for one still waiting, too).
    void Listen();

    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

private:
    void Drain();

    std::function<void()> onSignal_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace pendrava
