#pragma once
// The screen bitmap behind the graph. A fresh bitmap of a million pixels would otherwise be faulted
// in page by page, some hundreds of faults that cost milliseconds at every start and every resize;
// its pixels are asked for in huge pages where the system lends them, one fault for two megabytes.
#include <QImage>

namespace pendrava {

// A 32-bit RGB image of the given size with unspecified contents; a null image for an empty size or
// one beyond what an image can hold. Copies share the pixels until one of them is written, as with
// any image.
QImage NewBitmap(int width, int height);

} // namespace pendrava
