#include "mainwindow/ClipboardData.h"

#include "graph/PlotGeometry.h"
#include "graph/Renderer.h"
#include "graph/qt/EmfExport.h"
#include "graph/qt/PainterCanvas.h"
#include "platform/qt/Bitmap.h"

#include <QBuffer>
#include <QMimeData>

namespace pendrava {

// A prefix match, so variants such as "wayland-egl" count as Wayland too.
bool KeepsImageTypesApart(const QString& platformName) { return !platformName.startsWith(QLatin1String("wayland")); }

QImage BitmapAtRatioOne(const QImage& screenBitmap, std::span<const ComparedRun> keptRuns, const GraphShown& shown)
{
    if (screenBitmap.isNull() || screenBitmap.devicePixelRatio() == 1.0)
        return screenBitmap;
    QImage bitmap = NewBitmap(PlotGeometry.Horizontal.Size, PlotGeometry.Vertical.Size);
    bitmap.fill(Qt::white);
    PainterCanvas canvas(bitmap);
    // While Qt scales to another ratio it renders text unhinted; the screen of ratio 1 has fontconfig's
    // default, slight (vertical) hinting.
    canvas.SetHintingPreference(QFont::PreferVerticalHinting);
    DrawView(canvas, 1.0, shown, keptRuns);
    return bitmap;
}

QMimeData* GraphMimeData(const QByteArray& svg, const QImage& bitmap, const QString& platformName,
                         const QByteArray& emf)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    bitmap.save(&buffer, "PNG");

    auto* data = new QMimeData;
    data->setData(QStringLiteral("image/svg+xml"), svg);
    data->setData(QStringLiteral("image/png"), png);
    // Not an image/* type: Qt's Wayland clipboard serves it from its own bytes as well.
    if (!emf.isEmpty()) {
        data->setData(QString::fromLatin1(EmfMimeType), emf);
        data->setData(QStringLiteral("text/rtf"), RtfWithEmf(emf));
    }
    if (KeepsImageTypesApart(platformName))
        data->setImageData(bitmap);
    return data;
}

} // namespace pendrava
