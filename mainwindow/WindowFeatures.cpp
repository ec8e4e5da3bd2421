#include "mainwindow/WindowFeatures.h"

#include "mainwindow/FormMain.h"
#include "mainwindow/KeptRuns.h"
#include "mainwindow/KeyFilter.h"
#include "mainwindow/MeasurementsPanel.h"
#include "mainwindow/ParameterInput.h"
#include "mainwindow/RunEstimator.h"

namespace pendrava {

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

} // namespace pendrava
