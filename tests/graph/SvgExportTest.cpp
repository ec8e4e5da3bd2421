// The clipboard's vector picture: the same DrawGraph call as the screen, on an SVG ten times the plot.
#include "GraphFixture.h"
#include "RecordingCanvas.h"
#include "graph/qt/SvgExport.h"

#include <QByteArray>
#include <QList>
#include <QSvgRenderer>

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

TEST_F(SvgExport, MeasuresTenTimesThePlotInScreenPixels)
{
    SetSolution({1.0, 0.5, 0.0, -0.5, -1.0}, 4);
    const QByteArray svg = RenderGraphSvg();
    EXPECT_THAT(svg.toStdString(), HasSubstr("<svg width=\"5000\" height=\"4000\""));
    EXPECT_THAT(svg.toStdString(), HasSubstr("viewBox=\"0 0 5000 4000\""));
    QSvgRenderer reader(svg);
    ASSERT_TRUE(reader.isValid());
    EXPECT_EQ(reader.defaultSize(), QSize(5000, 4000));
    EXPECT_EQ(reader.viewBoxF(), QRectF(0, 0, 5000, 4000));
    EXPECT_TRUE(sound.messageBeeps.empty());
    EXPECT_THAT(cursors, ElementsAre(crHourGlass, crDefault));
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
    EXPECT_EQ(reader.defaultSize(), QSize(5000, 4000));
}

TEST_F(SvgExport, HandlesThePlotBeforeTheFirstResize)
{
    PlotGeometry = {};
    const QByteArray svg = RenderGraphSvg();
    EXPECT_THAT(svg.toStdString(), HasSubstr("<svg width=\"0\" height=\"0\""));
    EXPECT_THAT(svg.toStdString(), HasSubstr("</svg>"));
}

} // namespace
} // namespace pendrava
