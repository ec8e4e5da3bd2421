// The clipboard's vector picture: the same DrawGraph call as the screen, on an SVG ten times the plot.
#include "GraphFixture.h"
#include "RecordingCanvas.h"
#include "graph/qt/SvgExport.h"

#include <QByteArray>
#include <QList>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace pendrava {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The points of the last <polyline> of the document, which is the curve: it is drawn last.
std::vector<CanvasPoint> LastPolyline(const QByteArray& svg)
{
    const qsizetype element = svg.lastIndexOf("<polyline");
    const qsizetype start = svg.indexOf("points=\"", element) + 8;
    const QByteArray points = svg.mid(start, svg.indexOf('"', start) - start).trimmed();
    std::vector<CanvasPoint> result;
    for (const QByteArray& pair : points.split(' ')) {
        const QList<QByteArray> xy = pair.split(',');
        result.push_back({xy.at(0).toInt(), xy.at(1).toInt()});
    }
    return result;
}

// The attributes of the <g> element that holds the last polyline.
QByteArray CurveGroup(const QByteArray& svg)
{
    const qsizetype element = svg.lastIndexOf("<polyline");
    const qsizetype group = svg.lastIndexOf("<g ", element);
    return svg.mid(group, element - group);
}

class SvgExport : public GraphFixture {};

// The picture measures the plot as the screen shows it, in points at the screen's resolution,
// and draws ten times finer: its viewBox is ten times the plot in screen pixels.
TEST_F(SvgExport, MeasuresThePlotsScreenSizeAndDrawsTenTimesFiner)
{
    SetSolution({1.0, 0.5, 0.0, -0.5, -1.0}, 4);
    const struct {
        double dotsPerInch;
        const char* size;
    } cases[] = {
        {96, "<svg width=\"375pt\" height=\"300pt\""},  // 500 x 400 pixels at 96 dpi
        {120, "<svg width=\"300pt\" height=\"240pt\""}, // the same pixels at 120 dpi are smaller
        {0, "<svg width=\"375pt\" height=\"300pt\""},   // no known resolution: 96 dpi
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dotsPerInch);
        const QByteArray svg = RenderGraphSvg(10, c.dotsPerInch);
        EXPECT_THAT(svg.toStdString(), HasSubstr(c.size));
        EXPECT_THAT(svg.toStdString(), HasSubstr("viewBox=\"0 0 5000 4000\""));
        QSvgRenderer reader(svg);
        ASSERT_TRUE(reader.isValid());
        EXPECT_EQ(reader.viewBoxF(), QRectF(0, 0, 5000, 4000));
    }
    // Drawn at another scale the picture is that many tenths of the plot's size.
    EXPECT_THAT(RenderGraphSvg(30).toStdString(), HasSubstr("<svg width=\"1125pt\" height=\"900pt\""));
    EXPECT_THAT(RenderGraphSvg(30).toStdString(), HasSubstr("viewBox=\"0 0 15000 12000\""));
    EXPECT_TRUE(sound.messageBeeps.empty());
}

// What a reader at 96 dpi (librsvg, as browsers and office programs read SVG) makes of the picture:
// exactly the plot's pixels.
TEST_F(SvgExport, ReadsBackAtThePlotsPixelSize)
{
    SetSolution({1.0, 0.5, 0.0, -0.5, -1.0}, 4);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile file(folder.filePath("graph.svg"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(RenderGraphSvg());
    file.close();
    QProcess rsvg;
    rsvg.start(QStringLiteral("rsvg-convert"),
               {QStringLiteral("--dpi-x"), QStringLiteral("96"), QStringLiteral("--dpi-y"), QStringLiteral("96"),
                QStringLiteral("-o"), folder.filePath("graph.png"), file.fileName()});
    ASSERT_TRUE(rsvg.waitForFinished(60000)) << "rsvg-convert (librsvg2-bin) did not run";
    ASSERT_EQ(rsvg.exitCode(), 0) << rsvg.readAllStandardError().toStdString();
    const QImage rendered(folder.filePath("graph.png"));
    EXPECT_EQ(rendered.size(), QSize(500, 400));
    // The curve starts at the top tick, (64, 32) on the screen.
    EXPECT_LT(qGray(rendered.pixel(65, 33)), 128);
}

TEST_F(SvgExport, DrawsTheRecordedCurveWithTheScaledPenAndFont)
{
    // A fast oscillation: the full 16 001 points.
    Solution.StepCount = MaxSteps;
    for (std::int32_t i = 0; i <= MaxSteps; ++i)
        Solution.x[i] = i % 2 ? -1.0 : 1.0;
    Solution.xMax = 1.0;
    RecordingCanvas recorded;
    DrawGraph(recorded, 10.0);

    const QByteArray svg = RenderGraphSvg();
    const std::vector<CanvasPoint> curve = LastPolyline(svg);
    ASSERT_EQ(curve.size(), MaxCurvePoints);
    EXPECT_EQ(curve, recorded.polylines.at(0));
    EXPECT_THAT(CurveGroup(svg).toStdString(), HasSubstr("stroke-width=\"20\""));
    EXPECT_THAT(svg.toStdString(), HasSubstr("stroke-width=\"10\""));
    EXPECT_THAT(svg.toStdString(), HasSubstr("font-family=\"Arial\" font-size=\"130\""));
    EXPECT_THAT(svg.toStdString(), HasSubstr(">10.00</text>"));
}

TEST_F(SvgExport, StaysAWholeDocumentWhenTheDrawingFails)
{
    Solution.xMax = 1e-310; // overflows before anything is drawn
    const QByteArray svg = RenderGraphSvg();
    EXPECT_THAT(sound.messageBeeps, ElementsAre(MB_ICONERROR));
    QSvgRenderer reader(svg);
    EXPECT_TRUE(reader.isValid());
    EXPECT_EQ(reader.viewBoxF(), QRectF(0, 0, 5000, 4000));
}

TEST_F(SvgExport, HandlesThePlotBeforeTheFirstResize)
{
    PlotGeometry = {};
    const QByteArray svg = RenderGraphSvg();
    EXPECT_THAT(svg.toStdString(), HasSubstr("<svg width=\"0pt\" height=\"0pt\""));
    EXPECT_THAT(svg.toStdString(), HasSubstr("</svg>"));
}

} // namespace
} // namespace pendrava
