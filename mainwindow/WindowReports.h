#pragma once
// What the window tells the features beside it (the measurements panel, the kept curves, the
// accessibility layer and whatever comes next). Each feature connects itself, where it is made, to
// what it needs; the window's handlers name none of them.
#include "graph/Comparison.h"
#include "graph/Views.h"
#include "simulation/Intake.h"
#include "simulation/RunRecord.h"

#include <QObject>

#include <functional>
#include <span>

namespace pendrava {

class WindowReports final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The runs drawn beside the current one in every picture of the graph; none unless a feature keeps
    // runs.
    std::function<std::span<const ComparedRun>()> keptRuns;
    // The lowest the client area may become for a feature in the right-hand column to show whole; 0
    // where none needs more than the window itself.
    std::function<int()> neededHeight;

    // What every picture of the graph shows: the elongation view unless a feature chooses another.
    std::function<GraphShown()> graphShown;
    std::span<const ComparedRun> KeptRuns() const { return keptRuns ? keptRuns() : std::span<const ComparedRun>(); }
    int NeededHeight() const { return neededHeight ? neededHeight() : 0; }
    GraphShown Shown() const { return graphShown ? graphShown() : GraphShown{}; }

signals:
    // The settings file has been read at start.
    void SettingsRead();
    // A calculation ran: its record, once the graph shows it; never for a calculation that failed.
    void RunCalculated(const pendrava::RunRecord& run);
    // The last run's record, its accuracy estimate in (mainwindow/RunEstimator); never for a run that
    // a newer one has replaced.
    void RunEstimated(const pendrava::RunRecord& run);
    // The screen's graph shows the current run.
    void GraphDrawn();
    // Every text of the window is in the interface language.
    void LanguageApplied();
    // The right-hand column stands where it is drawn, after a layout or a resize.
    void ColumnLaidOut();
    // A symbol or a unit beside the fields may have changed: the parameters were shown, or a law chosen.
    void LabelsChanged();
    // What a feature needs of the window's height may have changed (NeededHeight).
    void NeededHeightChanged();
    // The calculation repaired a field and wrote its new text into it.
    void FieldRepaired(pendrava::ParameterField field);
    // Another view of the run is shown; the screen's graph shows it (GraphDrawn came first).
    void ViewChanged();
};

} // namespace pendrava
