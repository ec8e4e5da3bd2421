#include "platform/qt/QtMessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

namespace pendrava {
namespace {

TEST(MessageBoxIcon, FollowsTheIconFlags)
{
    EXPECT_EQ(MessageBoxIcon(MB_ICONERROR), QMessageBox::Critical);
    EXPECT_EQ(MessageBoxIcon(MB_OK), QMessageBox::NoIcon);
    EXPECT_EQ(MessageBoxIcon(0x30), QMessageBox::Warning);
    EXPECT_EQ(MessageBoxIcon(0x40), QMessageBox::Information);
    EXPECT_EQ(MessageBoxIcon(0x20), QMessageBox::Question);
}

struct ShownBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    qsizetype buttons = 0;
};

// Shows a box through MessageBox(), notes what it shows and presses its OK button.
int ShowAndPressOk(const std::string& text, const std::string& caption, unsigned flags, ShownBox& shown)
{
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (!box || !box->isVisible())
                continue;
            shown = {box->windowTitle(), box->text(), box->icon(), box->buttons().size()};
            if (QAbstractButton* ok = box->button(QMessageBox::Ok))
                ok->click();
            else
                box->reject();
            poll.stop();
        }
    });
    poll.start(10);
    return MessageBox(text, caption, flags);
}

TEST(QtMessageBox, ShowsCaptionTextAndIconWithOneOkButton)
{
    const MessageBoxHandler previous = InstallQtMessageBox();
    ShownBox error;
    EXPECT_EQ(ShowAndPressOk("Überlauf bei µ·x²\nzweite Zeile", "Fehler", MB_ICONERROR, error), 1);
    ShownBox plain;
    EXPECT_EQ(ShowAndPressOk("Help text", " Pendrava", MB_OK, plain), 1);
    SetMessageBoxHandler(previous);

    EXPECT_EQ(error.title, QStringLiteral("Fehler"));
    EXPECT_EQ(error.text, QStringLiteral("Überlauf bei µ·x²\nzweite Zeile"));
    EXPECT_EQ(error.icon, QMessageBox::Critical);
    EXPECT_EQ(error.buttons, 1);
    EXPECT_EQ(plain.title, QStringLiteral(" Pendrava"));
    EXPECT_EQ(plain.icon, QMessageBox::NoIcon);
    EXPECT_EQ(plain.buttons, 1);
}

} // namespace
} // namespace pendrava
