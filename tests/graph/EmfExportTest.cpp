// The clipboard's metafile picture: the same DrawGraph call as the screen and the SVG, on an EMF whose
// frame is the plot's size on paper and whose logical units are tenths of a screen pixel. The metafile
// is read back record by record.
#include "GraphFixture.h"
#include "RecordingCanvas.h"
#include "graph/qt/EmfCanvas.h"
#include "graph/qt/EmfExport.h"
#include "graph/qt/PainterCanvas.h"

#include <QBuffer>
#include <QByteArray>
#include <QSvgGenerator>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace pendrava {
namespace {

using ::testing::ElementsAre;

// Record types of the EMF format (MS-EMF 2.1.1).
constexpr std::uint32_t EmrHeader = 1, EmrPolyline = 4, EmrSetWindowExtEx = 9, EmrEof = 14, EmrSetMapMode = 17,
                        EmrExtCreateFontIndirectW = 82, EmrExtTextOutW = 84, EmrExtCreatePen = 95, EmrPolyline16 = 87;
constexpr std::uint32_t MapModeAnisotropic = 8;

struct Record {
    std::uint32_t type = 0;
    QByteArray bytes; // the whole record, its type and size included
    std::int32_t Int(qsizetype at) const
    {
        std::int32_t value = 0;
        std::memcpy(&value, bytes.constData() + at, sizeof value);
        return value;
    }
};

// The records in order; empty where a record's size does not fit the bytes.
std::vector<Record> Records(const QByteArray& emf)
{
    std::vector<Record> records;
    qsizetype at = 0;
    while (at + 8 <= emf.size()) {
        std::uint32_t type = 0, size = 0;
        std::memcpy(&type, emf.constData() + at, 4);
        std::memcpy(&size, emf.constData() + at + 4, 4);
        if (size < 8 || size % 4 || at + size > emf.size())
            return {};
        records.push_back({type, emf.mid(at, size)});
        at += size;
    }
    return at == emf.size() ? records : std::vector<Record>{};
}

std::vector<const Record*> OfType(const std::vector<Record>& records, std::uint32_t type)
{
    std::vector<const Record*> found;
    for (const Record& record : records)
        if (record.type == type)
            found.push_back(&record);
    return found;
}

// The points of an EMR_POLYLINE or EMR_POLYLINE16 record.
std::vector<CanvasPoint> Points(const Record& record)
{
    std::vector<CanvasPoint> points(static_cast<std::size_t>(record.Int(24)));
    for (std::size_t i = 0; i < points.size(); ++i) {
        const qsizetype at = 28 + static_cast<qsizetype>(i) * (record.type == EmrPolyline16 ? 4 : 8);
        if (record.type == EmrPolyline16) {
            std::int16_t xy[2];
            std::memcpy(xy, record.bytes.constData() + at, sizeof xy);
            points[i] = {xy[0], xy[1]};
        } else {
            points[i] = {record.Int(at), record.Int(at + 4)};
        }
    }
    return points;
}

// A text record's string, reference point and advances.
struct Text {
    std::string text;
    CanvasPoint reference;
    std::int32_t width = 0; // the sum of the advances
    bool operator==(const Text&) const = default;
};

inline void PrintTo(const Text& text, std::ostream* os)
{
    *os << '"' << text.text << "\" at (" << text.reference.X << "," << text.reference.Y << ") width " << text.width;
}

Text ReadText(const Record& record)
{
    Text text;
    text.reference = {record.Int(36), record.Int(40)};
    const std::int32_t count = record.Int(44);
    const std::int32_t stringAt = record.Int(48);
    const std::int32_t advancesAt = record.Int(72);
    for (std::int32_t i = 0; i < count; ++i) {
        std::uint16_t unit = 0;
        std::memcpy(&unit, record.bytes.constData() + stringAt + 2 * i, 2);
        text.text += static_cast<char>(unit);
        text.width += advancesAt ? record.Int(advancesAt + 4 * i) : 0;
    }
    return text;
}

// A PainterCanvas on an SVG that notes where each text goes, as the SVG's drawing places it: the
// baseline's left end and the cell's width.
class SvgTexts final : public Canvas {
public:
    explicit SvgTexts(QSvgGenerator& svg) : svg_(svg), canvas_(svg) {}
    std::vector<Text> texts;
    std::int32_t fontHeight = 13;

