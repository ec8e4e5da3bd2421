#include "graph/Views.h"

#include "graph/Renderer.h"

namespace pendrava {

bool ShowsKeptRuns(GraphView view) { return view != GraphView::Energy; }

void DrawView(Canvas& canvas, double scale, const GraphShown& shown, std::span<const ComparedRun> kept) noexcept
{
    (void)shown; // the other views are still to come
    DrawGraph(canvas, scale, kept);
}

std::optional<CanvasPoint> ViewPointOf(const GraphShown&, std::int32_t, double, std::span<const ComparedRun>)
{
    return std::nullopt;
}

void DrawPlaybackMarks(Canvas&, double, const GraphShown&, std::int32_t, std::span<const ComparedRun>) noexcept {}

} // namespace pendrava
