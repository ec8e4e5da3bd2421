// The renderer against a recording canvas: every call in order, with its arguments.
#include "GraphFixture.h"
#include "RecordingCanvas.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace pendrava {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Draws a small known solution through DrawGraph onto a canvas that logs calls as text, then
// compares the log, the curve's points, the error sound and the cursor switches with expected
// values. DrawGraph takes its input from process-wide state, so a test changes Solution,
// PlotGeometry or the parameters first and draws afterwards. Two parameterized suites build on
// this fixture: one checks the complete call list at two scales, the other checks what remains
// when drawing fails. The single tests vary one input each, such as step count, magnitude,
// separator or cursor hook.
class DrawGraphTest : public GraphFixture {
protected:
    // M = 1 and tMax = 10 on the 500 x 400 plot: five samples from 1 down to -1.
    void SetUp() override
    {
        // Must come first: it clears Solution and sets the 500 x 400 plot, so it would wipe
        // samples set before it.
        GraphFixture::SetUp();
        // Four steps across the 392 columns from 64 to 456 put the samples 98 columns apart, and
        // with xMax 1 an elongation of 0.5 lies 84 rows from the axis at row 200.
        SetSolution({1.0, 0.5, 0.0, -0.5, -1.0}, 4);
    }
    RecordingCanvas canvas;
};

// One scale with its complete expected log and curve. The log shows a polyline only by its number
// of points, so the points themselves are held separately. GoogleTest finds PrintTo by
// argument-dependent lookup and names a failing case by its scale.
struct ScaleCase {
    double scale;
    std::vector<std::string> calls;
    std::vector<CanvasPoint> curve;
    friend void PrintTo(const ScaleCase& c, std::ostream* os) { *os << "scale " << c.scale; }
};

class DrawGraphAtScale : public DrawGraphTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(DrawGraphAtScale, MakesTheCallsOfTheLayout)
{
    DrawGraph(canvas, GetParam().scale);
    EXPECT_EQ(canvas.log, GetParam().calls);
    // An assertion that ends the test, because the next line indexes the first polyline.
    ASSERT_EQ(canvas.polylines.size(), 1u);
    EXPECT_EQ(canvas.polylines[0], GetParam().curve);
    // What the canvas keeps: Arial at the scaled height, the curve's pen and a white brush.
    const std::int32_t g = RoundToInt(GetParam().scale);
    EXPECT_EQ(canvas.fontName, "Arial");
    EXPECT_EQ(canvas.fontHeight, 13 * g);
    EXPECT_EQ(canvas.penWidth, 2 * g);
    EXPECT_EQ(canvas.brush, clWhite);
    // DrawGraph reports a failure by a message beep, so silence here means the drawing ran through
    // without an error.
    EXPECT_TRUE(sound.messageBeeps.empty());
    EXPECT_THAT(cursors, ElementsAre(crHourGlass, crDefault));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Scales, DrawGraphAtScale,
    ::testing::Values(
        // The screen: ticks on rows 32, 200, 368 labelled 1.0, 0.0, -1.0 (label row = y + 15/2); time
        // ticks in columns 260 and 456; the curve from (64, 32) to the tMax tick.
        ScaleCase{1.0,
                  {"Brush(FFFFFF)", "FillRect(0,0,501,401)",
                   "FontName(Arial)", "FontHeight(13)", "PenWidth(1)", "Brush(000000)",
                   "MoveTo(61,200)", "LineTo(462,200)", "Polygon(472,200 462,197 462,203)",
                   "Brush(FFFFFF)", "TextOut(480,192,t)",
                   "Brush(000000)", "MoveTo(64,384)", "LineTo(64,26)", "Polygon(64,16 61,26 67,26)",
                   "Brush(FFFFFF)", "TextOut(80,12,x)",
                   "TextWidth(-1.0)", "TextHeight(-1.0)", "MoveTo(61,32)", "LineTo(68,32)", "TextOut(30,361,-1.0)",
                   "TextWidth(0.0)", "TextHeight(0.0)", "MoveTo(61,200)", "LineTo(68,200)", "TextOut(37,193,0.0)",
                   "TextWidth(1.0)", "TextHeight(1.0)", "MoveTo(61,368)", "LineTo(68,368)", "TextOut(37,25,1.0)",
                   "TextWidth(5.00)", "TextHeight(5.00)", "MoveTo(260,197)", "LineTo(260,204)", "TextOut(246,206,5.00)",
                   "TextWidth(10.00)", "TextHeight(10.00)", "MoveTo(456,197)", "LineTo(456,204)",
                   "TextOut(439,206,10.00)",
                   "PenWidth(2)", "Polyline(5)"},
                  {{64, 32}, {162, 116}, {260, 200}, {358, 284}, {456, 368}}},
        // The clipboard picture: ten times every position, arrow, tick, pen and the font, while the +1
        // of the background and the tick ends stays 1. Text sizes are halved after scaling (150 / 4 = 37).
        ScaleCase{10.0,
                  {"Brush(FFFFFF)", "FillRect(0,0,5001,4001)",
                   "FontName(Arial)", "FontHeight(130)", "PenWidth(10)", "Brush(000000)",
                   "MoveTo(610,2000)", "LineTo(4620,2000)", "Polygon(4720,2000 4620,1970 4620,2030)",
                   "Brush(FFFFFF)", "TextOut(4800,1920,t)",
                   "Brush(000000)", "MoveTo(640,3840)", "LineTo(640,260)", "Polygon(640,160 610,260 670,260)",
                   "Brush(FFFFFF)", "TextOut(800,120,x)",
                   "TextWidth(-1.0)", "TextHeight(-1.0)", "MoveTo(610,320)", "LineTo(671,320)",
                   "TextOut(300,3605,-1.0)",
                   "TextWidth(0.0)", "TextHeight(0.0)", "MoveTo(610,2000)", "LineTo(671,2000)",
                   "TextOut(370,1925,0.0)",
                   "TextWidth(1.0)", "TextHeight(1.0)", "MoveTo(610,3680)", "LineTo(671,3680)",
                   "TextOut(370,245,1.0)",
                   "TextWidth(5.00)", "TextHeight(5.00)", "MoveTo(2600,1970)", "LineTo(2600,2031)",
                   "TextOut(2460,2067,5.00)",
                   "TextWidth(10.00)", "TextHeight(10.00)", "MoveTo(4560,1970)", "LineTo(4560,2031)",
                   "TextOut(4385,2067,10.00)",
                   "PenWidth(20)", "Polyline(5)"},
                  {{640, 320}, {1620, 1160}, {2600, 2000}, {3580, 2840}, {4560, 3680}}}),
    [](const auto& info) { return "scale_" + std::to_string(RoundToInt(info.param.scale)); });
