#pragma once
// The vector picture of the clipboard export: DrawGraph at scale 10 on an SVG of ten times the plot
// size, measured in screen pixels (width, height and viewBox in pixel units, so that readers see
// 10 × Horizontal.Size by 10 × Vertical.Size). The window puts it on the clipboard.
#include <QByteArray>

namespace pendrava {

QByteArray RenderGraphSvg();

} // namespace pendrava
