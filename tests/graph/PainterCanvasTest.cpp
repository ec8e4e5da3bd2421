// The QPainter canvas on a real QImage: what its pixels show, and that DrawGraph paints them.
#include "GraphFixture.h"
#include "RecordingCanvas.h"
#include "graph/qt/PainterCanvas.h"

#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QtGlobal>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace pendrava {
namespace {

using ::testing::ElementsAre;

// The threshold lets antialiased edge pixels count once they are more than half dark. A strong
// colour can pass too: pure red has qGray 87, so a red background would count as black here.
bool Black(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 128; }
// An exact match, so this is not the opposite of Black: a light grey pixel is neither black nor
// white.
bool White(const QImage& image, int x, int y) { return image.pixel(x, y) == qRgb(255, 255, 255); }

// The fill is needed because QImage leaves the pixels of a new image uninitialised.
QImage WhiteImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// Collects Qt's warnings (a second painter on a busy device, a bad font size) while it lives.
class QtWarnings {
public:
    // The handler is process-wide, so the old one is kept and put back on destruction. Nested
    // instances must therefore end in reverse order.
    QtWarnings() { previous_ = qInstallMessageHandler(&Record); }
    ~QtWarnings() { qInstallMessageHandler(previous_); }
    // Static because Qt takes a plain function pointer with no object attached. The list outlives
    // each instance, so a test has to clear it before relying on its contents.
    static inline std::vector<std::string> messages;

private:
    static void Record(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        if (type != QtDebugMsg && type != QtInfoMsg)
            messages.push_back(message.toStdString());
    }
    QtMessageHandler previous_;
};

TEST(PainterCanvasPixels, FillRectLeavesOutTheRightAndBottomEdges)
{
    QImage image = WhiteImage(10, 10);
    PainterCanvas canvas(image);
    canvas.SetBrushColor(clBlack);
    // Left 2, top 3, right 5, bottom 7 gives columns 2 to 4 and rows 3 to 6, so (4,6) is the last
    // black corner.
    canvas.FillRect({2, 3, 5, 7});
    EXPECT_TRUE(Black(image, 2, 3));
    EXPECT_TRUE(Black(image, 4, 6));
    EXPECT_TRUE(White(image, 5, 6));
    EXPECT_TRUE(White(image, 4, 7));
    EXPECT_TRUE(White(image, 1, 3));
}

TEST(PainterCanvasPixels, LineToLeavesOutTheEndPixelInEveryDirection)
{
    struct Line {
        CanvasPoint from;
        CanvasPoint to;
    };
    // Right, left, down, up: the start pixel is drawn, the end pixel not.
    for (const Line& line :
         {Line{{2, 2}, {9, 2}}, Line{{9, 4}, {2, 4}}, Line{{11, 2}, {11, 9}}, Line{{13, 9}, {13, 2}}}) {
        // A fresh image for each line, so that the count of black pixels below belongs to this
        // line alone.
        QImage image = WhiteImage(16, 12);
        PainterCanvas canvas(image);
        canvas.MoveTo(line.from.X, line.from.Y);
        canvas.LineTo(line.to.X, line.to.Y);
        // The difference of two comparisons gives the sign of the step: for {9,4} to {2,4}, dx is
        // 0 - 1 = -1 and dy is 0.
        const int dx = (line.to.X > line.from.X) - (line.to.X < line.from.X);
        const int dy = (line.to.Y > line.from.Y) - (line.to.Y < line.from.Y);
        int drawn = 0;
        // Steps until it lands exactly on the end point, which works because the lines run along
        // an axis. Each of the four covers 7 pixels, such as columns 2 to 8 for the first.
        for (int x = line.from.X, y = line.from.Y; x != line.to.X || y != line.to.Y; x += dx, y += dy, ++drawn)
            EXPECT_TRUE(Black(image, x, y)) << x << "," << y;
        EXPECT_TRUE(White(image, line.to.X, line.to.Y)) << line.to.X << "," << line.to.Y;
        // A pen cap reaching back beyond the start point would show here.
        EXPECT_TRUE(White(image, line.from.X - dx, line.from.Y - dy));
        // One pixel wide: nothing else is black.
        int black = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                black += Black(image, x, y);
        EXPECT_EQ(black, drawn);
    }
}

TEST(PainterCanvasPixels, LineToContinuesFromTheCurrentPosition)
{
    QImage image = WhiteImage(12, 12);
    PainterCanvas canvas(image);
    canvas.MoveTo(2, 2);
    canvas.LineTo(8, 2);
    // Starts at (8,2), which the first line moved to but did not paint.
    canvas.LineTo(8, 9);
    EXPECT_TRUE(Black(image, 7, 2));
    EXPECT_TRUE(Black(image, 8, 2)); // the second line's start
    EXPECT_TRUE(Black(image, 8, 8));
    EXPECT_TRUE(White(image, 8, 9));
}

TEST(PainterCanvasPixels, PolygonIsFilledWithTheBrush)
{
    QImage image = WhiteImage(30, 20);
    PainterCanvas canvas(image);
    canvas.SetBrushColor(clBlack);
    // Tip at column 25, base on column 15 from row 7 to 13. At column 18 the half height is 3 * 7
    // / 10 = 2.1, so row 10 is inside and row 6 is outside.
    const CanvasPoint arrow[3] = {{25, 10}, {15, 7}, {15, 13}};
    canvas.Polygon(arrow);
    EXPECT_TRUE(Black(image, 18, 10));
    EXPECT_TRUE(Black(image, 16, 8));
    EXPECT_TRUE(White(image, 18, 6));
    EXPECT_TRUE(White(image, 27, 10));
}

TEST(PainterCanvasPixels, TextStandsOnAnOpaqueCellOfTheBrushColour)
{
    QImage image(60, 30, QImage::Format_RGB32);
    // Black, so that the white cell behind the text stands out and its borders can be checked.
    image.fill(Qt::black);
    PainterCanvas canvas(image);
    canvas.SetFontName("Arial");
    canvas.SetFontHeight(13);
    canvas.SetBrushColor(clWhite);
    canvas.TextOut(5, 4, "0.0");
    const int width = canvas.TextWidth("0.0");
    const int height = canvas.TextHeight("0.0");
    int white = 0;
    int black = 0;
    // The conditional picks the counter and the right side adds 0 or 1. A grey antialiased pixel
    // selects the black counter but adds 0, so it counts for neither.
    for (int y = 4; y < 4 + height; ++y)
        for (int x = 5; x < 5 + width; ++x)
            (White(image, x, y) ? white : black) += Black(image, x, y) || White(image, x, y);
    EXPECT_GT(white, black); // the cell was blanked
    EXPECT_GT(black, 0);     // and the digits written on it in black
    EXPECT_TRUE(Black(image, 4, 10));
    EXPECT_TRUE(Black(image, 5 + width, 10));
    EXPECT_TRUE(Black(image, 10, 4 + height));
}

TEST(PainterCanvasPixels, OnePointPolylineShowsNothing)
{
    QImage image = WhiteImage(10, 10);
    PainterCanvas canvas(image);
    // With a pen this wide, a dot drawn for the lone point would be easy to see.
    canvas.SetPenWidth(2);
    const CanvasPoint point[1] = {{5, 5}};
    canvas.Polyline(point);
    EXPECT_EQ(image, WhiteImage(10, 10));
}

TEST(PainterCanvasFont, ArialIsFoundAndScales)
{
    QImage image = WhiteImage(10, 10);
    PainterCanvas canvas(image);
    canvas.SetFontName("Arial");
    canvas.SetFontHeight(13);
    // QFontInfo names the font really used, while QFont::family() returns the requested name. The
    // test thus needs Liberation Sans installed as the substitute for Arial.
    EXPECT_EQ(QFontInfo(canvas.Font()).family(), "Liberation Sans");
    const int height = canvas.TextHeight("1.0");
    const int width = canvas.TextWidth("1.0");
    EXPECT_GE(height, 13);
    EXPECT_GT(canvas.TextWidth("10.00"), width);
    canvas.SetFontHeight(130);
    // Ten times the font height should give ten times the size. The tolerance of one small unit
    // absorbs rounding to whole pixels, which the factor 10 magnifies.
    EXPECT_NEAR(canvas.TextHeight("1.0"), 10 * height, height);
    EXPECT_NEAR(canvas.TextWidth("1.0"), 10 * width, width);
}

class PainterCanvasGraph : public GraphFixture {
protected:
    void SetUp() override
    {
        GraphFixture::SetUp();
        // Columns are 98 pixels apart and a value of 0.5 spans 84 rows, with 0 on row 200: 1.0
        // lands on row 32 and -1.0 on row 368.
        SetSolution({1.0, 0.5, 0.0, -0.5, -1.0}, 4); // points (64,32) (162,116) (260,200) (358,284) (456,368)
    }
    QImage image = WhiteImage(500, 400);
};

TEST_F(PainterCanvasGraph, PaintsTheGraphIntoTheImage)
{
    image.fill(Qt::red); // the background must cover everything
    PainterCanvas canvas(image);
    DrawGraph(canvas, 1.0);
    EXPECT_TRUE(sound.messageBeeps.empty());
    // Compares with the exact red, since Black would accept red as well and the checks below could
    // pass on unpainted background.
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 500; ++x)
            ASSERT_NE(image.pixel(x, y), qRgb(255, 0, 0)) << x << "," << y;
    EXPECT_TRUE(White(image, 10, 390));
    EXPECT_TRUE(White(image, 300, 100));
    // The elongation axis in column 64, one pixel wide, drawn up from row 384 to its arrow.
    for (int y : {17, 60, 250, 384})
        EXPECT_TRUE(Black(image, 64, y)) << y;
    EXPECT_TRUE(White(image, 63, 250));
    EXPECT_TRUE(White(image, 65, 250));
    EXPECT_TRUE(White(image, 64, 385));
    // Tick marks 7 pixels long, centred on the axis: columns 61 to 67 on row 368.
    EXPECT_TRUE(Black(image, 61, 368));
    EXPECT_TRUE(Black(image, 67, 368));
    EXPECT_TRUE(White(image, 60, 368));
    EXPECT_TRUE(White(image, 68, 368));
    // The time axis in row 200 and its filled arrowhead.
    EXPECT_TRUE(Black(image, 420, 200));
    EXPECT_TRUE(White(image, 420, 199));
    EXPECT_TRUE(White(image, 420, 201));
    EXPECT_TRUE(Black(image, 466, 200));
    // Off the axis row, so the one-pixel axis cannot blacken it; the filled head must.
    EXPECT_TRUE(Black(image, 465, 199));
    // The curve: its points and a pixel halfway along a segment; 2 pixels wide.
    for (const auto& [x, y] : {std::pair{162, 116}, std::pair{358, 284}, std::pair{211, 158}})
        EXPECT_TRUE(Black(image, x, y)) << x << "," << y;
    // (211,158) is the midpoint of (162,116) and (260,200). Which side the second pixel falls on
    // depends on rasterisation, so any direct neighbour will do, while the pixels 4 rows away must
    // stay white.
    EXPECT_TRUE(Black(image, 211, 157) || Black(image, 211, 159) || Black(image, 210, 158) || Black(image, 212, 158));
    EXPECT_TRUE(White(image, 211, 154));
    EXPECT_TRUE(White(image, 211, 162));
    // The label "1.0" left of the axis around row 32, ending 6 pixels before it.
    int ink = 0;
    // The tick marks begin at column 61, so black in columns 40 to 57 comes from the label.
    for (int y = 26; y < 40; ++y)
        for (int x = 40; x < 58; ++x)
            ink += Black(image, x, y);
    EXPECT_GT(ink, 10);
    for (int y = 26; y < 40; ++y)
        EXPECT_TRUE(White(image, 59, y)) << y;
}

