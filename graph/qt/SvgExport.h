#pragma once
// The vector picture of the clipboard export: DrawGraph at scale 10 on an SVG whose viewBox is ten
// times the plot in screen pixels, and whose width and height give the plot's size on the screen in
// points (1/72 inch), so that a pasted picture has the size the user saw. The window puts it on the
// clipboard.
#include "graph/Comparison.h"

#include <QByteArray>

#include <cstdint>
#include <span>

namespace pendrava {

// Drawn at the given whole scale (10 on the clipboard); the picture measures scale / 10 times the
// plot at dotsPerInch screen pixels to the inch (the screen's resolution, 96 where none is known).
// Kept runs are drawn as on the screen.
QByteArray RenderGraphSvg(std::int32_t scale = 10, double dotsPerInch = 96, std::span<const ComparedRun> kept = {});

// The width or height attribute for a length of `pixels` screen pixels at dotsPerInch: points with up
// to four decimals ("472.5pt" for 630 pixels at 96 dpi). Points keep every whole pixel count at 96 dpi
// exact, so that a reader at that resolution gets the pixels back; millimetres would round.
QByteArray PhysicalLength(double pixels, double dotsPerInch);

} // namespace pendrava
