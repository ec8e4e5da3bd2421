#include "mainwindow/ParameterInput.h"

#include "mainwindow/KeyFilter.h"
#include "platform/qt/Application.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>

#include <utility>

namespace pendrava {

namespace {

// The character a key press types into a field, as the filter judges it: printable text, Enter 13,
// Backspace 8, and the control codes of Ctrl with a key (Ctrl+C 3, Ctrl+V 22, Ctrl+X 24, Ctrl+Z 26,
// Ctrl+Enter 10, Ctrl+Backspace 127). 0 for keys that type nothing (arrows, Delete, function keys,
// Tab, and any key with Alt held).
char16_t TypedCharacter(const QKeyEvent& event)
{
    const int key = event.key();
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    if (modifiers & Qt::AltModifier)
        return 0;
    const bool control = (modifiers & Qt::ControlModifier) != 0;
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        return control ? 10 : 13;
    if (key == Qt::Key_Backspace)
        return control ? 127 : 8;
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
        return 0;
    if (control) {
        if (key >= Qt::Key_A && key <= Qt::Key_Z)
            return static_cast<char16_t>(key - Qt::Key_A + 1);
        return 0;
    }
    const QString text = event.text();
    if (text.isEmpty())
        return 0;
    const char16_t c = text.at(0).unicode();
    if (c == 127) // Delete
        return 0;
    return c;
}

} // namespace

std::uint16_t VirtualKey(const QKeyEvent& event)
{
    const int key = event.key();
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return static_cast<std::uint16_t>(VK_F1 + (key - Qt::Key_F1));
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return static_cast<std::uint16_t>(key);
    switch (key) {
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    default: return 0xFF; // no key the window takes
    }
}

TShiftState ShiftState(const QKeyEvent& event)
{
    TShiftState state = 0;
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if (modifiers & Qt::ShiftModifier)
        state |= ssShift;
    if (modifiers & Qt::AltModifier)
        state |= ssAlt;
    if (modifiers & Qt::ControlModifier)
        state |= ssCtrl;
    const Qt::MouseButtons buttons = QGuiApplication::mouseButtons();
    if (buttons & Qt::LeftButton)
        state |= ssLeft;
    if (buttons & Qt::RightButton)
        state |= ssRight;
    if (buttons & Qt::MiddleButton)
        state |= ssMiddle;
    return state;
}

ParameterInput::ParameterInput(QObject* parent, Handlers handlers) : QObject(parent), handlers_(std::move(handlers)) {}

void ParameterInput::Watch(ParameterEdit& edit) { edit.installEventFilter(this); }

bool ParameterInput::eventFilter(QObject* watched, QEvent* event)
{
    // Only the seven parameter fields are watched. Every way of putting text into them ends in the key
    // filter: typed keys, the characters an input method commits, and pastes from either clipboard.
    auto* edit = dynamic_cast<ParameterEdit*>(watched); // none while a field is being destroyed
    if (!edit)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: return FilterKeyPress(*edit, *static_cast<QKeyEvent*>(event));
    case QEvent::InputMethod: return FilterInputMethod(*edit, *static_cast<QInputMethodEvent*>(event));
    case QEvent::MouseButtonRelease: {
        // The middle button pastes the primary selection on X11: the path of Ctrl+V, from that selection.
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::MiddleButton || !QGuiApplication::clipboard()->supportsSelection() ||
            edit->isReadOnly())
            return false;
        edit->deselect();
        Type(*edit, KeyPaste, QClipboard::Selection);
        return true;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        // Dropped text would pass by the filter: the fields take no drops.
        event->ignore();
        return true;
    default: return QObject::eventFilter(watched, event);
    }
}

bool ParameterInput::FilterKeyPress(ParameterEdit& edit, QKeyEvent& keyEvent)
{
    // The window sees every key before the field.
    std::uint16_t key = VirtualKey(keyEvent);
    bool consumed = false;
    RunGuarded([&] {
        handlers_.keyDown(key, ShiftState(keyEvent));
        consumed = key == 0;
    });
    if (consumed)
        return true;

    char16_t character = TypedCharacter(keyEvent);
    if (character == 0) {
        if (!keyEvent.matches(QKeySequence::Paste)) {
            // Keys that type nothing never reach the filter. Those with Alt held belong to menus and
            // shortcuts: the field takes nothing from them, neither a character nor a deletion.
            return (keyEvent.modifiers() & Qt::AltModifier) && !keyEvent.text().isEmpty();
        }
        character = KeyPaste; // a paste by Shift+Ins takes the path of Ctrl+V
    }
    return Type(edit, character, QClipboard::Clipboard) != Typed::ByField;
}

bool ParameterInput::FilterInputMethod(ParameterEdit& edit, QInputMethodEvent& event)
{
    if (event.commitString().isEmpty() && event.replacementLength() == 0)
        return false; // a composition still in progress: shown in the field, but not part of its text
    // The field shows the composition's new state without the committed text; that text follows
    // character by character through the filter, as if typed, and refused characters beep.
    const QString committed = event.commitString();
    QInputMethodEvent composition(event.preeditString(), event.attributes());
    QCoreApplication::sendEvent(&edit, &composition);
    for (const QChar c : committed) {
        switch (Type(edit, c.unicode(), QClipboard::Clipboard)) {
        case Typed::ByField:
            if (c.unicode() == KeyBackspace)
                edit.backspace();
            else if (c.unicode() == KeyCopy)
                edit.copy();
            break;
        case Typed::Done: break;
        }
    }
    return true;
}

ParameterInput::Typed ParameterInput::Type(ParameterEdit& edit, char16_t character, QClipboard::Mode pasteFrom)
{
    RunGuarded([&] { handlers_.keyPress(edit, character); });
    return edit.TakeFilteredKey(character, pasteFrom);
}

} // namespace pendrava