// clang-format on

TEST_F(DrawGraphTest, TakesTheBaseFontHeightFromTheWindow)
{
    BaseFontHeight = 16;
    DrawGraph(canvas, 10.0);
    EXPECT_THAT(canvas.log, ::testing::Contains("FontHeight(160)"));
}

// The step count affects only the last call: the expected log is the four-step reference with
// "Polyline(5)" replaced by "Polyline(1)". The one point left is the start value 1.0 at (64, 32).
// A negative count gives the same result as zero.
TEST_F(DrawGraphTest, DrawsAxesAndTicksButNoCurveWithoutSteps)
{
    RecordingCanvas reference;
    DrawGraph(reference, 1.0);
    for (std::int32_t n : {0, -7}) {
        RecordingCanvas drawn;
        Solution.StepCount = n;
        DrawGraph(drawn, 1.0);
        std::vector<std::string> expected = reference.log;
        expected.back() = "Polyline(1)";
        EXPECT_EQ(drawn.log, expected) << n;
        EXPECT_THAT(drawn.polylines.at(0), ElementsAre(CanvasPoint{64, 32})) << n;
    }
}

// With xMax 0 the rows per unit, 168 / xMax, would have no finite value. DrawGraph writes 1e-300
// into Solution itself, which keeps the quotient finite at 1.68e302. Labels end at column 58 with
// 7 columns per character, so the nine characters of "-1.0E-300" start at 58 - 63 = -5.
TEST_F(DrawGraphTest, ScalesAnAllZeroSolutionToATinyRange)
{
    SetSolution({0.0, 0.0, 0.0}, 2);
    DrawGraph(canvas, 1.0);
    EXPECT_EQ(Solution.xMax, 1e-300); // stays until the next calculation
    EXPECT_THAT(canvas.log, ::testing::IsSupersetOf({"TextOut(-5,361,-1.0E-300)", "TextOut(37,193,0.0)",
                                                     "TextOut(2,25,1.0E-300)"}));
    // The curve lies on the time axis.
    EXPECT_THAT(canvas.polylines.at(0),
                ElementsAre(CanvasPoint{64, 200}, CanvasPoint{260, 200}, CanvasPoint{456, 200}));
    EXPECT_TRUE(sound.messageBeeps.empty());
}

// Checks the measuring calls, which carry the label text without a position. The time ticks stand
// at half of tMax and at tMax, hence 1,25 and 2,50.
TEST_F(DrawGraphTest, LabelsWithTheLocaleSeparator)
{
    DecimalSeparator = ',';
    OscillatorParameters.tMax = 2.5;
    SetSolution({0.5, -0.25}, 1);
    DrawGraph(canvas, 1.0);
    EXPECT_THAT(canvas.log, ::testing::IsSupersetOf({"TextWidth(-0,5)", "TextWidth(0,0)", "TextWidth(0,5)",
                                                     "TextWidth(1,25)", "TextWidth(2,50)"}));
}

