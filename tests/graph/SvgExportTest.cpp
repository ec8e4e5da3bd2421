// The clipboard's vector picture: the same DrawGraph call as the screen, on an SVG ten times the plot.
#include "GraphFixture.h"
#include "RecordingCanvas.h"
#include "graph/qt/SvgExport.h"

#include <QByteArray>
#include <QList>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

namespace pendrava {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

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

// The picture measures the plot as the screen shows it, in points at the screen's resolution; its
// viewBox is the plot in screen pixels, and the drawing inside is ten times finer, in a group that
// scales it by a tenth.
TEST_F(SvgExport, MeasuresThePlotsScreenSizeAndDrawsTenTimesFiner)
{
    SetSolution({1.0, 0.5, 0.0, -0.5, -1.0}, 4);
    const struct {
        QSize plot;
        std::int32_t scale;
        double dotsPerInch;
        const char* head;
        QRectF viewBox;
    } cases[] = {
        // 500 x 400 pixels at 96 dpi
        {{500, 400}, 10, 96, "<svg width=\"375pt\" height=\"300pt\"\n viewBox=\"0 0 500 400\"\n", {0, 0, 500, 400}},
        // the same pixels at 120 dpi are smaller; the viewBox stays in pixels
        {{500, 400}, 10, 120, "<svg width=\"300pt\" height=\"240pt\"\n viewBox=\"0 0 500 400\"\n", {0, 0, 500, 400}},
        // no known resolution: 96 dpi
        {{500, 400}, 10, 0, "<svg width=\"375pt\" height=\"300pt\"\n viewBox=\"0 0 500 400\"\n", {0, 0, 500, 400}},
        // drawn at another scale the picture is that many tenths of the plot's size (--scale 2, 3)
        {{500, 400}, 20, 96, "<svg width=\"750pt\" height=\"600pt\"\n viewBox=\"0 0 1000 800\"\n", {0, 0, 1000, 800}},
        {{500, 400},
         30,
         96,
         "<svg width=\"1125pt\" height=\"900pt\"\n viewBox=\"0 0 1500 1200\"\n",
         {0, 0, 1500, 1200}},
        // another plot size, and a scale that leaves half pixels
        {{631, 617},
         10,
         96,
         "<svg width=\"473.25pt\" height=\"462.75pt\"\n viewBox=\"0 0 631 617\"\n",
         {0, 0, 631, 617}},
        {{631, 617},
         15,
         96,
         "<svg width=\"709.875pt\" height=\"694.125pt\"\n viewBox=\"0 0 946.5 925.5\"\n",
         {0, 0, 946.5, 925.5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.plot.width() << "x" << c.plot.height() << " scale " << c.scale << " at "
                                        << c.dotsPerInch << " dpi");
        PlotGeometry = ComputePlotGeometry(c.plot.width(), c.plot.height());
        const QByteArray svg = RenderGraphSvg(c.scale, c.dotsPerInch);
        EXPECT_THAT(svg.toStdString(), HasSubstr(c.head));
        // The whole drawing in the one scaled group, straight after the definitions.
        EXPECT_THAT(svg.toStdString(), HasSubstr("</defs>\n<g transform=\"scale(0.1)\">\n<g fill=\"none\""));
        EXPECT_TRUE(svg.endsWith("</g>\n</g>\n</svg>\n"));
        QSvgRenderer reader(svg);
        ASSERT_TRUE(reader.isValid());
        EXPECT_EQ(reader.viewBoxF(), c.viewBox);
        // Read in the viewBox's units, the curve starts where the drawing put it, a tenth of its units.
        QImage read(static_cast<int>(std::ceil(c.viewBox.width())), static_cast<int>(std::ceil(c.viewBox.height())),
                    QImage::Format_RGB32);
        read.fill(Qt::red);
        {
            QPainter painter(&read);
            reader.render(&painter, QRectF(QPointF(0, 0), c.viewBox.size()));
        }
        const CanvasPoint start = LastPolyline(svg).front();
        EXPECT_LT(qGray(read.pixel(start.X / 10, start.Y / 10)), 128);
        const int right = static_cast<int>(c.viewBox.width()) - 1;
        const int bottom = static_cast<int>(c.viewBox.height()) - 1;
        EXPECT_EQ(read.pixel(right, bottom), qRgb(255, 255, 255)); // the background reaches the corner
    }
    EXPECT_TRUE(sound.messageBeeps.empty());
}

// The caption names the graph: the title and description given, escaped, at the start of the drawing's
// group, where a drawing program that pastes the group keeps them with it; nothing of the toolkit.
TEST_F(SvgExport, TheCaptionNamesTheGraph)
{
    const struct {
        SvgCaption caption;
        const char* group;
    } cases[] = {
        {{"Graph of the elongation x over the time t", "Time span from 0 to 10 s. Period 2.005 s."},
         "<g transform=\"scale(0.1)\">\n<title>Graph of the elongation x over the time t</title>\n"
         "<desc>Time span from 0 to 10 s. Period 2.005 s.</desc>\n<g "},
        {{"Graph der Auslenkung x über der Zeit t", "Periode 2,005 s."},
         "<g transform=\"scale(0.1)\">\n<title>Graph der Auslenkung x \xc3\xbc"
         "ber der Zeit t</title>\n"
         "<desc>Periode 2,005 s.</desc>\n<g "},
        {{"x < 1 & \"y\"", ""}, "<g transform=\"scale(0.1)\">\n<title>x &lt; 1 &amp; &quot;y&quot;</title>\n<g "},
        {{}, "<g transform=\"scale(0.1)\">\n<g "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption.title.toStdString());
        const QByteArray svg = RenderGraphSvg(10, 96, {}, c.caption);
        EXPECT_THAT(svg.toStdString(), HasSubstr(c.group));
        EXPECT_EQ(svg.count("<title>"), c.caption.title.isEmpty() ? 0 : 1);
        EXPECT_EQ(svg.count("<desc>"), c.caption.description.isEmpty() ? 0 : 1);
        EXPECT_THAT(svg.toStdString(), Not(HasSubstr("Qt")));
        EXPECT_TRUE(QSvgRenderer(svg).isValid());
    }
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

// The picture as librsvg renders it at the plot's pixels and at 300 dpi, beside the same drawing with
// its tenths scaled by the viewBox alone (no group), as the picture was once written: the same
// pixels, but for the edges of a few glyphs that librsvg shades by a level or two when the scale
// comes from a transform rather than the viewBox.
TEST_F(SvgExport, RendersAsTheDrawingScaledByTheViewBox)
{
    SetSolution({1.0, 0.5, 0.0, -0.5, -1.0}, 4);
    const QByteArray svg = RenderGraphSvg();
    QByteArray scaledByViewBox = svg;
    scaledByViewBox.replace("viewBox=\"0 0 500 400\"", "viewBox=\"0 0 5000 4000\"");
    scaledByViewBox.replace("<g transform=\"scale(0.1)\">\n", "");
    scaledByViewBox.replace("</g>\n</g>\n</svg>", "</g>\n</svg>");
    ASSERT_NE(scaledByViewBox.size(), svg.size());
    // Qt's reader gives both the same size (from the width and height in points).
    EXPECT_EQ(QSvgRenderer(svg).defaultSize(), QSvgRenderer(scaledByViewBox).defaultSize());
    EXPECT_FALSE(QSvgRenderer(svg).defaultSize().isEmpty());
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const auto render = [&folder](const QByteArray& document, const QString& name, int dotsPerInch) {
        QFile file(folder.filePath(name + ".svg"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(document);
        file.close();
        QProcess rsvg;
        rsvg.start(QStringLiteral("rsvg-convert"),
                   {QStringLiteral("--dpi-x"), QString::number(dotsPerInch), QStringLiteral("--dpi-y"),
                    QString::number(dotsPerInch), QStringLiteral("-o"), folder.filePath(name + ".png"),
                    file.fileName()});
        EXPECT_TRUE(rsvg.waitForFinished(60000)) << "rsvg-convert (librsvg2-bin) did not run";
        EXPECT_EQ(rsvg.exitCode(), 0) << rsvg.readAllStandardError().toStdString();
        return QImage(folder.filePath(name + ".png")).convertToFormat(QImage::Format_ARGB32);
    };
    for (const auto& [dotsPerInch, size] : {std::pair{96, QSize(500, 400)}, std::pair{300, QSize(1563, 1250)}}) {
        SCOPED_TRACE(dotsPerInch);
        const QImage picture = render(svg, QStringLiteral("picture"), dotsPerInch);
        const QImage former = render(scaledByViewBox, QStringLiteral("former"), dotsPerInch);
        ASSERT_EQ(picture.size(), size);
        ASSERT_EQ(former.size(), size);
        int differing = 0;
        int largest = 0;
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                const QRgb a = picture.pixel(x, y);
                const QRgb b = former.pixel(x, y);
                if (a == b)
                    continue;
                ++differing;
                largest = std::max({largest, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                    std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
            }
        }
        EXPECT_LE(largest, 2);
        EXPECT_LE(differing, size.width() * size.height() / 1000);
    }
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
    EXPECT_EQ(reader.viewBoxF(), QRectF(0, 0, 500, 400));
}

TEST_F(SvgExport, HandlesThePlotBeforeTheFirstResize)
{
    PlotGeometry = {};
    const QByteArray svg = RenderGraphSvg();
    EXPECT_THAT(svg.toStdString(), HasSubstr("<svg width=\"0pt\" height=\"0pt\""));
    EXPECT_THAT(svg.toStdString(), HasSubstr("</svg>"));
    // No viewBox of no size: an empty picture, with the drawing's group all the same.
    EXPECT_THAT(svg.toStdString(), HasSubstr("<svg width=\"0pt\" height=\"0pt\"\n xmlns="));
    EXPECT_THAT(svg.toStdString(), HasSubstr("<g transform=\"scale(0.1)\">"));
}

} // namespace
} // namespace pendrava
