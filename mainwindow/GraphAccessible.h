#pragma once
// The graph's node in the accessible tree: a picture with a name and a description (the run told in
// words), directly in the window: its frame, the sunken panel, is only a border.
#include <QAccessibleWidget>

namespace pendrava {

class GraphAccessible : public QAccessibleWidget {
public:
    // Whether object is a graph image: a GraphImage.
    static bool Describes(QObject* object);
    // object: a GraphImage.
    explicit GraphAccessible(QObject* object);

    QAccessibleInterface* parent() const override;
    // The value: the read-out cursor's read-out while it shows, else none.
    QString text(QAccessible::Text t) const override;
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
};

} // namespace pendrava
