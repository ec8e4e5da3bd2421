/*
 * Packs both pictures into one new clipboard object, with the platform's name deciding whether the
 * raw bitmap joins them.
 */
#include "mainwindow/ClipboardData.h"

#include <QBuffer>
#include <QMimeData>

namespace pendrava {

// A prefix match, so variants such as "wayland-egl" count as Wayland too.
bool KeepsImageTypesApart(const QString& platformName) { return !platformName.startsWith(QLatin1String("wayland")); }

QMimeData* GraphMimeData(const QByteArray& svg, const QImage& bitmap, const QString& platformName)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // Fills png through the buffer, so it must come before setData takes the bytes.
    bitmap.save(&buffer, "PNG");

    auto* data = new QMimeData;
    data->setData(QStringLiteral("image/svg+xml"), svg);
    data->setData(QStringLiteral("image/png"), png);
    if (KeepsImageTypesApart(platformName))
        data->setImageData(bitmap);
    return data;
}

} // namespace pendrava
