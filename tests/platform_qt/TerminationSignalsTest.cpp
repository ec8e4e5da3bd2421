#include "platform/qt/TerminationSignals.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>

namespace pendrava {
namespace {

constexpr int EndingSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Gives a signal a disposition for the life of the object, as the process would have inherited it,
// and puts the one before back afterwards.
class InheritedDisposition {
public:
    InheritedDisposition(int signal, void (*handler)(int)) : signal_(signal)
    {
        struct sigaction action {};
        action.sa_handler = handler;
        sigemptyset(&action.sa_mask);
        ::sigaction(signal_, &action, &previous_);
    }
    ~InheritedDisposition() { ::sigaction(signal_, &previous_, nullptr); }
    InheritedDisposition(const InheritedDisposition&) = delete;
    InheritedDisposition& operator=(const InheritedDisposition&) = delete;

private:
    int signal_;
    struct sigaction previous_ {};
};

void (*CurrentHandler(int signal))(int)
{
    struct sigaction action {};
    ::sigaction(signal, nullptr, &action);
    return action.sa_handler;
}

// Each ending signal runs the action once, from the event loop; one that comes before Listen waits for
// it. When the object goes, the signal has its default disposition again.
TEST(TerminationSignals, RunTheActionFromTheEventLoopOnceListening)
{
    for (int signal : EndingSignals) {
        SCOPED_TRACE(signal);
        const InheritedDisposition inherited(signal, SIG_DFL);
        int actions = 0;
        {
            TerminationSignals termination([&actions] { ++actions; });
            ASSERT_EQ(std::raise(signal), 0); // the process lives on: the handler only notes it
            QCoreApplication::processEvents();
            EXPECT_EQ(actions, 0);
            termination.Listen();
            EXPECT_TRUE(QTest::qWaitFor([&actions] { return actions > 0; }, 5000));
            ASSERT_EQ(std::raise(signal), 0);
            EXPECT_TRUE(QTest::qWaitFor([&actions] { return actions > 1; }, 5000));
            QCoreApplication::processEvents();
            EXPECT_EQ(actions, 2);
        }
        EXPECT_EQ(CurrentHandler(signal), SIG_DFL);
    }
}

// A signal the process was started with ignored (nohup; `&` in a script ignores SIGINT) stays ignored:
// no handler is installed for it, raising it runs no action, and it is still ignored afterwards; the
// other signals are handled as ever.
TEST(TerminationSignals, LeaveASignalInheritedAsIgnoredIgnored)
{
    for (int signal : EndingSignals) {
        SCOPED_TRACE(signal);
        const int other = signal == SIGTERM ? SIGINT : SIGTERM;
        const InheritedDisposition ignored(signal, SIG_IGN);
        const InheritedDisposition handled(other, SIG_DFL);
        int actions = 0;
        {
            TerminationSignals termination([&actions] { ++actions; });
            EXPECT_EQ(CurrentHandler(signal), SIG_IGN);
            EXPECT_NE(CurrentHandler(other), SIG_DFL);
            ASSERT_EQ(std::raise(signal), 0);
            termination.Listen();
            QCoreApplication::processEvents();
            // The other signal's action shows that the event loop has looked at the pipe.
            ASSERT_EQ(std::raise(other), 0);
            EXPECT_TRUE(QTest::qWaitFor([&actions] { return actions > 0; }, 5000));
            QCoreApplication::processEvents();
            EXPECT_EQ(actions, 1);
        }
        EXPECT_EQ(CurrentHandler(signal), SIG_IGN);
        EXPECT_EQ(CurrentHandler(other), SIG_DFL);
    }
}

} // namespace
} // namespace pendrava
