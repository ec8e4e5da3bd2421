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

// Shows a box as above whose text assistive technology reads as readAloud: a text wrapped by hand for
// the eye reads better joined. The handler gets the text as shown; MessageReadAloud tells it the
// reading while the box is up.
int MessageBox(const std::string& text, const std::string& caption, unsigned flags, const std::string& readAloud);

// What assistive technology reads of the text of a box being shown: the reading it was shown with, or
// the text itself.
std::string MessageReadAloud(const std::string& text);

} // namespace pendrava
