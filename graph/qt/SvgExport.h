#pragma once
// The vector picture of the clipboard export: DrawGraph at scale 10 on an SVG of ten times the plot
// size, measured in screen pixels (width, height and viewBox in pixel units, so that readers see
// 10 × Horizontal.Size by 10 × Vertical.Size). The window puts it on the clipboard.
#include <QByteArray>

#include <cstdint>

namespace pendrava {

// Drawn at scale 10 as on the clipboard, or at another whole scale (the command line's --scale).
QByteArray RenderGraphSvg(std::int32_t scale = 10);

} // namespace pendrava
