// How the window looks: texts inside their controls, the pressed law buttons, the graph at the
// screen's device pixel ratio, and what a paint of the graph costs.
#include "FormMainFixture.h"

#include "settings/Settings.h"
#include "graph/PlotGeometry.h"
#include "graph/Renderer.h"
#include "graph/qt/PainterCanvas.h"
#include "mainwindow/FormMain.h"
#include "mainwindow/LanguageTexts.h"
#include "platform/Locale.h"
#include "platform/RecordingMessageBox.h"
#include "platform/RecordingSound.h"
#include "simulation/Oscillator.h"
#include "support/ChildUnderLocale.h"
#include "support/SimulationState.h"

#include <QApplication>
#include <QClipboard>
#include <QCryptographicHash>
#include <QMimeData>
#include <QPaintEvent>
#include <QRegularExpression>
#include <QScreen>
#include <QWindow>
#include <QFontInfo>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace pendrava {
namespace {

// The window at the design size (client area 812 x 626) is CreateAtDesignSize's.
class WindowLookTest : public testing::FormMainFixture {};

// ---- texts inside their controls --------------------------------------------------------------

int TextWidth(const QWidget& control, const QString& text)
{
    return QFontMetrics(control.font()).horizontalAdvance(text);
}

// Every label, unit and caption of the column against the box its control leaves it, for one
// language and the current pair of laws, measured with the fonts the controls actually resolve:
// - the symbols and their subscripts end 3 pixels left of the fields (the gap of "max" in the
//   description); the letter before a subscript ends where the subscript starts, Δ where the t does;
// - the units end 4 pixels inside the client area (the column's own spacing);
// - each label's cell is no higher than the label;
// - a button's caption keeps on its right the margin it has on its left.
void ExpectEveryTextFits(TFormMain& form, const std::string& context)
{
    SCOPED_TRACE(context);
    const int fieldLeft = form.Edit_Mass.x();
    for (QLabel* label : {&form.Label_Mass, &form.Label_FrictionConstant, &form.Label_SpringConstant, &form.Label_tMax,
                          &form.Label_tMax_Subscript, &form.Label_Delta, &form.Label_deltaT, &form.Label_x0,
                          &form.Label_x0_Subscript, &form.Label_v0, &form.Label_v0_Subscript}) {
        SCOPED_TRACE(label->text().toStdString());
        EXPECT_LE(label->x() + TextWidth(*label, label->text()), fieldLeft - 3);
        EXPECT_LE(QFontMetrics(label->font()).height(), label->height());
    }
    const struct {
        QLabel* symbol;
        QLabel* next;
    } pairs[] = {{&form.Label_tMax, &form.Label_tMax_Subscript},
                 {&form.Label_Delta, &form.Label_deltaT},
                 {&form.Label_x0, &form.Label_x0_Subscript},
                 {&form.Label_v0, &form.Label_v0_Subscript}};
    for (const auto& pair : pairs) {
        SCOPED_TRACE(pair.symbol->text().toStdString());
        EXPECT_LE(pair.symbol->x() + TextWidth(*pair.symbol, pair.symbol->text().trimmed()), pair.next->x());
    }
    for (QLabel* unit : {&form.Label_Mass_Unit, &form.Label_FrictionConstant_Unit, &form.Label_SpringConstant_Unit,
                         &form.Label_tMax_Unit, &form.Label_deltaT_Unit, &form.Label_x0_Unit, &form.Label_v0_Unit}) {
        SCOPED_TRACE(unit->text().toStdString());
        EXPECT_LE(unit->x() + TextWidth(*unit, unit->text()), form.width() - 4);
        EXPECT_LE(QFontMetrics(unit->font()).height(), unit->height());
    }
    for (SpeedButton* button :
         {&form.SpeedButtonFrictionPower0, &form.SpeedButtonFrictionPower1, &form.SpeedButtonFrictionPower2,
          &form.SpeedButtonElongationPower1, &form.SpeedButtonElongationPower2, &form.SpeedButtonElongationPower3,
          &form.SpeedButtonRestoreDefaults}) {
        SCOPED_TRACE(button->text().toStdString());
        const int picture = button->icon().isNull() ? 0 : 16 + button->Spacing;
        EXPECT_LE(button->Margin + picture + TextWidth(*button, button->text()), button->width() - button->Margin);
        EXPECT_LE(QFontMetrics(button->font()).height(), button->height());
    }
}

TEST_F(WindowLookTest, EveryTextOfBothLanguagesAndEveryLawFitsItsControl)
{
    for (const std::uint8_t language : {0, 1}) {
        Language = language;
        CreateAtDesignSize();
        ASSERT_EQ(form->SpeedButtonRestoreDefaults.text().toStdString(), TextsFor(language).CaptionRestoreDefaults);
        for (const int friction : {0, 1, 2})
            for (const int spring : {1, 2, 3}) {
                form->FrictionGroup().button(friction)->click();
                form->ElongationGroup().button(spring)->click();
                ExpectEveryTextFits(*form, "language " + std::to_string(language) + ", friction law " +
                                               std::to_string(friction) + ", spring law " + std::to_string(spring));
            }
        form.reset();
    }
}

TEST_F(WindowLookTest, TheFontsResolveToTheMeasuredFace)
{
    CreateAtDesignSize();
    // The face the sizes were measured with; another would need measuring anew.
    EXPECT_EQ(QFontInfo(form->Label_Mass.font()).family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(QFontInfo(form->Label_tMax_Subscript.font()).family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(QFontInfo(form->SpeedButtonRestoreDefaults.font()).family(), QStringLiteral("Liberation Sans"));
}

// ---- the pressed law buttons ------------------------------------------------------------------

// The mean lightness of a row of a button's picture, over its middle half.
double RowLightness(const QImage& image, int y)
{
    double sum = 0;
    int count = 0;
    for (int x = image.width() / 4; x < image.width() * 3 / 4; ++x, ++count)
        sum += image.pixelColor(x, y).lightness();
    return sum / count;
}

// The mean lightness of a column over the middle half of its height.
double ColumnLightness(const QImage& image, int x)
{
    double sum = 0;
    int count = 0;
    for (int y = image.height() / 4; y < image.height() * 3 / 4; ++y, ++count)
        sum += image.pixelColor(x, y).lightness();
    return sum / count;
}

// A lowered button has its shadow on the top and left and its light on the bottom and right: the
// outer two rows and columns of each side, compared, tell whether it is sunken.
struct Edges {
    double topMinusBottom;
    double leftMinusRight;
};

Edges EdgeContrast(QWidget& button)
{
    const QImage image = button.grab().toImage();
    const int w = image.width(), h = image.height();
    return {(RowLightness(image, 0) + RowLightness(image, 1)) -
                (RowLightness(image, h - 1) + RowLightness(image, h - 2)),
            (ColumnLightness(image, 0) + ColumnLightness(image, 1)) -
                (ColumnLightness(image, w - 1) + ColumnLightness(image, w - 2))};
}

TEST_F(WindowLookTest, APressedLawButtonIsPlainlySunkenInALightAndADarkPalette)
{
    CreateAtDesignSize();
    const QPalette light = form->SpeedButtonFrictionPower0.palette();
    const QPalette dark(QColor(53, 53, 53), QColor(42, 42, 42));
    const struct {
        const char* name;
        QPalette palette;
    } palettes[] = {{"light", light}, {"dark", dark}};
    for (const auto& row : palettes) {
        SCOPED_TRACE(row.name);
        for (SpeedButton* button : {&form->SpeedButtonFrictionPower0, &form->SpeedButtonElongationPower3})
            button->setPalette(row.palette);
        form->FrictionGroup().button(0)->click();
        ASSERT_TRUE(form->SpeedButtonFrictionPower0.isChecked());
        ASSERT_FALSE(form->SpeedButtonElongationPower3.isChecked());
        const Edges down = EdgeContrast(form->SpeedButtonFrictionPower0);
        const Edges up = EdgeContrast(form->SpeedButtonElongationPower3);
        // Down: the top and left edges are clearly darker than the bottom and right ones (two rows of
        // lightness summed; 60 is a difference a user sees at a glance). Up: not so.
        EXPECT_LT(down.topMinusBottom, -60);
        EXPECT_LT(down.leftMinusRight, -60);
        EXPECT_GT(up.topMinusBottom, -20);
        EXPECT_GT(up.leftMinusRight, -20);
        // And the same button changes as clearly when it comes up.
        form->FrictionGroup().button(1)->click();
        const Edges released = EdgeContrast(form->SpeedButtonFrictionPower0);
        EXPECT_GT(released.topMinusBottom - down.topMinusBottom, 60);
    }
}

// ---- the graph at the screen's resolution -----------------------------------------------------

// A digest of an image's pixels, as 32-bit RGB, row by row.
QByteArray PixelDigest(const QImage& image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (int y = 0; y < rgb.height(); ++y)
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(rgb.constScanLine(y)), rgb.width() * 4));
    return hash.result().toHex();
}

// The graph as DrawGraph draws it at scale 1 onto a plain image of the plot's size.
QImage PlainScaleOneGraph()
{
    QImage image(PlotGeometry.Horizontal.Size, PlotGeometry.Vertical.Size, QImage::Format_RGB32);
    image.fill(Qt::white);
    PainterCanvas canvas(image);
    DrawGraph(canvas, 1.0);
    return image;
}

// In the child: the bitmap's size and ratio, whether it has detail finer than a logical pixel, and
// the digest of the clipboard's bitmap.
TEST_F(WindowLookTest, DISABLED_ReportTheGraphAtTheScaleFactor)
{
    CreateAtDesignSize();
    const QImage& bitmap = form->ImageGraph.Bitmap;
    const qreal ratio = form->ImageGraph.devicePixelRatioF();
    // Detail finer than a logical pixel: 2 x 2 blocks of device pixels, aligned, that are not of one
    // colour; a bitmap drawn at 1 x and scaled up by 2 has none.
    int mixedBlocks = 0;
    const QImage rgb = bitmap.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y + 1 < rgb.height(); y += 2)
        for (int x = 0; x + 1 < rgb.width(); x += 2) {
            const QRgb c = rgb.pixel(x, y);
            if (rgb.pixel(x + 1, y) != c || rgb.pixel(x, y + 1) != c || rgb.pixel(x + 1, y + 1) != c)
                ++mixedBlocks;
        }
    form->PopupMenuCopy.trigger();
    const QImage copied = qvariant_cast<QImage>(QGuiApplication::clipboard()->mimeData()->imageData());
    std::printf("LOOK ratio %.2f image %dx%d bitmap %dx%d bitmapRatio %.2f mixed %d copied %dx%d %s\n", ratio,
                form->ImageGraph.width(), form->ImageGraph.height(), bitmap.width(), bitmap.height(),
                bitmap.devicePixelRatio(), mixedBlocks, copied.width(), copied.height(),
                PixelDigest(copied).constData());
    std::fflush(stdout);
}

