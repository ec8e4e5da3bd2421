#include "mainwindow/SystemColours.h"

#include <QApplication>
#include <QImage>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace pendrava {

namespace {

double Linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double RelativeLuminance(const QColor& colour)
{
    const QColor rgb = colour.toRgb();
    return 0.2126 * Linear(rgb.redF()) + 0.7152 * Linear(rgb.greenF()) + 0.0722 * Linear(rgb.blueF());
}

constexpr double ReadableContrast = 4.5;
constexpr double VisibleContrast = 3.0; // for pictures and other marks that are no text

QColor Mix(const QColor& from, const QColor& to, double share)
{
    const QColor a = from.toRgb(), b = to.toRgb();
    const auto channel = [share](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * share)); };
    return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()), channel(a.blue(), b.blue()));
}

} // namespace

double ContrastRatio(const QColor& a, const QColor& b)
{
    const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ButtonFace(const QPalette& palette) { return palette.color(QPalette::Active, QPalette::Button); }

QColor TextOnFace(const QPalette& palette)
{
    const QColor face = ButtonFace(palette);
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText}) {
        const QColor text = palette.color(QPalette::Active, role);
        if (ContrastRatio(text, face) >= ReadableContrast)
            return text;
    }
    const QColor black(Qt::black), white(Qt::white);
    return ContrastRatio(black, face) >= ContrastRatio(white, face) ? black : white;
}

QColor PressedFace(const QPalette& palette) { return Mix(ButtonFace(palette), TextOnFace(palette), 0.25); }

QPixmap PictureOnFace(const QPixmap& picture, const QPalette& palette)
{
    const QColor face = ButtonFace(palette);
    const QRgb text = TextOnFace(palette).rgb();
    QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    bool changed = false;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = line[x];
            if (qAlpha(pixel) == 0 ||
                ContrastRatio(QColor(qRed(pixel), qGreen(pixel), qBlue(pixel)), face) >= VisibleContrast)
                continue;
            line[x] = qRgba(qRed(text), qGreen(text), qBlue(text), qAlpha(pixel));
            changed = true;
        }
    }
    if (!changed)
        return picture;
    QPixmap result = QPixmap::fromImage(image);
    result.setDevicePixelRatio(picture.devicePixelRatio());
    return result;
}

void ApplySystemColours(QWidget& window)
{
    // From the desktop's palette, not the window's own, which holds the colours set here last time.
    QPalette colours = QApplication::palette(&window);
    // Only the roles set here become the window's own: every other role keeps following the desktop,
    // so that its next switch of scheme reaches the window as a change of palette again.
    colours.setResolveMask(0);
    const QColor face = ButtonFace(colours);
    const QColor text = TextOnFace(colours);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        colours.setColor(group, QPalette::Window, face);
        colours.setColor(group, QPalette::WindowText, text);
        colours.setColor(group, QPalette::ButtonText, text);
    }
    colours.setColor(QPalette::Disabled, QPalette::Window, face);
    // Setting the same colours again would only announce a change that is none.
    if (window.testAttribute(Qt::WA_SetPalette) && window.palette() == colours)
        return;
    window.setPalette(colours);
}

} // namespace pendrava
