#pragma once
// Every way text reaches the seven parameter fields ends in the window's key handlers: keys typed (the
// window's key-down handler sees each first), the characters an input method commits, the middle
// button's paste of the primary selection, and pastes by Shift+Ins. Drops are refused: dropped text
// would pass by the filter.
#include "mainwindow/Controls.h"

#include <QClipboard>
#include <QObject>

#include <cstdint>
#include <functional>

class QInputMethodEvent;
class QKeyEvent;

namespace pendrava {

// The shift state of a key-down event.
enum ShiftStateFlag : unsigned {
    ssShift = 1 << 0,
    ssAlt = 1 << 1,
    ssCtrl = 1 << 2,
    ssLeft = 1 << 3,
    ssRight = 1 << 4,
    ssMiddle = 1 << 5,
    ssDouble = 1 << 6,
};
using TShiftState = unsigned;

constexpr std::uint16_t VK_INSERT = 45;
constexpr std::uint16_t VK_F1 = 112;

// The virtual key of a key event as the window's key-down handler takes it (0xFF for keys it never
// takes), and the shift state with the mouse buttons held.
std::uint16_t VirtualKey(const QKeyEvent& event);
TShiftState ShiftState(const QKeyEvent& event);

class ParameterInput final : public QObject {
public:
    struct Handlers {
        // The window's key-down handler: sets the key to 0 where it took it.
        std::function<void(std::uint16_t& key, TShiftState shift)> keyDown;
        // The fields' key-press handler: the key filter; sets the character to 0 where it refused it.
        std::function<void(ParameterEdit& edit, char16_t& character)> keyPress;
    };
    using Typed = ParameterEdit::Typed;

    ParameterInput(QObject* parent, Handlers handlers);

    // Watches a field: what is put into it from now on passes by the handlers.
    void Watch(ParameterEdit& edit);
    // One character into the field, as if typed: through the key-press handler, then into the field.
    Typed Type(ParameterEdit& edit, char16_t character, QClipboard::Mode pasteFrom);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool FilterKeyPress(ParameterEdit& edit, QKeyEvent& event);
    bool FilterInputMethod(ParameterEdit& edit, QInputMethodEvent& event);

    Handlers handlers_;
};

} // namespace pendrava
