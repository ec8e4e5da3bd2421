#pragma once
// The window system's message box behind MessageBox().
#include "platform/MessageBox.h"

#include <QMessageBox>

#include <string>

namespace pendrava {

// The icon that a box's flags name; MB_OK alone shows none.
QMessageBox::Icon MessageBoxIcon(unsigned flags);

// A modal box with the caption, the text (both UTF-8), the icon of the flags and one OK button; where
// the text reads otherwise than it is shown (MessageReadAloud), its label is named by the reading.
// Returns 1, the answer of OK, when it is closed.
int ShowQtMessageBox(const std::string& text, const std::string& caption, unsigned flags);

// Makes ShowQtMessageBox the handler of every MessageBox from now on; returns the previous handler.
MessageBoxHandler InstallQtMessageBox();

} // namespace pendrava
