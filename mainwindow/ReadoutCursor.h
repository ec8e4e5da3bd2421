#pragma once
// The read-out cursor over the graph: with the mouse over it, a thin vertical line at the pointer's time
// and a small box beside it with the current run's nearest sample in the view's quantities and the kept
// runs' values at that time (graph/Readout.h); gone when the pointer leaves. While the graph has the
// focus the keys move it: Left and Right one column, with Shift a tenth of the span, Home and End to
// the ends, and M, N and Z (with Shift backwards) to the next maximum, minimum and zero crossing,
// which the read-out names. Those keys go nowhere else: no field changes by them.
//
// Drawn by the image's overlay, never into the bitmap: the copy and the static picture stay as they
// are, and a move repaints only where the cursor was and is. The read-out is the graph's accessible
// value as the cursor moves, and told to a listener once the cursor has rested for a moment.
#include "graph/Readout.h"
#include "graph/Views.h"

#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QTimer>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

class QAction;
class QPainter;

namespace pendrava {

class GraphImage;
class WindowReports;

class ReadoutCursor final : public QObject {
    Q_OBJECT
public:
    // Adds the jumps' submenu to the end of the menu, watches the image for the pointer and keys, and
    // paints through the image's overlay and answers its accessible value. A child of the image.
    ReadoutCursor(GraphImage& image, QMenu& menu);
    ~ReadoutCursor() override;

    // What the graph shows and the kept runs it draws; by default the x(t) view of the current run alone.
    std::function<GraphShown()> shown;
    std::function<std::span<const ComparedRun>()> kept;
    // Tells a listener the read-out once the cursor rests, where set.
    std::function<void(const QString& text)> tell;
    // Shows a time beyond the part of the run shown (a jump's), where set.
    std::function<void(double t)> reveal;
    // How long the cursor rests before its read-out is told, in milliseconds.
    int settleMilliseconds = 500;

    // The language, and what moves or ends the cursor: a calculation hides it, a drawing reads it anew.
    void Follow(WindowReports& reports);
    void ApplyLanguage();

    bool Shown() const { return shown_; }
    // The sample of the current run read; -1 while hidden.
    std::int32_t Sample() const { return shown_ ? sample_ : -1; }
    double Time() const { return time_; }
    // The read-out, its lines joined by "; " (the current run first); empty while hidden.
    QString Text() const;
    // The column of the line, in the image's coordinates.
    int Column() const { return column_; }

    // The pointer over a column (and row) of the image.
    void PointAt(double column);
    // Keys: one column (or a tenth of the span) on or back, the ends, a feature.
    void StepColumns(int columns);
    void StepTenths(int tenths);
    void ToStart();
    void ToEnd();
    void Jump(FeatureKind kind, bool forward);
    void Hide();

    QMenu& JumpMenu() { return *menu_; }
    QAction& JumpEntry(FeatureKind kind, bool forward)
    {
        return *entries_[static_cast<std::size_t>(kind) * 2 + (forward ? 0 : 1)];
    }

signals:
    // The read-out changed (empty: the cursor is gone).
    void ReadoutChanged(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ReadoutAxis Axis() const;
    void ShowAt(double t, std::optional<RunFeature> feature);
    void Refresh();
    void Paint(QPainter& painter, const QRect& exposed) const;
    QRect Area() const;
    const std::vector<RunFeature>& Features();

    GraphImage& image_;
    QPointer<QMenu> menu_;
    std::array<QAction*, 6> entries_{};
    QTimer settle_;

    bool shown_ = false;
    double time_ = 0;
    std::int32_t sample_ = -1;
    std::optional<RunFeature> feature_; // the feature jumped to, named while the cursor stays on it
    int column_ = 0;
    std::optional<QPoint> mark_; // the sample's point on the curve
    QStringList lines_;
    QStringList boxLines_; // the lines as the box shows them
    QRect box_;            // the read-out's box
    QRect painted_;        // what the last paint of the cursor covered
    QString told_;         // the read-out last told, so that a rest on it is told once

    std::uint64_t featuresRun_ = 0; // the run and view the features are of
    GraphView featuresView_ = GraphView::Elongation;
    bool featuresValid_ = false;
    std::vector<RunFeature> features_;
};

} // namespace pendrava
