#pragma once
// A parameter field's node in the accessible tree: an editable text, answering as Qt's own line edit
// node does, except for the text's attribute runs. Qt's node reports an empty run at every offset
// (start and end both the offset asked for); a reader that walks the runs to find the text's language,
// as Orca does before it speaks a focused entry's line, then ends its last run one character short and
// speaks "0.01" as "0.0". Here one run covers the whole text, as GTK's entries report it: the field's
// text has no attributes of its own.
#include <QAccessibleWidget>
#include <QLineEdit>

namespace pendrava {

class ParameterEditAccessible : public QAccessibleWidget,
                                public QAccessibleTextInterface,
                                public QAccessibleEditableTextInterface {
public:
    // Whether object is a parameter field: a ParameterEdit.
    static bool Describes(QObject* object);
    // object: a ParameterEdit.
    explicit ParameterEditAccessible(QObject* object);

    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString& text) override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    // The text: the whole of it is one attribute run without attributes.
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    void addSelection(int startOffset, int endOffset) override;
    int cursorPosition() const override;
    QRect characterRect(int offset) const override;
    int selectionCount() const override;
    int offsetAtPoint(const QPoint& point) const override;
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                             int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                            int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    void removeSelection(int selectionIndex) override;
    void setCursorPosition(int position) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int characterCount() const override;
    void scrollToSubstring(int startIndex, int endIndex) override;

    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    QLineEdit* Edit() const { return static_cast<QLineEdit*>(widget()); }
};

} // namespace pendrava
