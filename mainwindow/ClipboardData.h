#pragma once
// What the copy puts on the clipboard, in one piece: the vector picture as SVG bytes under
// "image/svg+xml", the same picture as an EMF under the type LibreOffice reads as a metafile (it
// ignores the SVG), the bitmap as PNG bytes under "image/png", and the bitmap itself for the image
// targets of a window system that serves each type from what it names. Qt's Wayland clipboard answers
// every "image/*" type from a bitmap it is given (an SVG request gets a BMP), so there the bitmap is
// left out and each type keeps its own bytes.
#include "graph/Comparison.h"
#include "graph/Views.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <span>

class QMimeData;

namespace pendrava {

// Whether the platform (as QGuiApplication::platformName names it) keeps the image types apart when
// it is also given the bitmap.
bool KeepsImageTypesApart(const QString& platformName);

// A new clipboard content with the two pictures, for the platform; the caller hands it on.
// The bitmap the screen shows, as it would be drawn at a device pixel ratio of 1 whatever the
// screen's ratio: the screen's own bitmap where its ratio is 1, else the graph drawn anew beside the
// kept runs.
QImage BitmapAtRatioOne(const QImage& screenBitmap, std::span<const ComparedRun> keptRuns,
                        const GraphShown& shown = {});

// The EMF is offered where one is given.
QMimeData* GraphMimeData(const QByteArray& svg, const QImage& bitmap, const QString& platformName,
                         const QByteArray& emf = {});

} // namespace pendrava