TEST_F(WindowLookTest, AtRatioOneTheScreenBitmapIsTheGraphAtScaleOne)
{
    CreateAtDesignSize();
    ASSERT_EQ(form->ImageGraph.devicePixelRatioF(), 1.0);
    const QImage& bitmap = form->ImageGraph.Bitmap;
    EXPECT_EQ(bitmap.devicePixelRatio(), 1.0);
    EXPECT_EQ(bitmap.size(), QSize(630, 620));
    EXPECT_EQ(PixelDigest(bitmap), PixelDigest(PlainScaleOneGraph()));
}

TEST_F(WindowLookTest, AtOtherScaleFactorsTheGraphHasTheDevicesPixelsAndTheClipboardTheScaleOnePicture)
{
    CreateAtDesignSize();
    const QByteArray scaleOne = PixelDigest(PlainScaleOneGraph());
    const struct {
        const char* factor;
        const char* size;
    } table[] = {{"1.25", "788x775"}, {"1.5", "945x930"}, {"2", "1260x1240"}};
    for (const auto& row : table) {
        SCOPED_TRACE(row.factor);
        // Qt reads the scale factor once, at start: a child of its own for each.
        const QString report = QString::fromStdString(testing::RunChildWithVariable(
            "QT_SCALE_FACTOR", row.factor, "WindowLookTest.DISABLED_ReportTheGraphAtTheScaleFactor", {"LOOK "}));
        const QRegularExpressionMatch m =
            QRegularExpression(
                R"(LOOK ratio ([\d.]+) image (\d+x\d+) bitmap (\d+x\d+) bitmapRatio ([\d.]+) mixed (\d+) copied (\d+x\d+) (\w+))")
                .match(report);
        ASSERT_TRUE(m.hasMatch()) << report.toStdString();
        EXPECT_EQ(m.captured(1).toDouble(), QString(row.factor).toDouble());
        EXPECT_EQ(m.captured(2), "630x620");
        EXPECT_EQ(m.captured(3), row.size); // the device's pixels, rounded up
        EXPECT_EQ(m.captured(4).toDouble(), QString(row.factor).toDouble());
        if (QString(row.factor) == "2") {
            EXPECT_GT(m.captured(5).toInt(), 100); // letters and the curve drawn at 2 x, not scaled up
        }
        // The clipboard holds the picture the screen shows at ratio 1, pixel for pixel.
        EXPECT_EQ(m.captured(6), "630x620");
        EXPECT_EQ(m.captured(7).toLatin1(), scaleOne);
    }
}

