#include "platform/qt/TerminationSignals.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>

namespace pendrava {
namespace {

// Each ending signal runs the action once, from the event loop; one that comes before Listen waits for it.
TEST(TerminationSignals, RunTheActionFromTheEventLoopOnceListening)
{
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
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
    }
}

} // namespace
} // namespace pendrava
