#pragma once
// Zoom and pan on the graph: the mouse wheel zooms the time around the pointer (with Ctrl the vertical
// axis about zero), a rectangle dragged zooms into it, + and - zoom the time about its middle, Ctrl with
// the arrow keys pans, and a double click, 0 or the menu's "Whole curve" show the whole run again. The
// part shown goes into what the window reports as shown (reports.graphShown), so that the screen, the
// copy and the graph's description show it; a change redraws without calculating. A new calculation
// keeps the part while it shows some of the new run and drops it otherwise.
#include "graph/Views.h"

#include <QObject>
#include <QPoint>

#include <functional>
#include <optional>
#include <span>

class QAction;
class QMenu;
class QRubberBand;

namespace pendrava {

class GraphImage;
class WindowReports;

class GraphZoom final : public QObject {
    Q_OBJECT
public:
    // `changed` redraws the graph with what the window reports as shown and tells of it.
    GraphZoom(GraphImage& image, QMenu& menu, std::function<void()> changed);

    // Wraps what the window reports as shown with the part shown, and follows the language.
    void Follow(WindowReports& reports);

    // The time shown times the factor (below 1 zooms in), `at` (in s) staying where it is.
    void ZoomTime(double factor, double at);
    // The vertical magnitude shown times the factor.
    void ZoomValues(double factor);
    // The time shown moved by a share of its length (negative: back).
    void Pan(double share);
    // The time and the largest value of a rectangle of the image's pixels.
    void ZoomInto(QPoint from, QPoint to);
    void ShowWhole();
    // Where a part is shown and t (in s) lies beyond it: the part moved to be centred on t.
    void Reveal(double t);

    // The time the keys zoom about where set and it gives one (the read-out cursor's); else the middle.
    std::function<std::optional<double>()> keyAnchor;

    // The shown view with the part shown, where it shows some of the run.
    GraphShown Apply(GraphShown shown) const;
    QAction& WholeEntry() { return *wholeEntry_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The time axis's whole span, and whether the part set shows some of it.
    double Longest() const;
    bool ShowsSomeOfTheRun() const;
    AxisSpan TimeNow() const;
    double MagnitudeNow() const;
    double TimeAtColumn(double column) const;
    void SetTime(AxisSpan time);
    GraphView View() const;
    // The kept runs the window draws (none before Follow).
    std::span<const ComparedRun> Kept() const;

    GraphImage& image_;
    QAction* wholeEntry_;
    QRubberBand* band_ = nullptr;
    std::optional<QPoint> pressed_;
    std::function<void()> changed_;
    std::function<GraphShown()> inner_;
    std::optional<AxisSpan> time_;
    std::optional<AxisSpan> values_;
    GraphView valuesView_ = GraphView::Elongation; // the view the vertical magnitude is for
    WindowReports* reports_ = nullptr;
};

} // namespace pendrava