// ---- the graph of a window larger than the desktop --------------------------------------------

TEST(GraphBound, TheGraphNeverOutgrowsTheDesktopButKeeps4096ASide)
{
    EXPECT_EQ(LargestUsefulSize({1280, 1024}), QSize(4096, 4096));
    EXPECT_EQ(LargestUsefulSize({11520, 2160}), QSize(11520, 4096));
    EXPECT_EQ(LargestUsefulSize(QSize()), QSize(4096, 4096));
    EXPECT_EQ(BoundedGraphSize({630, 620}, {1280, 1024}), QSize(630, 620));
    EXPECT_EQ(BoundedGraphSize({32585, 32761}, {1280, 1024}), QSize(4096, 4096));
    EXPECT_EQ(BoundedGraphSize({32585, 32761}, {11520, 2160}), QSize(11520, 4096));
    EXPECT_EQ(BoundedGraphSize({5000, 300}, {800, 600}), QSize(4096, 300));
}

TEST_F(WindowLookTest, AWindowWiderThanTheBoundDrawsABoundedGraphAndPaintsOnlyWhatIsExposed)
{
    CreateAtDesignSize();
    form->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX); // as a window manager that ignores the bound
    form->resize(6000, 400);
    ASSERT_EQ(form->ImageGraph.width(), 6000 - 176 - 6);
    EXPECT_EQ(PlotGeometry.Horizontal.Size, 4096);
    EXPECT_EQ(PlotGeometry.Vertical.Size, form->ImageGraph.height());
    EXPECT_EQ(form->ImageGraph.Bitmap.size(), QSize(4096, form->ImageGraph.height()));

    // A paint across the bitmap's right edge: the graph up to it, white beyond it, and nothing
    // outside the rectangle asked for.
    {
        QImage target(form->ImageGraph.size(), QImage::Format_RGB32);
        target.fill(Qt::red);
        const QRect across(4096 - 12, 40, 24, 20);
        form->ImageGraph.render(&target, across.topLeft(), QRegion(across), QWidget::DrawChildren);
        for (int y = across.top(); y <= across.bottom(); ++y)
            for (int x = across.left(); x <= across.right(); ++x)
                ASSERT_EQ(target.pixel(x, y), x < 4096 ? form->ImageGraph.Bitmap.pixel(x, y) : QColor(Qt::white).rgb())
                    << x << "," << y;
        for (const QPoint& p : {QPoint(across.left() - 1, 50), QPoint(across.right() + 1, 50), QPoint(4096, 39)})
            EXPECT_EQ(target.pixelColor(p), QColor(Qt::red)) << p.x() << "," << p.y();
    }

    // A paint touches only the rectangle it is asked for: beyond it the target keeps its own colour.
    form->resize(812, 626);
    QImage target(form->ImageGraph.size(), QImage::Format_RGB32);
    target.fill(Qt::red);
    const QRect exposed(100, 50, 40, 30);
    form->ImageGraph.render(&target, exposed.topLeft(), QRegion(exposed), QWidget::DrawChildren);
    for (const QPoint& p : {QPoint(99, 60), QPoint(140, 60), QPoint(120, 49), QPoint(120, 80), QPoint(0, 0)})
        EXPECT_EQ(target.pixelColor(p), QColor(Qt::red)) << p.x() << "," << p.y();
    for (int y = exposed.top(); y <= exposed.bottom(); ++y)
        for (int x = exposed.left(); x <= exposed.right(); ++x)
            ASSERT_EQ(target.pixel(x, y), form->ImageGraph.Bitmap.pixel(x, y)) << x << "," << y;
}

