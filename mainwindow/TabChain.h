#pragma once
// The window's keyboard path: after the seventh field the tab chain goes on to the friction laws, the
// spring laws and the restore button; each law group is one tab stop, at its checked button, and the
// arrow keys move within the group. A law button takes the focus from the keyboard only, so a click on
// it leaves the caret in its field.
namespace pendrava {

class TFormMain;

// Sets the tab order and the focus policies, and keeps each law group's tab stop at its checked button
// from then on. Called once the controls exist.
void SetUpTabChain(TFormMain& form);

} // namespace pendrava