TEST_F(PainterCanvasGraph, LeavesItsSettingsOnTheCanvas)
{
    PainterCanvas canvas(image);
    DrawGraph(canvas, 1.0);
    EXPECT_EQ(canvas.PenWidth(), 2);
    EXPECT_EQ(canvas.BrushColor(), clWhite);
    // This is the requested name, not the substitute that QFontInfo would report.
    EXPECT_EQ(canvas.Font().family(), "Arial");
    EXPECT_EQ(canvas.Font().pixelSize(), 13);
}

TEST_F(PainterCanvasGraph, HoldsNoPainterWhileEventsAreProcessed)
{
    // A recalculation inside the closing cursor switch redraws the same image, and one inside the
    // opening switch replaces it with a larger one: neither meets a painter of the outer call.
    QtWarnings warnings;
    QtWarnings::messages.clear();
    PainterCanvas canvas(image);
    bool resized = false;
    // Runs at each cursor switch, after the shape has been added to cursors. Size 2 therefore
    // means the closing switch of the outer call; the nested call closes at size 4 and does not
    // recurse again.
    onCursor = [&](TCursor shape) {
        EXPECT_FALSE(image.paintingActive());
        if (shape == crHourGlass && !resized) {
            resized = true;
            // The image and PlotGeometry change together, so that the drawing fits the new size.
            image = WhiteImage(600, 450);
            PlotGeometry = ComputePlotGeometry(600, 450);
        } else if (shape == crDefault && cursors.size() == 2) {
            PainterCanvas nested(image);
            DrawGraph(nested, 1.0);
        }
    };
    DrawGraph(canvas, 1.0);
    // The nested call runs inside the outer closing switch, so its pair follows the outer pair.
    EXPECT_THAT(cursors, ElementsAre(crHourGlass, crDefault, crHourGlass, crDefault));
    EXPECT_TRUE(sound.messageBeeps.empty());
    EXPECT_THAT(QtWarnings::messages, ::testing::IsEmpty());

    // The hook captures locals by reference and must not outlive them; the reference drawing also
    // has to run undisturbed.
    onCursor = nullptr;
    QImage single = WhiteImage(600, 450);
    PainterCanvas reference(single);
    DrawGraph(reference, 1.0);
    // Drawing again over the same image must leave the same pixels as drawing once.
    EXPECT_EQ(image, single);
}

