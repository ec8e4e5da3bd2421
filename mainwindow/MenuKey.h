#pragma once
// Shift+F10 opens the context menu of the control that has the focus, as the menu key does: a field's
// own menu in a field, the window's menu (copy, help, measurements, kept curves) elsewhere.
#include <QWidget>

namespace pendrava {

void OpenContextMenusByShiftF10(QWidget& window);

} // namespace pendrava
