#pragma once
// What the window benchmarks wait for untimed.
#include "mainwindow/FormMain.h"
#include "mainwindow/MeasurementsPanel.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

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

} // namespace pendrava