TEST_F(PainterCanvasGraph, EndsWithTheErrorSoundOnAnImageBusyElsewhere)
{
    QtWarnings warnings;
    QtWarnings::messages.clear();
    PainterCanvas canvas(image);
    // Becomes active on construction and holds the image throughout DrawGraph.
    QPainter other(&image);
    DrawGraph(canvas, 1.0);
    other.end();
    EXPECT_THAT(sound.messageBeeps, ElementsAre(MB_ICONERROR));
    EXPECT_THAT(cursors, ElementsAre(crHourGlass, crDefault));
    // Beginning a second painter on a busy device makes Qt warn, so an empty list shows that none
    // was attempted. The cursor is restored despite the error.
    EXPECT_THAT(QtWarnings::messages, ::testing::IsEmpty());
}

TEST_F(PainterCanvasGraph, DrawsNothingOnAnEmptyImage)
{
    // A default QImage is null and has no pixels. Unlike a busy image, it must not cause the error
    // sound.
    QImage empty;
    PainterCanvas canvas(empty);
    DrawGraph(canvas, 1.0);
    EXPECT_TRUE(sound.messageBeeps.empty());
    EXPECT_TRUE(empty.isNull());
}

TEST(ColumnRuns, KeepTheDecidingPointsOfEachRunInOrder)
{
    const std::vector<CanvasPoint> points = {
        {0, 0},                                                                 // a run of one
        {1, 5}, {1, 4}, {1, 9}, {1, 2}, {1, 6}, {1, 1}, {1, 7}, {1, 3}, {1, 4}, // 1 highest, 9 lowest
        {2, 4}, {2, 9}, {2, 1},                                                 // short runs stay whole
    };
    // The run in column 1 shrinks from 9 points to 6: its first two, its last two and both
    // extremes, in their original order. {1,4} stays twice because it occurs at two kept
    // positions.
    EXPECT_THAT(ReduceColumnRuns(points),
                ElementsAre(CanvasPoint{0, 0}, CanvasPoint{1, 5}, CanvasPoint{1, 4}, CanvasPoint{1, 9},
                            CanvasPoint{1, 1}, CanvasPoint{1, 3}, CanvasPoint{1, 4}, CanvasPoint{2, 4},
                            CanvasPoint{2, 9}, CanvasPoint{2, 1}));
}

