// The placement arithmetic where window systems differ.
#include "mainwindow/Placement.h"

#include <gtest/gtest.h>

namespace pendrava {
namespace {

// Checks the placement arithmetic on plain values, without opening a window: which platform names
// report a position or may get their frame late, where a window is centred, and what client size
// the frame leaves.
TEST(Placement, OnlyWaylandKeepsTheWindowsPlaceFromIt)
{
    EXPECT_TRUE(WindowSystemReportsPosition("xcb"));
    EXPECT_TRUE(WindowSystemReportsPosition("offscreen"));
    EXPECT_FALSE(WindowSystemReportsPosition("wayland"));
    // An exact comparison with "wayland" would fail here.
    EXPECT_FALSE(WindowSystemReportsPosition("wayland-egl"));
    EXPECT_TRUE(FrameMayComeLate("xcb"));
    EXPECT_FALSE(FrameMayComeLate("wayland"));
    EXPECT_FALSE(FrameMayComeLate("offscreen"));
}

TEST(Placement, TheCentredPlaceOfAWindowOfTheStoredSize)
{
    const struct {
        QRect available;
        QSize outer;
        // Half the spare room is added to the area's own corner: in the third row, 32 + (992 -
        // 601) / 2 gives 227.
        QPoint expected;
    } rows[] = {
        {{0, 0, 1200, 900}, {800, 600}, {200, 150}},
        {{0, 0, 1920, 1040}, {800, 600}, {560, 220}},
        {{0, 32, 1280, 992}, {801, 601}, {239, 227}}, // a panel on top; odd halves truncate
        {{100, 50, 640, 480}, {800, 600}, {100, 50}}, // larger than the area: its top-left corner
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.outer.width() << "x" << row.outer.height());
        EXPECT_EQ(CentredPosition(row.available, row.outer), row.expected);
    }
}

TEST(Placement, TheClientSizeIsTheStoredSizeLessTheFrame)
{
    EXPECT_EQ(ClientSizeFor({800, 600}, QMargins()), QSize(800, 600));
    // QMargins takes left, top, right, bottom, so the height is 600 - 59 - 38 = 503.
    EXPECT_EQ(ClientSizeFor({800, 600}, QMargins(38, 59, 38, 38)), QSize(724, 503)); // weston's XWayland
    EXPECT_EQ(ClientSizeFor({800, 600}, QMargins(1, 22, 1, 3)), QSize(798, 575));    // openbox
    // The frame alone needs 76 by 97, more than the stored size, so both sides stop at 0 rather
    // than going negative.
    EXPECT_EQ(ClientSizeFor({50, 40}, QMargins(38, 59, 38, 38)), QSize(0, 0));
}

} // namespace
} // namespace pendrava