    void FillRect(const CanvasRect& rect) override { canvas_.FillRect(rect); }
    void MoveTo(std::int32_t x, std::int32_t y) override { canvas_.MoveTo(x, y); }
    void LineTo(std::int32_t x, std::int32_t y) override { canvas_.LineTo(x, y); }
    void Polygon(std::span<const CanvasPoint> points) override { canvas_.Polygon(points); }
    void Polyline(std::span<const CanvasPoint> points) override { canvas_.Polyline(points); }
    void TextOut(std::int32_t x, std::int32_t y, std::string_view text) override
    {
        const QFontMetrics metrics(canvas_.Font(), &svg_);
        texts.push_back({std::string(text), {x, y + metrics.ascent()}, canvas_.TextWidth(text)});
        canvas_.TextOut(x, y, text);
    }
    std::int32_t TextWidth(std::string_view text) override { return canvas_.TextWidth(text); }
    std::int32_t TextHeight(std::string_view text) override { return canvas_.TextHeight(text); }
    void SetBrushColor(CanvasColor color) override { canvas_.SetBrushColor(color); }
    void SetPenWidth(std::int32_t width) override { canvas_.SetPenWidth(width); }
    void SetPenColor(CanvasColor color) override { canvas_.SetPenColor(color); }
    void SetPenDash(std::span<const std::int32_t> pattern) override { canvas_.SetPenDash(pattern); }
    void SetFontName(std::string_view name) override { canvas_.SetFontName(name); }
    void SetFontHeight(std::int32_t height) override { canvas_.SetFontHeight(height); }

private:
    QSvgGenerator& svg_;
    PainterCanvas canvas_;
};

// The height and face of each font the metafile makes (EMR_EXTCREATEFONTINDIRECTW's LOGFONTW).
std::vector<std::pair<std::int32_t, std::u16string>> Fonts(const std::vector<Record>& records)
{
    std::vector<std::pair<std::int32_t, std::u16string>> fonts;
    for (const Record* font : OfType(records, EmrExtCreateFontIndirectW)) {
        std::u16string face;
        for (qsizetype at = 40; at < 40 + 64; at += 2) {
            char16_t unit = 0;
            std::memcpy(&unit, font->bytes.constData() + at, 2);
            if (!unit)
                break;
            face += unit;
        }
        fonts.emplace_back(font->Int(12), face);
    }
    return fonts;
}

class EmfExport : public GraphFixture {};

// The header states the plot's size on the screen in hundredths of a millimetre at the screen's
// resolution; the logical units are ten per screen pixel, mapped onto that frame.
TEST_F(EmfExport, FramesThePlotsScreenSizeAndDrawsTenTimesFiner)
{
    SetSolution({1.0, 0.5, 0.0, -0.5, -1.0}, 4);
    const struct {
        double dotsPerInch;
        std::int32_t scale, width, height; // the frame in 0.01 mm
        std::int32_t windowWidth, windowHeight;
    } cases[] = {
        {96, 10, 13229, 10583, 5000, 4000},   // 500 x 400 pixels at 96 dpi: 132.29 x 105.83 mm
        {120, 10, 10583, 8467, 5000, 4000},   // the same pixels at 120 dpi are smaller
        {0, 10, 13229, 10583, 5000, 4000},    // no known resolution: 96 dpi
        {96, 30, 39688, 31750, 15000, 12000}, // drawn at scale 30: three times the size
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dotsPerInch << " dpi, scale " << c.scale);
        const QByteArray emf = RenderGraphEmf(c.scale, c.dotsPerInch);
        const std::vector<Record> records = Records(emf);
        ASSERT_GE(records.size(), 3u);
        const Record& header = records.front();
        ASSERT_EQ(header.type, EmrHeader);
        EXPECT_THAT((std::vector<std::int32_t>{header.Int(24), header.Int(28), header.Int(32), header.Int(36)}),
                    ElementsAre(0, 0, c.width, c.height));
        EXPECT_EQ(header.bytes.mid(40, 4), QByteArray(" EMF"));
        EXPECT_EQ(header.Int(48), emf.size());                                // nBytes
        EXPECT_EQ(header.Int(52), static_cast<std::int32_t>(records.size())); // nRecords
        EXPECT_EQ(records.back().type, EmrEof);

        const auto mapMode = OfType(records, EmrSetMapMode);
        ASSERT_EQ(mapMode.size(), 1u);
        EXPECT_EQ(mapMode[0]->Int(8), MapModeAnisotropic);
        const auto window = OfType(records, EmrSetWindowExtEx);
        ASSERT_EQ(window.size(), 1u);
        EXPECT_EQ(window[0]->Int(8), c.windowWidth);
        EXPECT_EQ(window[0]->Int(12), c.windowHeight);
    }
    EXPECT_TRUE(sound.messageBeeps.empty());
}

TEST_F(EmfExport, DrawsTheRecordedCurveWithTheScaledPen)
{
    // A fast oscillation: the full 16 001 points.
    Solution.StepCount = MaxSteps;
    for (std::int32_t i = 0; i <= MaxSteps; ++i)
        Solution.x[i] = i % 2 ? -1.0 : 1.0;
    Solution.xMax = 1.0;
    RecordingCanvas recorded;
    DrawGraph(recorded, 10.0);

    const std::vector<Record> records = Records(RenderGraphEmf());
    // The curve is the last polyline; libEMF writes 16-bit points where they fit.
    const Record* curve = nullptr;
    for (const Record& record : records)
        if (record.type == EmrPolyline || record.type == EmrPolyline16)
            curve = &record;
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(Points(*curve), recorded.polylines.at(0));
    EXPECT_EQ(Points(*curve).size(), MaxCurvePoints);

    // Pens of the axes (1 screen pixel) and of the curve (2), in tenths.
    std::vector<std::int32_t> widths;
    for (const Record* pen : OfType(records, EmrExtCreatePen))
        widths.push_back(pen->Int(32));
    EXPECT_THAT(widths, testing::Contains(10));
    EXPECT_THAT(widths, testing::Contains(20));
    EXPECT_TRUE(sound.messageBeeps.empty());
}

