#include "mainwindow/MenuKey.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QShortcut>

namespace pendrava {

void OpenContextMenusByShiftF10(QWidget& window)
{
    auto* shortcut = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), &window);
    QObject::connect(shortcut, &QShortcut::activated, &window, [&window] {
        QWidget* target = QApplication::focusWidget();
        if (!target || target->window() != &window)
            target = &window;
        // The same event the window system sends for the menu key; a control without a menu of its
        // own passes it on to the window.
        const QPoint inside = target->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Keyboard, inside, target->mapToGlobal(inside));
        QApplication::sendEvent(target, &event);
    });
}

} // namespace pendrava
