#pragma once
// The vector picture of the clipboard export: DrawGraph at scale 10 in a group scaled by a tenth, on
// an SVG whose viewBox is the plot in screen pixels and whose width and height give the plot's size
// on the screen in points (1/72 inch), so that a pasted picture has the size the user saw. The
// drawing keeps its ten units to the pixel inside the group: programs that paste the document's
// content without its viewBox (Inkscape) take the group's scale along and get the same size. The
// group carries the picture's title and description. The window puts it on the clipboard.
#include "graph/Comparison.h"
#include "graph/Views.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <span>

namespace pendrava {

// What the picture tells of itself: the graph's name and description, as the window's accessible
// name and description of the graph give them. An empty text is left out.
struct SvgCaption {
    QString title;
    QString description;
};

// Drawn at the given whole scale (10 on the clipboard); the picture measures scale / 10 times the
// plot at dotsPerInch screen pixels to the inch (the screen's resolution, 96 where none is known).
// Kept runs are drawn as on the screen, in the view shown.
QByteArray RenderGraphSvg(std::int32_t scale = 10, double dotsPerInch = 96, std::span<const ComparedRun> kept = {},
                          const SvgCaption& caption = {}, const GraphShown& shown = {});

// The width or height attribute for a length of `pixels` screen pixels at dotsPerInch: points with up
// to four decimals ("472.5pt" for 630 pixels at 96 dpi). Points keep every whole pixel count at 96 dpi
// exact, so that a reader at that resolution gets the pixels back; millimetres would round.
QByteArray PhysicalLength(double pixels, double dotsPerInch);

} // namespace pendrava
