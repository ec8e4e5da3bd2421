#pragma once
// The window's node in the accessible tree: a frame named by its title, whose children are the
// controls a user works with, in reading order: the seven fields, the two law groups, the restore
// button, the measurements panel while it shows, and the graph. The symbol and unit labels are left
// out (their texts are part of the fields' names), and so are the controls that are never shown.
#include <QAccessibleWidget>
#include <QPointer>

#include <array>
#include <vector>

namespace pendrava {

class ParameterEdit;
class TFormMain;

// The seven fields in the window's order: m, k, D, tmax, Δt, x0, v0 (ParameterField's order).
std::array<ParameterEdit*, 7> FieldsOf(TFormMain& form);

class FormAccessible : public QAccessibleWidget {
public:
    // Whether object is a window of the program.
    static bool Describes(QObject* object);
    // object: a TFormMain.
    explicit FormAccessible(QObject* object);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QString text(QAccessible::Text t) const override;

private:
    std::vector<QObject*> Children() const;

    QPointer<TFormMain> form_;
};

} // namespace pendrava
