#pragma once
// What the window benchmarks start from and wait for untimed.
#include "mainwindow/FormMain.h"
#include "mainwindow/MeasurementsPanel.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <memory>

namespace pendrava {

// Until the measurements panel's estimate of the last run is in (it runs on a thread of its own) and
// shown on the screen.
inline void WaitForEstimate(TFormMain& form)
{
    const QDeadlineTimer deadline(30000);
    while (MeasurementsOf(form).EstimatePending() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// The window at the design size (a 630 x 620 graph bitmap) with the default oscillation, at its own
// step (1000 steps) or at the finest the limit allows: 10 s in steps of 50 µs; its estimate in and drawn.
inline std::unique_ptr<TFormMain> WindowWithSteps(bool finest)
{
    std::unique_ptr<TFormMain> form(CreateFormMain());
    form->resize(812, 626);
    QCoreApplication::processEvents();
    if (finest) {
        form->Edit_tMax.setText("10");
        form->Edit_deltaT.setText("0.00005");
        form->ButtonCalculateOnClick(&form->ButtonCalculate);
    }
    WaitForEstimate(*form);
    form->DrawOnScreen();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return form;
}

} // namespace pendrava
