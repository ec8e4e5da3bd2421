#include "mainwindow/WindowFeatures.h"

#include "mainwindow/Accessibility.h"
#include "mainwindow/Announcer.h"
#include "mainwindow/CurveSound.h"
#include "mainwindow/FormMain.h"
#include "mainwindow/GraphViews.h"
#include "mainwindow/GraphZoom.h"
#include "mainwindow/KeptRuns.h"
#include "mainwindow/KeyFilter.h"
#include "mainwindow/MeasurementsPanel.h"
#include "mainwindow/ParameterInput.h"
#include "mainwindow/Playback.h"
#include "mainwindow/ReadoutCursor.h"
#include "mainwindow/RunEstimator.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

namespace pendrava {

namespace {

// Tells the window's listener (the announcer, where attached) while the window shows.
std::function<void(const QString& text)> TellListener(TFormMain& form)
{
    const QPointer<Announcer> announcer = form.findChild<Announcer*>(QString(), Qt::FindDirectChildrenOnly);
    return [announcer, &form](const QString& text) {
        if (announcer && form.isVisible())
            announcer->Tell(text);
    };
}

} // namespace

MeasurementsPanel& AttachMeasurementsPanel(TFormMain& form)
{
    // The suggested time step goes into the field as if typed, the whole text replaced, then Enter.
    auto* panel = new MeasurementsPanel(&form, form.SpeedButtonRestoreDefaults.font(),
                                        [&form](const std::string& text) {
                                            form.Edit_deltaT.setFocus();
                                            form.Edit_deltaT.selectAll();
                                            for (const QChar c : QString::fromStdString(text))
                                                form.Input().Type(form.Edit_deltaT, c.unicode(), QClipboard::Clipboard);
                                            form.Input().Type(form.Edit_deltaT, KeyEnter, QClipboard::Clipboard);
                                        });
    // The menu's entries beyond copy and help: the panel's first.
    panel->AddMenuEntry(form.PopupMenu);
    WindowReports& reports = form.Reports();
    panel->Follow(reports, *new RunEstimator(reports, &form), form.SpeedButtonRestoreDefaults);
    QObject::connect(panel, &MeasurementsPanel::ShownOrHidden, &reports, &WindowReports::NeededHeightChanged);
    reports.neededHeight = [panel] { return panel->NeededClientHeight(); };
    // A tab stop after "Restore defaults", then the warning's button inside it, then the graph.
    QWidget::setTabOrder(&form.SpeedButtonRestoreDefaults, panel);
    QWidget::setTabOrder(panel, &panel->UseStepButton());
    QWidget::setTabOrder(&panel->UseStepButton(), &form.ImageGraph);
    return *panel;
}

KeptCurveEntries& AttachKeptCurves(TFormMain& form)
{
    auto* entries = new KeptCurveEntries(form.PopupMenu, [&form] { form.DrawOnScreen(); });
    WindowReports& reports = form.Reports();
    entries->Follow(reports);
    reports.keptRuns = [entries] { return entries->Kept().Runs(); };
    return *entries;
}

GraphViewChoice& AttachGraphViews(TFormMain& form)
{
    auto* choice = new GraphViewChoice(form, form.PopupMenu, [&form] { form.DrawOnScreen(); });
    choice->Follow(form.Reports());
    return *choice;
}

GraphZoom& AttachGraphZoom(TFormMain& form)
{
    // The last run's record, for the description of the part shown.
    auto lastRun = std::make_shared<std::optional<RunRecord>>();
    auto* zoom = new GraphZoom(form.ImageGraph, form.PopupMenu, [&form, lastRun] {
        form.DrawOnScreen();
        if (*lastRun)
            DescribeGraph(form, **lastRun);
    });
    QObject::connect(&form.Reports(), &WindowReports::RunCalculated, zoom,
                     [lastRun](const RunRecord& run) { *lastRun = run; });
    zoom->Follow(form.Reports());
    // The read-out cursor: the keys zoom about its time, and a jump beyond the part shown moves the part.
    if (auto* cursor = form.ImageGraph.findChild<ReadoutCursor*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QPointer<ReadoutCursor> readout = cursor;
        const QPointer<GraphZoom> zoomed = zoom;
        zoom->keyAnchor = [readout]() -> std::optional<double> {
            if (readout && readout->Shown())
                return readout->Time();
            return std::nullopt;
        };
        cursor->reveal = [zoomed](double t) {
            if (zoomed)
                zoomed->Reveal(t);
        };
    }
    return *zoom;
}

Announcer& AttachAnnouncer(TFormMain& form)
{
    auto* announcer = new Announcer(form);
    // The panel, attached and following the runs before, has asked for the run's estimate where it
    // shows.
    const QPointer<const MeasurementsPanel> panel = form.findChild<MeasurementsPanel*>(QString(),
                                                                                       Qt::FindDirectChildrenOnly);
    announcer->estimateComing = [panel] { return panel && panel->EstimatePending(); };
    announcer->listening = [&form] { return form.isVisible(); };
    announcer->repairText = [&form](ParameterField field) { return RepairDescription(form, field); };
    announcer->Follow(form.Reports());
    return *announcer;
}

MotionPlayback& AttachPlayback(TFormMain& form)
{
    auto* playback = new MotionPlayback(form.ImageGraph, form.PopupMenu);
    playback->tell = TellListener(form);
    playback->Follow(form.Reports(), form);
    return *playback;
}

ReadoutCursor& AttachReadoutCursor(TFormMain& form)
{
    auto* cursor = new ReadoutCursor(form.ImageGraph, form.PopupMenu);
    // The playback sees the graph's keys before the cursor takes its own: any key stops it, the
    // cursor's too. (The filter installed last is asked first.)
    if (auto* playback = form.ImageGraph.findChild<MotionPlayback*>(QString(), Qt::FindDirectChildrenOnly)) {
        form.ImageGraph.removeEventFilter(playback);
        form.ImageGraph.installEventFilter(playback);
    }
    cursor->tell = TellListener(form);
    cursor->Follow(form.Reports());
    return *cursor;
}

CurveSound& AttachCurveSound(TFormMain& form)
{
    // Directly after the playback's speeds: before the entry that follows them, where there is one.
    QAction* before = nullptr;
    if (auto* playback = form.ImageGraph.findChild<MotionPlayback*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QList<QAction*> entries = form.PopupMenu.actions();
        const qsizetype speeds = entries.indexOf(playback->SpeedMenu().menuAction());
        if (speeds >= 0 && speeds + 1 < entries.size())
            before = entries[speeds + 1];
    }
    auto* sound = new CurveSound(form.ImageGraph, form.PopupMenu, before);
    sound->tell = TellListener(form);
    sound->Follow(form.Reports(), form);
    return *sound;
}

void AttachFeatures(TFormMain& form)
{
    AttachMeasurementsPanel(form);
    AttachKeptCurves(form);
    AttachAnnouncer(form);
    AttachPlayback(form);
    AttachReadoutCursor(form);
    AttachGraphViews(form);
    AttachGraphZoom(form);
    AttachCurveSound(form);
}

} // namespace pendrava
