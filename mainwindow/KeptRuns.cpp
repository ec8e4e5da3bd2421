/*
 * Keeps calculated runs for comparison and drives the two menu entries that add and clear them.
 * The window's reports supply the latest run, held here as a copy. Choosing an entry changes the
 * kept list, then judges both entries again, then asks for a redraw, so the graph is drawn from
 * the changed list.
 */
#include "mainwindow/KeptRuns.h"

#include "mainwindow/LanguageTexts.h"
#include "mainwindow/WindowReports.h"
#include "platform/qt/Application.h"

#include <QMenu>

#include <algorithm>

namespace pendrava {

void KeptRuns::KeepCurrent(const RunRecord& current)
{
    if (runs_.size() == MaxKeptRuns)
        runs_.erase(runs_.begin());
    std::int32_t style = 0;
    // Takes the lowest free style. If five runs held styles 0 to 4 and the one with 0 was just
    // erased, the search stops at 0. Erasing first keeps the style below MaxKeptRuns.
    while (std::any_of(runs_.begin(), runs_.end(), [style](const ComparedRun& run) { return run.style == style; }))
        ++style;
    runs_.push_back(ComparedRunOf(current, style));
}

bool KeptRuns::CanKeepCurrent(const RunRecord& current) const
{
    return std::none_of(runs_.begin(), runs_.end(), [&current](const ComparedRun& run) {
        // Equal parameters alone do not make the same curve: step count, xMax and the first sample
        // must match too. front() needs at least one sample on both sides.
        return SameRun(run.parameters, current.parameters) && run.stepCount == current.stepCount &&
               run.xMax == current.xMax && run.samples.front() == current.samples.front();
    });
}

KeptCurveEntries::KeptCurveEntries(QMenu& menu, std::function<void()> redraw)
    : QObject(&menu), keepCurve_(&menu), clearKeptCurves_(&menu), redraw_(std::move(redraw))
{
    ApplyLanguage();
    menu.addAction(&keepCurve_);
    menu.addAction(&clearKeptCurves_);
    UpdateEntries();
    // The current run changes with every calculation: the entries are judged as the menu opens.
    connect(&menu, &QMenu::aboutToShow, this, &KeptCurveEntries::UpdateEntries);
    connect(&keepCurve_, &QAction::triggered, this, [this] {
        RunGuarded([this] {
            if (current_)
                kept_.KeepCurrent(*current_);
            UpdateEntries();
            redraw_();
        });
    });
    connect(&clearKeptCurves_, &QAction::triggered, this, [this] {
        RunGuarded([this] {
            kept_.Clear();
            UpdateEntries();
            redraw_();
        });
    });
}

void KeptCurveEntries::Follow(WindowReports& reports)
{
    connect(&reports, &WindowReports::LanguageApplied, this, [this] { ApplyLanguage(); });
    connect(&reports, &WindowReports::RunCalculated, this, [this](const RunRecord& run) {
        current_ = run;
        UpdateEntries();
    });
    // Only judges the entries: calling redraw_ from here could lead straight back to this report.
    connect(&reports, &WindowReports::GraphDrawn, this, [this] { UpdateEntries(); });
}

void KeptCurveEntries::ApplyLanguage()
{
    const LanguageTexts& texts = TextsFor(Language);
    keepCurve_.setText(QString::fromStdString(texts.CaptionPopupMenuKeepCurve));
    clearKeptCurves_.setText(QString::fromStdString(texts.CaptionPopupMenuClearKeptCurves));
}

void KeptCurveEntries::UpdateEntries()
{
    keepCurve_.setEnabled(current_ && kept_.CanKeepCurrent(*current_));
    clearKeptCurves_.setEnabled(!kept_.Empty());
}

} // namespace pendrava
