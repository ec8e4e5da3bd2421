#pragma once
// The screen image of the graph as the window makes it: the font height of its canvas, and a fresh
// white bitmap with the plot laid out for it. The command line's bitmap is made by the same two calls,
// so that both show the same picture.
#include <QImage>

#include <cstdint>

namespace pendrava {

// The pixel height of a 10-point font at the primary screen's resolution (96 dpi without a screen),
// rounded as the window system does: the base font height of the screen image.
std::int32_t ScreenFontHeight();

// The primary screen's resolution in pixels to the inch, as its fonts take it; 96 without a screen.
double ScreenDotsPerInch();

// Sets PlotGeometry for a graph image of width x height and returns a white bitmap for it, scale
// times as wide and as high, rounded up: 1 for the screen, a whole number for DrawGraph at that
// scale, the device pixel ratio for a screen whose painter scales the layout. A null image where the
// size is empty or too large for an image.
QImage NewGraphBitmap(int width, int height, double scale = 1);

} // namespace pendrava
