#include "platform/qt/Bitmap.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <climits>

namespace pendrava {
namespace {

struct BitmapSize {
    int width;
    int height;
};

class BitmapSizes : public testing::TestWithParam<BitmapSize> {};

// Every pixel of the image is its own: writable to the last byte and read back as written.
TEST_P(BitmapSizes, IsAWritableImageOfExactlyThatSize)
{
    const auto [width, height] = GetParam();
    QImage bitmap = NewBitmap(width, height);
    ASSERT_FALSE(bitmap.isNull());
    EXPECT_EQ(bitmap.size(), QSize(width, height));
    EXPECT_EQ(bitmap.format(), QImage::Format_RGB32);
    EXPECT_EQ(bitmap.bytesPerLine(), width * 4);
    bitmap.fill(Qt::white);
    bitmap.setPixel(width - 1, height - 1, qRgb(0, 0, 0));
    EXPECT_EQ(bitmap.pixel(width - 1, height - 1), qRgb(0, 0, 0));
    if (width > 1) {
        EXPECT_EQ(bitmap.pixel(0, 0), qRgb(255, 255, 255));
        EXPECT_EQ(bitmap.pixel(width - 2, height - 1), qRgb(255, 255, 255));
    }
}

// The design's graph, a single pixel, and sizes on both sides of one and of several huge pages.
INSTANTIATE_TEST_SUITE_P(Sizes, BitmapSizes,
                         testing::Values(BitmapSize{630, 620}, BitmapSize{1, 1}, BitmapSize{512, 1024},
                                         BitmapSize{512, 1025}, BitmapSize{1920, 1080}, BitmapSize{3, 100000}));

TEST(Bitmap, EmptyAndImpossibleSizesGiveANullImage)
{
    for (const auto [width, height] : {BitmapSize{0, 10}, BitmapSize{10, 0}, BitmapSize{-1, 10}, BitmapSize{10, -5},
                                       BitmapSize{INT_MIN, INT_MIN}, BitmapSize{INT_MAX, INT_MAX}})
        EXPECT_TRUE(NewBitmap(width, height).isNull()) << width << " x " << height;
}

// A copy (the clipboard keeps one) must neither change when the window draws again nor lose its
// pixels when the window's bitmap is replaced.
TEST(Bitmap, ACopyKeepsItsPixelsWhenTheOriginalIsDrawnOnOrReplaced)
{
    QImage bitmap = NewBitmap(64, 32);
    bitmap.fill(Qt::white);
    const QImage copy = bitmap;
    {
        QPainter painter(&bitmap);
        painter.fillRect(0, 0, 64, 32, Qt::black);
    }
    EXPECT_EQ(bitmap.pixel(10, 10), qRgb(0, 0, 0));
    EXPECT_EQ(copy.pixel(10, 10), qRgb(255, 255, 255));

    QImage kept = NewBitmap(8, 8);
    kept.fill(Qt::black);
    const QImage held = kept;
    kept = NewBitmap(8, 8);
    kept.fill(Qt::white);
    EXPECT_EQ(held.pixel(7, 7), qRgb(0, 0, 0));
    EXPECT_EQ(kept.pixel(7, 7), qRgb(255, 255, 255));
}

} // namespace
} // namespace pendrava