// The point counts follow from pixels, not samples. With 200 000 steps, about 510 samples share a
// column: the start value and the first zero give two points in column 64, then the zeros add one
// for each of the 392 further columns, 394 in all.
TEST_F(DrawGraphTest, DrawsSolutionsTheIntegratorCanLeave)
{
    struct Case {
        const char* name;
        std::initializer_list<double> samples;
        std::int32_t stepCount;
        std::size_t points;
    };
    const Case cases[] = {
        {"start value 1E300", {1e300, 1000.0, -1000.0}, 2, 3},
        {"all 200 000 steps", {1.0}, MaxSteps, 2 + 392},
        // An overflow break leaves the planned count and zeros behind the break.
        {"overflow break", {1.0, 0.9, 0.7}, 1000, 3 + 392},
    };
    for (const Case& c : cases) {
        RecordingCanvas drawn;
        // SetSolution overwrites only the leading samples. Without clearing, the 1000 and -1000 of
        // the first case would still stand behind the single 1.0 of the second.
        ClearSolution();
        SetSolution(c.samples, c.stepCount);
        DrawGraph(drawn, 1.0);
        EXPECT_TRUE(sound.messageBeeps.empty()) << c.name;
        ASSERT_EQ(drawn.polylines.size(), 1u) << c.name;
        EXPECT_EQ(drawn.polylines[0].size(), c.points) << c.name;
        EXPECT_EQ(drawn.log.back(), "Polyline(" + std::to_string(c.points) + ")") << c.name;
    }
}

TEST_F(DrawGraphTest, ReadsItsInputsAfterTheHourglassShows)
{
    // A recalculation that runs inside the first cursor switch is what gets drawn.
    onCursor = [](TCursor shape) {
        // The hook also runs for the switch back to crDefault; the condition limits the change to
        // the moment before drawing.
        if (shape == crHourGlass) {
            Solution.x[0] = 0.5;
            PlotGeometry = ComputePlotGeometry(600, 400);
        }
    };
    DrawGraph(canvas, 1.0);
    EXPECT_EQ(canvas.log.at(1), "FillRect(0,0,601,401)");
    // xMax is still 1, so the new start value 0.5 lies at row 200 - 84 = 116.
    EXPECT_EQ(canvas.polylines.at(0).front(), (CanvasPoint{64, 116}));
}

TEST_F(DrawGraphTest, RestoresTheCursorAfterTheCurveIsDrawn)
{
    std::vector<std::size_t> callsAtSwitch;
    onCursor = [&](TCursor) { callsAtSwitch.push_back(canvas.log.size()); };
    DrawGraph(canvas, 1.0);
    // The log is empty at the first switch and complete at the second. Exactly two entries also
    // rule out further switches.
    EXPECT_THAT(callsAtSwitch, ElementsAre(0u, canvas.log.size()));
}

// An empty failOn means the canvas itself does not fail and the error comes from the numbers in
// xMax or scale. Otherwise failOn is the beginning of the log entry at which the canvas fails.
struct FailureCase {
    const char* name;
    double xMax;
    double scale;
    std::string failOn;
    std::size_t callsKept; // the failing call included
    friend void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }
};

class DrawGraphFailure : public DrawGraphTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(DrawGraphFailure, EndsWithTheErrorSoundAndKeepsWhatWasDrawn)
{
    const FailureCase& c = GetParam();
    Solution.xMax = c.xMax;
    canvas.failOn = c.failOn;
    RecordingCanvas complete;
    // Drawn after xMax is set and at scale 1.0. The comparison below therefore needs scale 1.0 in
    // each case that sets failOn.
    DrawGraph(complete, 1.0);
    // The reference drawing leaves its own traces: two cursor switches and, for the tiny
    // magnitude, an error beep. They must go before the drawing under test is judged.
    sound.Clear();
    cursors.clear();

    DrawGraph(canvas, c.scale);
    EXPECT_THAT(sound.messageBeeps, ElementsAre(MB_ICONERROR));
    // The normal cursor comes back after a failure too.
    EXPECT_THAT(cursors, ElementsAre(crHourGlass, crDefault));
    if (c.failOn.empty()) {
        EXPECT_EQ(canvas.log.size(), c.callsKept);
    } else {
        // Up to the failing call, exactly the calls of a complete drawing.
        ASSERT_EQ(canvas.log.size(), c.callsKept);
        // callsKept must not exceed the length of the complete log, or the range would run past
        // its end.
        EXPECT_THAT(canvas.log, ElementsAreArray(complete.log.begin(), complete.log.begin() + c.callsKept));
    }
}

// The kept calls can be counted in the scale 1 list: the letter t is call 11. The axes and both
// letters take 17 calls, the five ticks take five each, and the pen width makes 43, so the curve
// is call 44.
INSTANTIATE_TEST_SUITE_P(Errors, DrawGraphFailure,
                         ::testing::Values(
                             // p = 168 / 1E-310 overflows before anything is drawn.
                             FailureCase{"tiny magnitude", 1e-310, 1.0, "", 0},
                             // g × the layout leaves the 32-bit range.
                             FailureCase{"huge scale", 1.0, 1e9, "", 0},
                             // The device fails at the letter of the time axis: background and axis stay.
                             FailureCase{"device failure", 1.0, 1.0, "TextOut(480", 11},
                             FailureCase{"failure at the curve", 1.0, 1.0, "Polyline", 44}),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and they must differ within the suite: "huge scale" becomes
                             // "huge_scale".
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

} // namespace
} // namespace pendrava
