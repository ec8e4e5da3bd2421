#pragma once
// Modal message boxes: text, caption and flags, in that order. The window system's box is installed
// at start; tests install a recorder so that nothing blocks on a modal box.
#include "platform/Sound.h"

#include <functional>
#include <string>

namespace pendrava {

// Flags: MB_OK and MB_ICONERROR, declared in Sound.h beside the sounds of the same names.
using MessageBoxHandler = std::function<int(const std::string& text, const std::string& caption, unsigned flags)>;

// Installs the handler that shows every box from now on and returns the previous one.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);

// Shows a box and returns when it is closed. Without a handler nothing is shown and 0 is returned.
int MessageBox(const std::string& text, const std::string& caption, unsigned flags);

} // namespace pendrava
