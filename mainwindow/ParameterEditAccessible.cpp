/*
 * Passes an assistive tool's questions and changes on to the line edit, whose text, cursor and
 * selection are the only state. Offsets count QString units from 0, and an end offset is
 * exclusive. Reading goes through displayText(), what the field shows, while the partial changes
 * alter a copy of text() and set the whole again. A tool gets at the text methods by way of
 * interface_cast.
 */
#include "mainwindow/ParameterEditAccessible.h"

#include "mainwindow/Controls.h"

#include <QFontMetrics>
#include <QTextLayout>
#include <QValidator>

namespace pendrava {

bool ParameterEditAccessible::Describes(QObject* object) { return dynamic_cast<ParameterEdit*>(object) != nullptr; }

ParameterEditAccessible::ParameterEditAccessible(QObject* object)
    : QAccessibleWidget(static_cast<ParameterEdit*>(object), QAccessible::EditableText)
{
    addControllingSignal(QStringLiteral("textChanged(const QString&)"));
    addControllingSignal(QStringLiteral("returnPressed()"));
}

QString ParameterEditAccessible::text(QAccessible::Text t) const
{
    QString text = t == QAccessible::Value ? Edit()->displayText() : QString();
    if (text.isEmpty())
        text = QAccessibleWidget::text(t);
    // The placeholder steps in only where the base class has no description to give.
    if (text.isEmpty() && t == QAccessible::Description)
        text = Edit()->placeholderText();
    return text;
}

void ParameterEditAccessible::setText(QAccessible::Text t, const QString& text)
{
    if (t != QAccessible::Value) {
        QAccessibleWidget::setText(t, text);
        return;
    }
    QString newText = text;
    // A validator limits typing but not QLineEdit::setText, so it is asked here. An Intermediate
    // text, one that more typing could complete, is refused like an invalid one and the field
    // stays as it was. validate may rewrite its argument, hence the copy, and the rewritten text
    // is what gets set.
    if (const QValidator* validator = Edit()->validator()) {
        int position = 0;
        if (validator->validate(newText, position) != QValidator::Acceptable)
            return;
    }
    Edit()->setText(newText);
}

QAccessible::State ParameterEditAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = true;
    if (Edit()->isReadOnly())
        state.readOnly = true;
    if (Edit()->echoMode() != QLineEdit::Normal)
        state.passwordEdit = true;
    state.selectableText = true;
    return state;
}

void* ParameterEditAccessible::interface_cast(QAccessible::InterfaceType t)
{
    // The caller casts the void pointer back to the interface type, so it must point at that base
    // within the object; a bare this would give the object's start instead.
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (t == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

QString ParameterEditAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    const int count = characterCount();
    // The offset just past the last character still belongs to the run: for "0.01" offsets 0 to 4
    // all give 0 and 4, while 5 gives 5 and 5.
    if (offset < 0 || offset > count) {
        *startOffset = *endOffset = offset; // as Qt answers: no run there
        return QString();
    }
    *startOffset = 0;
    *endOffset = count;
    return QString();
}

// A line edit has a single selection, so adding one replaces what was selected.
void ParameterEditAccessible::addSelection(int startOffset, int endOffset) { setSelection(0, startOffset, endOffset); }

int ParameterEditAccessible::cursorPosition() const { return Edit()->cursorPosition(); }

QRect ParameterEditAccessible::characterRect(int offset) const
{
    const QString character = text(offset, offset + 1);
    if (character.isEmpty())
        return QRect();
    // Where the line edit lays its text out: one line of the shown text in the field's font, its x
    // from the start of the layout, its top at the top text margin.
    QTextLayout layout(Edit()->displayText(), Edit()->font());
    QTextOption option = layout.textOption();
    option.setTextDirection(Edit()->layoutDirection());
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    const QFontMetrics metrics(Edit()->font());
    QRect rect(static_cast<int>(line.cursorToX(offset)), Edit()->textMargins().top(),
               metrics.horizontalAdvance(character), metrics.height());
    rect.moveTo(Edit()->mapToGlobal(rect.topLeft()));
    return rect;
}

int ParameterEditAccessible::selectionCount() const { return Edit()->hasSelectedText() ? 1 : 0; }

int ParameterEditAccessible::offsetAtPoint(const QPoint& point) const
{
    return Edit()->cursorPositionAt(Edit()->mapFromGlobal(point));
}

void ParameterEditAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0)
        return;
    *startOffset = Edit()->selectionStart();
    *endOffset = *startOffset + static_cast<int>(Edit()->selectedText().size());
}

QString ParameterEditAccessible::text(int startOffset, int endOffset) const
{
    // A reversed range must stop here: 3 to 2 would give mid a length of -1, which it takes as "up
    // to the end".
    if (startOffset > endOffset)
        return QString();
    return Edit()->displayText().mid(startOffset, endOffset - startOffset);
}

QString ParameterEditAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                                  int* startOffset, int* endOffset) const
{
    // An offset of -2 stands for the cursor; it is turned into a real position before the base
    // class looks for the boundary.
    if (offset == -2)
        offset = cursorPosition();
    return QAccessibleTextInterface::textBeforeOffset(offset, boundaryType, startOffset, endOffset);
}

QString ParameterEditAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                                 int* startOffset, int* endOffset) const
{
    if (offset == -2)
        offset = cursorPosition();
    return QAccessibleTextInterface::textAfterOffset(offset, boundaryType, startOffset, endOffset);
}

QString ParameterEditAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                              int* endOffset) const
{
    if (offset == -2)
        offset = cursorPosition();
    return QAccessibleTextInterface::textAtOffset(offset, boundaryType, startOffset, endOffset);
}

void ParameterEditAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        Edit()->deselect();
}

void ParameterEditAccessible::setCursorPosition(int position) { Edit()->setCursorPosition(position); }

void ParameterEditAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    // QLineEdit wants a length: 2 to 4 becomes start 2, length 2. From 4 to 2 the length is -2,
    // which selects backwards and leaves the cursor at 2.
    if (selectionIndex == 0)
        Edit()->setSelection(startOffset, endOffset - startOffset);
}

int ParameterEditAccessible::characterCount() const { return static_cast<int>(Edit()->displayText().size()); }

void ParameterEditAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    // The field scrolls to keep its cursor in view, so moving the cursor does the scrolling; the
    // start comes last, so the cursor ends there.
    Edit()->setCursorPosition(endIndex);
    Edit()->setCursorPosition(startIndex);
}

void ParameterEditAccessible::deleteText(int startOffset, int endOffset)
{
    // Deleting 2 to 3 from "0.01" leaves "0.1". Setting the whole text also moves the cursor to
    // the end and clears the selection and the undo history, as it does in the two methods below.
    Edit()->setText(Edit()->text().remove(startOffset, endOffset - startOffset));
}

void ParameterEditAccessible::insertText(int offset, const QString& text)
{
    Edit()->setText(Edit()->text().insert(offset, text));
}

void ParameterEditAccessible::replaceText(int startOffset, int endOffset, const QString& text)
{
    // One setText instead of a delete and an insert, so nobody sees the text in between: "5" over
    // 2 to 4 turns "0.01" into "0.5" at once.
    Edit()->setText(Edit()->text().replace(startOffset, endOffset - startOffset, text));
}

} // namespace pendrava
