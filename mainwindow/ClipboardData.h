#pragma once
// What the copy puts on the clipboard, in one piece: the vector picture as SVG bytes under
// "image/svg+xml", the bitmap as PNG bytes under "image/png", and the bitmap itself for the image
// targets of a window system that serves each type from what it names. Qt's Wayland clipboard answers
// every "image/*" type from a bitmap it is given (an SVG request gets a BMP), so there the bitmap is
// left out and each type keeps its own bytes.
#include <QByteArray>
#include <QImage>
#include <QString>

class QMimeData;

namespace pendrava {

// Whether the platform (as QGuiApplication::platformName names it) keeps the image types apart when
// it is also given the bitmap.
bool KeepsImageTypesApart(const QString& platformName);

// A new clipboard content with the two pictures, for the platform; the caller hands it on.
QMimeData* GraphMimeData(const QByteArray& svg, const QImage& bitmap, const QString& platformName);

} // namespace pendrava
