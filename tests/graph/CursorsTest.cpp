// SetCursors: the window's handler when one is installed, else the default that processes events.
#include "graph/Cursors.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace pendrava {
namespace {

bool RunsInsideSetCursors()
{
    bool ran = false;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&ran] { ran = true; }, Qt::QueuedConnection);
    SetCursors(crHourGlass);
    const bool ranInside = ran;
    QCoreApplication::processEvents(); // leaves nothing queued for the next check
    return ranInside;
}

TEST(SetCursors, ProcessesPendingEventsUntilTheWindowInstallsItsHandler)
{
    EXPECT_TRUE(RunsInsideSetCursors());

    std::vector<TCursor> shapes;
    const CursorHandler previous = SetCursorHandler([&shapes](TCursor shape) { shapes.push_back(shape); });
    EXPECT_FALSE(RunsInsideSetCursors()); // the window's handler decides
    SetCursors(crDefault);
    EXPECT_THAT(shapes, ::testing::ElementsAre(crHourGlass, crDefault));

    SetCursorHandler(previous);
    EXPECT_TRUE(RunsInsideSetCursors());
}

} // namespace
} // namespace pendrava
