/*
 * Runs Qt's pending events whenever the default cursor handler is called, provided an application
 * object exists.
 */
#include "graph/qt/DefaultCursorHandler.h"

#include "graph/Cursors.h"

#include <QCoreApplication>

namespace pendrava {

void InstallDefaultCursorHandler()
{
    SetDefaultCursorHandler([](TCursor) {
        if (QCoreApplication::instance() != nullptr)
            QCoreApplication::processEvents();
    });
}

} // namespace pendrava