TEST(ColumnRuns, ChangeNoPixelOfTheScreenCurve)
{
    // Curves with long runs in one column, as a fast oscillation gives, against all their segments
    // drawn with the same 2-pixel pen.
    std::mt19937 random(7);
    // The fixed seed repeats the same curves on every run. Even trials swing over rows 5 to 154,
    // odd ones over rows 5 to 24.
    for (int trial = 0; trial < 40; ++trial) {
        std::vector<CanvasPoint> points;
        int x = 5;
        const unsigned range = trial % 2 ? 20 : 150;
        for (int k = 0; k < 600; ++k) {
            // One point in 30 moves on, so runs average about 30 points. Some 20 moves of 2
            // columns on average end near column 45, well inside the 100 available.
            if (random() % 30 == 0)
                x += 1 + static_cast<int>(random() % 3);
            const int y = 5 + static_cast<int>(random() % range);
            // Skips a repeat of the previous point, which would give a segment of no length.
            if (points.empty() || points.back() != CanvasPoint{x, y})
                points.push_back({x, y});
        }
        // Makes sure the curve really has long runs; without a clear reduction the pixel
        // comparison would prove little.
        ASSERT_LT(ReduceColumnRuns(points).size(), points.size() / 2);

        QImage drawn = WhiteImage(100, 160);
        PainterCanvas canvas(drawn);
        canvas.SetPenWidth(2);
        canvas.Polyline(points);

        QImage reference = WhiteImage(100, 160);
        QPainter painter(&reference);
        painter.setPen(QPen(QBrush(Qt::black), 2, Qt::SolidLine, Qt::FlatCap));
        // Each segment is drawn alone, with flat caps and no joins, so the reference does not
        // depend on how a polyline connects its points.
        for (std::size_t i = 1; i < points.size(); ++i)
            painter.drawLine(points[i - 1].X, points[i - 1].Y, points[i].X, points[i].Y);
        painter.end();
        ASSERT_EQ(drawn, reference) << "trial " << trial;
    }
}

} // namespace
} // namespace pendrava
