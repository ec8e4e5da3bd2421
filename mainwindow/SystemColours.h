#pragma once
// The window's colours from the desktop's scheme: its face is the system's button face and its texts
// take the text colour that reads on that face, so that light, dark and high-contrast schemes all
// stay readable. The graph keeps its own black ink on white paper.
#include <QColor>
#include <QPalette>
#include <QPixmap>

class QWidget;

namespace pendrava {

// The contrast ratio of two colours as readers of the screen judge it: (L1 + 0.05) / (L2 + 0.05) of
// their relative luminances, lighter over darker; 1 for equal colours, 21 for black on white.
double ContrastRatio(const QColor& a, const QColor& b);

// The face of the window and of its raised buttons: the scheme's button colour.
QColor ButtonFace(const QPalette& palette);

// The colour of the labels, units and captions on the face: the scheme's window text where it reads
// on the face (a contrast of 4.5 at least), else its button text where that reads, else black or
// white, whichever reads better.
QColor TextOnFace(const QPalette& palette);

// The face of a pressed law button: the raised face moved a quarter of the way towards the text, so
// that it is darker in a light scheme and lighter in a dark one, and plainly apart in both, while
// the caption still reads on it.
QColor PressedFace(const QPalette& palette);

// A picture drawn in fixed colours, for the face of the palette: its pixels whose colour does not
// stand out from the face (a contrast below 3) take the text colour on the face, keeping their
// opacity; a picture that stands out already is returned as it is.
QPixmap PictureOnFace(const QPixmap& picture, const QPalette& palette);

// Gives the window the face and the text colour above, from the desktop's palette; its children
// inherit them. Called again when the desktop's scheme changes.
void ApplySystemColours(QWidget& window);

} // namespace pendrava
