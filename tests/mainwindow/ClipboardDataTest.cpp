// The copy's clipboard content: each image type with its own bytes, the SVG under "image/svg+xml" and
// the PNG under "image/png", and the bitmap for the image targets only where the platform keeps the
// types apart.
#include "FormMainFixture.h"

#include "graph/qt/EmfExport.h"
#include "graph/qt/GraphBitmap.h"
#include "mainwindow/ClipboardData.h"
#include "mainwindow/FormMain.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace pendrava {
namespace {

// Both sides of a comparison are brought to RGB32, because QImage equality also requires the same
// pixel format. Bytes that do not decode leave a null image, which equals no drawn bitmap.
QImage Decoded(const QByteArray& bytes, const char* format)
{
    QImage image;
    image.loadFromData(bytes, format);
    return image.convertToFormat(QImage::Format_RGB32);
}

TEST(ClipboardData, EachTypeHasItsOwnBytesAndTheBitmapOnlyWhereThePlatformKeepsTheTypesApart)
{
    QImage bitmap(40, 30, QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    // One black pixel off the centre of an image that is not square: a blank, mirrored or turned
    // picture would not compare equal.
    bitmap.setPixel(3, 4, qRgb(0, 0, 0));
    const QByteArray svg = "<?xml version=\"1.0\"?><svg width=\"400\" height=\"300\"/>";
    // The platform name is passed in as text, so the rows for all four names run on any machine.
    const struct {
        const char* platform;
        bool bitmapToo;
    } rows[] = {{"xcb", true}, {"offscreen", true}, {"wayland", false}, {"wayland-egl", false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.platform);
        const std::unique_ptr<QMimeData> data(GraphMimeData(svg, bitmap, row.platform));
        EXPECT_EQ(data->data("image/svg+xml"), svg);
        const QByteArray png = data->data("image/png");
        // The eight bytes of the PNG signature. The P is no hexadecimal digit, so the escape ends
        // after 89.
        EXPECT_TRUE(png.startsWith("\x89PNG\r\n\x1a\n"));
        EXPECT_EQ(Decoded(png, "PNG"), bitmap);
        EXPECT_EQ(data->hasImage(), row.bitmapToo);
        if (row.bitmapToo) {
            EXPECT_EQ(qvariant_cast<QImage>(data->imageData()), bitmap);
        }
        EXPECT_FALSE(data->hasText());
    }
}

// The metafile for office suites, alone and as the picture of an RTF document, is offered beside the other types on every platform, under the type
// LibreOffice reads as an EMF, with its own bytes; it is no image/* type, so Qt's Wayland clipboard
// does not serve it from the bitmap either.
TEST(ClipboardData, OffersTheMetafileBesideTheOtherTypesWhereOneIsGiven)
{
    QImage bitmap(40, 30, QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    const QByteArray svg = "<?xml version=\"1.0\"?><svg width=\"400\" height=\"300\"/>";
    const QByteArray emf("\x01\0\0\0 EMF bytes", 14);
    EXPECT_EQ(QByteArray(EmfMimeType), QByteArray("application/x-openoffice-emf;windows_formatname=\"Image EMF\""));
    for (const char* platform : {"xcb", "wayland"}) {
        SCOPED_TRACE(platform);
        const std::unique_ptr<QMimeData> data(GraphMimeData(svg, bitmap, platform, emf));
        EXPECT_EQ(data->data(EmfMimeType), emf);
        EXPECT_EQ(data->data("text/rtf"), RtfWithEmf(emf));
        EXPECT_EQ(data->data("image/svg+xml"), svg);
        EXPECT_EQ(Decoded(data->data("image/png"), "PNG"), bitmap);
        EXPECT_FALSE(QString::fromLatin1(EmfMimeType).startsWith(QLatin1String("image/")));
        const std::unique_ptr<QMimeData> without(GraphMimeData(svg, bitmap, platform));
        EXPECT_FALSE(without->hasFormat(EmfMimeType));
        EXPECT_FALSE(without->hasFormat("text/rtf"));
    }
}

class ClipboardDataTest : public testing::FormMainFixture {};

TEST_F(ClipboardDataTest, TheCopyOffersTheScreenBitmapAsPngBytesBesideTheSvg)
{
    CreateAtDesignSize();
    // The key event is handled before keyClick returns, so the clipboard can be read at once.
    QTest::keyClick(&form->Edit_Mass, Qt::Key_Insert, Qt::ControlModifier);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->data("image/svg+xml").startsWith("<?xml"));
    const QImage png = Decoded(data->data("image/png"), "PNG");
    EXPECT_EQ(png, form->ImageGraph.Bitmap.convertToFormat(QImage::Format_RGB32));
}

// The copy offers the graph as a metafile too: the picture drawn for the clipboard at the screen's
// resolution, in the same transaction as the SVG and the PNG.
TEST_F(ClipboardDataTest, TheCopyOffersTheGraphAsAMetafileBesideTheSvgAndThePng)
{
    CreateAtDesignSize();
    QTest::keyClick(&form->Edit_Mass, Qt::Key_Insert, Qt::ControlModifier);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->hasFormat("image/svg+xml"));
    EXPECT_TRUE(data->hasFormat("image/png"));
    const QByteArray emf = data->data(EmfMimeType);
    ASSERT_GE(emf.size(), 88);
    EXPECT_EQ(emf.mid(40, 4), QByteArray(" EMF"));
    EXPECT_EQ(emf, RenderGraphEmf(10, ScreenDotsPerInch()));
    EXPECT_EQ(data->data("text/rtf"), RtfWithEmf(emf));
}

} // namespace
} // namespace pendrava