// The window takes no more than the screens can show, 4096 a side at least (the test screen is
// smaller): asked by the program or granted by the platform, as an X server without a window
// manager grants any size.
TEST_F(WindowLookTest, TheWindowNeverOutgrowsTheDesktopButKeeps4096ASide)
{
    CreateAtDesignSize();
    ASSERT_EQ(LargestUsefulSize(form->screen()->virtualSize()), QSize(4096, 4096));
    EXPECT_EQ(form->maximumSize(), QSize(4096, 4096));
    form->resize(32767, 5000);
    EXPECT_EQ(form->size(), QSize(4096, 4096));
    form->resize(812, 626);
    ASSERT_EQ(form->size(), QSize(812, 626));
    form->windowHandle()->resize(32767, 32767);
    EXPECT_TRUE(QTest::qWaitFor([this] { return form->size() != QSize(812, 626); }, 5000));
    EXPECT_EQ(form->size(), QSize(4096, 4096));
    EXPECT_EQ(form->ImageGraph.size(), QSize(4096 - 176 - 6, 4096 - 6));
    EXPECT_EQ(form->ImageGraph.Bitmap.size(), form->ImageGraph.size());
}

// After a redraw only the graph's bitmap is painted anew; the white beyond it stays as it is, however
// large the window.
TEST_F(WindowLookTest, ARedrawRepaintsTheGraphNotTheWhiteBeyondIt)
{
    CreateAtDesignSize();
    form->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX); // as a window manager that ignores the bound
    form->resize(6000, 400);
    form->repaint(); // what the resize itself asks for
    ASSERT_EQ(form->ImageGraph.Bitmap.width(), 4096);

    struct PaintSpy : QObject {
        QRegion painted;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint)
                painted += static_cast<QPaintEvent*>(event)->region();
            return false;
        }
    } spy;
    form->ImageGraph.installEventFilter(&spy);
    form->ButtonCalculateOnClick(&form->ButtonCalculate);
    ASSERT_TRUE(QTest::qWaitFor([&spy] { return !spy.painted.isEmpty(); }, 5000));
    form->ImageGraph.removeEventFilter(&spy);
    EXPECT_EQ(spy.painted.boundingRect(), QRect(0, 0, 4096, form->ImageGraph.height()));
}

} // namespace
} // namespace pendrava
