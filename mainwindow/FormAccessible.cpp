/*
 * Answers assistive queries about the window's children from a list built anew on each call, so
 * count, lookup and index follow the measurements panel's present state with no cache to refresh.
 * Once the form is destroyed its guarded pointer reads null, and the list and the name come back
 * empty.
 */
#include "mainwindow/FormAccessible.h"

#include "mainwindow/AccessibleTree.h"
#include "mainwindow/FormMain.h"
#include "mainwindow/MeasurementsPanel.h"

namespace pendrava {

std::array<ParameterEdit*, 7> FieldsOf(TFormMain& form)
{
    return {&form.Edit_Mass, &form.Edit_FrictionConstant, &form.Edit_SpringConstant,
            &form.Edit_tMax, &form.Edit_deltaT,           &form.Edit_x0,
            &form.Edit_v0};
}

bool FormAccessible::Describes(QObject* object) { return dynamic_cast<TFormMain*>(object) != nullptr; }

// The casts are unchecked: object must be one that Describes accepts.
FormAccessible::FormAccessible(QObject* object)
    : QAccessibleWidget(static_cast<TFormMain*>(object), QAccessible::Window), form_(static_cast<TFormMain*>(object))
{
}

int FormAccessible::childCount() const { return static_cast<int>(Children().size()); }

QAccessibleInterface* FormAccessible::child(int index) const { return ChildAt(Children(), index); }

int FormAccessible::indexOfChild(const QAccessibleInterface* child) const { return IndexOfChild(Children(), child); }

QString FormAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name)
        return form_ ? form_->windowTitle().trimmed() : QString();
    return QAccessibleWidget::text(t);
}

std::vector<QObject*> FormAccessible::Children() const
{
    if (!form_)
        return {};
    TFormMain& form = *form_;
    const std::array<ParameterEdit*, 7> fields = FieldsOf(form);
    std::vector<QObject*> children(fields.begin(), fields.end());
    children.insert(children.end(), {&form.FrictionGroup(), &form.ElongationGroup(), &form.SpeedButtonRestoreDefaults});
    // isVisibleTo ignores whether the window itself is shown, so hiding the window does not shift
    // the indices. With the panel the graph moves from index 10 to 11, and the count from 11 to
    // 12.
    if (MeasurementsPanel* panel = form.findChild<MeasurementsPanel*>(QString(), Qt::FindDirectChildrenOnly);
        panel && panel->isVisibleTo(&form))
        children.push_back(panel); // below the restore button, as it is read
    children.push_back(&form.ImageGraph);
    return children;
}

} // namespace pendrava
