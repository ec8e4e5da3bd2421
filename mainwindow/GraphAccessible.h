#pragma once
// The graph's node in the accessible tree: a picture with a name and a description (the run told in
// words), directly in the window: its frame, the sunken panel, is only a border.
//
// It also carries the read-out cursor over AT-SPI, the only ways Qt's bridge passes a changing value
// on: a value (the cursor's time in seconds, within the time shown) and a text (the read-out, as
// "t = 2.50 s, x = 0.31 m"). Both interfaces are always offered, for a client asks for an object's
// interfaces once and keeps them; while the cursor is hidden the text is empty and the value stands at
// the start of the time shown, and role, name, description and states are as without the cursor.
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>

namespace pendrava {

class ReadoutCursor;

class GraphAccessible : public QAccessibleWidget, public QAccessibleValueInterface, public QAccessibleTextInterface {
public:
    // Whether object is a graph image: a GraphImage.
    static bool Describes(QObject* object);
    // object: a GraphImage.
    explicit GraphAccessible(QObject* object);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessibleInterface* parent() const override;
    // The value: the read-out cursor's read-out while it shows, else none.
    QString text(QAccessible::Text t) const override;
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    // The value: the cursor's time, between the start and the end of the time shown; one column a step.
    // Read only: the keys move the cursor.
    QVariant currentValue() const override;
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

    // The text: the read-out, one line, never selected, the caret at its start.
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    int selectionCount() const override { return 0; }
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    // The image's read-out cursor, where one is attached.
    ReadoutCursor* Cursor() const;
    QString Readout() const;
};

} // namespace pendrava
