#include "platform/qt/TerminationSignals.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <stdexcept>
#include <utility>

namespace pendrava {

namespace {

constexpr std::array<int, 3> EndingSignals{SIGTERM, SIGINT, SIGHUP};

// The pipe's two ends; the handler sees only the write end.
int pipeRead = -1;
volatile std::sig_atomic_t pipeWrite = -1;
std::array<struct sigaction, EndingSignals.size()> previousActions{};
// Whether this object handles the signal: one inherited as ignored is left so.
std::array<bool, EndingSignals.size()> handled{};

extern "C" void WriteSignalToPipe(int signal)
{
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(signal);
    // A full pipe already holds a wake-up; nothing is lost by dropping this one.
    [[maybe_unused]] const ssize_t written = ::write(pipeWrite, &byte, 1);
    errno = savedErrno;
}

} // namespace

TerminationSignals::TerminationSignals(std::function<void()> onSignal) : onSignal_(std::move(onSignal))
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::runtime_error("Cannot create the signal pipe");
    pipeRead = ends[0];
    pipeWrite = ends[1];
    notifier_ = std::make_unique<QSocketNotifier>(pipeRead, QSocketNotifier::Read);
    notifier_->setEnabled(false);
    connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { Drain(); });

    struct sigaction action {};
    action.sa_handler = WriteSignalToPipe;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < EndingSignals.size(); ++i) {
        // A process started with the signal ignored (nohup, or `&` from a script) was asked not to end
        // by it.
        ::sigaction(EndingSignals[i], nullptr, &previousActions[i]);
        handled[i] = previousActions[i].sa_handler != SIG_IGN;
        if (handled[i])
            ::sigaction(EndingSignals[i], &action, nullptr);
    }
}

TerminationSignals::~TerminationSignals()
{
    for (std::size_t i = 0; i < EndingSignals.size(); ++i)
        if (handled[i])
            ::sigaction(EndingSignals[i], &previousActions[i], nullptr);
    notifier_.reset();
    ::close(pipeWrite);
    ::close(pipeRead);
    pipeWrite = -1;
    pipeRead = -1;
}

void TerminationSignals::Listen() { notifier_->setEnabled(true); }

void TerminationSignals::Drain()
{
    unsigned char bytes[16];
    bool signalled = false;
    while (::read(pipeRead, bytes, sizeof bytes) > 0)
        signalled = true;
    if (signalled && onSignal_)
        onSignal_();
}

} // namespace pendrava
