#include "mainwindow/TabChain.h"

#include "mainwindow/FormMain.h"

#include <QAbstractButton>
#include <QButtonGroup>

#include <iterator>

namespace pendrava {

namespace {

// One tab stop per law group, at its checked button; the arrow keys move within the group.
void KeepOneTabStop(QButtonGroup& group)
{
    const QList<QAbstractButton*> buttons = group.buttons();
    const bool anyChecked = group.checkedButton() != nullptr;
    for (QAbstractButton* button : buttons) {
        const bool stop = button->isChecked() || (!anyChecked && button == buttons.first());
        button->setFocusPolicy(stop ? Qt::TabFocus : Qt::NoFocus);
    }
}

} // namespace

void SetUpTabChain(TFormMain& form)
{
    QWidget* chain[] = {&form.Edit_v0,
                        &form.SpeedButtonFrictionPower0,
                        &form.SpeedButtonFrictionPower1,
                        &form.SpeedButtonFrictionPower2,
                        &form.SpeedButtonElongationPower1,
                        &form.SpeedButtonElongationPower2,
                        &form.SpeedButtonElongationPower3,
                        &form.SpeedButtonRestoreDefaults};
    for (std::size_t i = 1; i < std::size(chain); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
    form.SpeedButtonRestoreDefaults.setFocusPolicy(Qt::TabFocus);
    for (QButtonGroup* group : {&form.FrictionGroup(), &form.ElongationGroup()}) {
        // Auto-exclusive as radio buttons are: the arrow keys then reach the group's other buttons,
        // which are no tab stops.
        for (QAbstractButton* button : group->buttons())
            button->setAutoExclusive(true);
        KeepOneTabStop(*group);
        QObject::connect(group, &QButtonGroup::idToggled, &form, [group](int, bool) { KeepOneTabStop(*group); });
    }
}

} // namespace pendrava
