#pragma once
// The graph's node in the accessible tree: a picture with a name and a description (the run told in
// words), directly in the window: its frame, the sunken panel, is only a border.
//
// Its value, the read-out cursor's read-out ("t = 2.50 s, x = 0.31 m"), is also its text: Qt's AT-SPI
// bridge passes a text value on only through the text interface, which the cursor's text change
// events follow once it rests. The interface is always offered, for a client asks for an object's
// interfaces once and keeps them; while the cursor is hidden the text is empty, and role, name,
// description and states are as without the cursor. There is no numeric value interface: a screen
// reader would show the number beside the graph's name before the cursor is ever used, and speak the
// name again at each of its changes. What a screen reader speaks as the cursor rests is the
// announcer's notification.
#include <QAccessibleWidget>

namespace pendrava {

class GraphAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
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

    // The text: the read-out, one line, read only, never selected, the caret at its start.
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
    QString Readout() const;
};

} // namespace pendrava
