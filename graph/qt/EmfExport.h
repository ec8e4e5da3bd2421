#pragma once
// The metafile picture of the clipboard export: DrawGraph at scale 10 on an EMF whose logical units are
// tenths of a screen pixel and whose frame gives the plot's size on the screen in hundredths of a
// millimetre, the same drawing and size as the SVG. Office suites that ignore an SVG on the clipboard
// take this one as a vector.
#include "graph/Comparison.h"
#include "graph/Views.h"

#include <QByteArray>

#include <cstdint>
#include <span>

namespace pendrava {

// The clipboard type under which LibreOffice reads an EMF (its "Windows Enhanced MetaFile" flavour).
inline constexpr char EmfMimeType[] = "application/x-openoffice-emf;windows_formatname=\"Image EMF\"";

// Drawn at the given whole scale (10 on the clipboard); the frame measures scale / 10 times the plot
// at dotsPerInch screen pixels to the inch (96 where none is known). Kept runs are drawn as on the
// screen, in the view shown.
QByteArray RenderGraphEmf(std::int32_t scale = 10, double dotsPerInch = 96, std::span<const ComparedRun> kept = {},
                          const GraphShown& shown = {});

// The metafile as the one picture of an RTF document ("text/rtf"), at the size its frame gives. Writer
// takes a bitmap before a metafile from the clipboard but RTF before a bitmap, and its RTF reader keeps
// the picture a metafile.
QByteArray RtfWithEmf(const QByteArray& emf);

// A length of `pixels` screen pixels at dotsPerInch in hundredths of a millimetre, rounded.
std::int32_t HundredthsOfMillimetre(double pixels, double dotsPerInch);

} // namespace pendrava
