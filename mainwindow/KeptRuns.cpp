/*
 * Manages the runs kept for comparison and the two menu entries that add and clear them. A
 * triggered entry changes the kept runs, updates which entries are enabled and then calls the
 * redraw callback.
 */
#include "mainwindow/KeptRuns.h"

#include "mainwindow/LanguageTexts.h"
#include "mainwindow/WindowReports.h"
#include "platform/qt/Application.h"

#include <QMenu>

#include <algorithm>

namespace pendrava {

void KeptRuns::KeepCurrent()
{
    // Dropping the oldest run has to come before the style search, because it frees that run's
    // style.
    if (runs_.size() == MaxKeptRuns)
        runs_.erase(runs_.begin());
    // Finds the lowest unused style: with five kept in styles 0 to 4 and style 0 dropped, the new
    // run gets 0 again.
    std::int32_t style = 0;
    while (std::any_of(runs_.begin(), runs_.end(), [style](const ComparedRun& run) { return run.style == style; }))
        ++style;
    runs_.push_back(RecordCurrentRun(style));
}

bool KeptRuns::CanKeepCurrent() const
{
    // Compares the first sample instead of the whole curve; front() relies on every kept run
    // having at least one sample.
    return std::none_of(runs_.begin(), runs_.end(), [](const ComparedRun& run) {
        return SameRun(run.parameters, OscillatorParameters) && run.stepCount == Solution.StepCount &&
               run.xMax == Solution.xMax && run.samples.front() == Solution.x[0];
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
            // Keeping comes first, so that the update already finds the current run among the kept
            // ones and the redraw includes it.
            kept_.KeepCurrent();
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
    keepCurve_.setEnabled(kept_.CanKeepCurrent());
    clearKeptCurves_.setEnabled(!kept_.Empty());
}

} // namespace pendrava