// Every label is a text record at the place and with the width the SVG's drawing gives it, in Arial
// of 13 screen pixels.
TEST_F(EmfExport, WritesTheLabelsAsTextWhereTheSvgPlacesThem)
{
    SetSolution({1.0, 0.5, 0.0, -0.5, -1.0}, 4);
    QBuffer svgBytes;
    svgBytes.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&svgBytes);
    svg.setResolution(96);
    std::vector<Text> expected;
    {
        SvgTexts measured(svg);
        DrawGraph(measured, 10.0);
        expected = measured.texts;
    }
    const std::vector<Record> records = Records(RenderGraphEmf());
    std::vector<Text> texts;
    for (const Record* text : OfType(records, EmrExtTextOutW))
        texts.push_back(ReadText(*text));
    ASSERT_GE(texts.size(), 4u); // the axis names and at least two tick labels
    EXPECT_EQ(texts, expected);
    std::vector<std::string> strings;
    for (const Text& text : texts)
        strings.push_back(text.text);
    EXPECT_THAT(strings, testing::IsSupersetOf({"t", "x", "1.0", "10.00"}));
    // A negative height is the character height: Qt's pixel size, 13 screen pixels in tenths.
    EXPECT_THAT(Fonts(records), ElementsAre(std::make_pair(-130, std::u16string(u"Arial"))));
}

TEST_F(EmfExport, StaysAWholeMetafileWhenTheDrawingFails)
{
    Solution.xMax = 1e-310; // overflows before anything is drawn
    const QByteArray emf = RenderGraphEmf();
    EXPECT_THAT(sound.messageBeeps, ElementsAre(MB_ICONERROR));
    const std::vector<Record> records = Records(emf);
    ASSERT_GE(records.size(), 2u);
    EXPECT_EQ(records.front().type, EmrHeader);
    EXPECT_EQ(records.back().type, EmrEof);
    EXPECT_EQ(records.front().Int(32), 13229);
}

TEST_F(EmfExport, HandlesThePlotBeforeTheFirstResize)
{
    PlotGeometry = {};
    const std::vector<Record> records = Records(RenderGraphEmf());
    ASSERT_GE(records.size(), 2u);
    EXPECT_EQ(records.front().Int(32), 0);
    EXPECT_EQ(records.back().type, EmrEof);
}

// The RTF document holds the metafile's bytes in hex as its one picture, at the frame's size: twips
// (1/1440 inch) shown, hundredths of a millimetre as the picture's own.
TEST_F(EmfExport, WrapsTheMetafileInAnRtfPictureAtItsFramesSize)
{
    SetSolution({1.0, 0.5, 0.0, -0.5, -1.0}, 4);
    PlotGeometry = ComputePlotGeometry(616, 569); // the graph at the window's design size
    const QByteArray emf = RenderGraphEmf();
    const QByteArray rtf = RtfWithEmf(emf);
    ASSERT_TRUE(rtf.startsWith("{\\rtf1"));
    EXPECT_TRUE(rtf.endsWith("}}"));
    // 616 x 569 pixels at 96 dpi: 162.98 x 150.55 mm, 6.4167 x 5.9271 inches.
    const qsizetype picture = rtf.indexOf("{\\pict");
    ASSERT_GE(picture, 0);
    const qsizetype data = rtf.indexOf('\n', picture);
    EXPECT_EQ(rtf.mid(picture, data - picture),
              QByteArray("{\\pict\\emfblip\\picw16298\\pich15055\\picwgoal9240\\pichgoal8535"));
    QByteArray hex = rtf.mid(data, rtf.size() - 2 - data);
    hex.replace('\n', "");
    EXPECT_EQ(QByteArray::fromHex(hex), emf);
}

// A finished canvas draws nothing more, and gives its bytes once.
TEST(EmfCanvas, EndsOnce)
{
    EmfCanvas canvas(100, 100, 2646, 2646, u"test", u"");
    canvas.FillRect({0, 0, 100, 100});
    const QByteArray first = canvas.Finish();
    EXPECT_FALSE(first.isEmpty());
    EXPECT_TRUE(canvas.Finish().isEmpty());
    EXPECT_THROW(canvas.FillRect({0, 0, 10, 10}), std::runtime_error);
}

} // namespace
} // namespace pendrava
