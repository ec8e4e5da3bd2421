#pragma once
// The runs the user keeps on the graph to compare them with the next calculations: up to five, the
// oldest dropped first, each drawn in a style of its own. They live as long as the window and are
// never stored: a new start shows the current run alone.
#include "graph/Comparison.h"
#include "simulation/RunRecord.h"

#include <QAction>
#include <QObject>

#include <functional>
#include <optional>
#include <span>
#include <vector>

class QMenu;

namespace pendrava {

class WindowReports;

class KeptRuns {
public:
    // Keeps the current run, from its record, in the first style that no kept run has; with five
    // kept, the oldest goes first and its style is free again.
    void KeepCurrent(const RunRecord& current);
    void Clear() { runs_.clear(); }
    // Whether keeping would change anything: not while the current run is kept already.
    bool CanKeepCurrent(const RunRecord& current) const;
    bool Empty() const { return runs_.empty(); }
    // Oldest first, as the renderer draws them.
    std::span<const ComparedRun> Runs() const { return runs_; }

private:
    std::vector<ComparedRun> runs_;
};

// The context menu's entries "Keep curve" and "Clear kept curves" with the kept runs they act on.
// Made as a child of the menu, after its other entries; they are enabled only where they would do
// something, and each change redraws the graph through `redraw`. The current run is the last one the
// window reported.
class KeptCurveEntries final : public QObject {
    Q_OBJECT
public:
    KeptCurveEntries(QMenu& menu, std::function<void()> redraw);

    // Follows what the window reports: the language, each run calculated (the one to keep) and each
    // drawing of the graph (a new run may be kept, a kept one may be current again).
    void Follow(WindowReports& reports);
    // The captions in the interface language.
    void ApplyLanguage();
    // Enables each entry where it would do something.
    void UpdateEntries();

    const KeptRuns& Kept() const { return kept_; }
    QAction& KeepCurve() { return keepCurve_; }
    QAction& ClearKeptCurves() { return clearKeptCurves_; }

private:
    KeptRuns kept_;
    std::optional<RunRecord> current_; // none before the first calculation, or where it failed
    QAction keepCurve_;
    QAction clearKeptCurves_;
    std::function<void()> redraw_;
};

} // namespace pendrava
