/*
 * Opens real message boxes through MessageBox() with the Qt handler installed and checks their
 * icon, text, line layout and accessible name. MessageBox() returns only once its box is closed,
 * so a timer started before the call fires inside the box's event loop, copies what is on show and
 * presses OK. The checks then run on those copies, since the box is closed by that time. Each test
 * that opens a box keeps the handler InstallQtMessageBox() returned and puts it back before it
 * checks the copies.
 */
#include "platform/qt/QtMessageBox.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

namespace pendrava {
namespace {

TEST(MessageBoxIcon, FollowsTheIconFlags)
{
    EXPECT_EQ(MessageBoxIcon(MB_ICONERROR), QMessageBox::Critical);
    EXPECT_EQ(MessageBoxIcon(MB_OK), QMessageBox::NoIcon);
    // 0x30 contains the 0x20 bit of the question icon, so the icon bits have to be compared as one
    // value; testing single bits could take a warning for a question.
    EXPECT_EQ(MessageBoxIcon(0x30), QMessageBox::Warning);
    EXPECT_EQ(MessageBoxIcon(0x40), QMessageBox::Information);
    EXPECT_EQ(MessageBoxIcon(0x20), QMessageBox::Question);
}

// Copies of a box's properties, taken while it is visible. The defaults stay if no label is found,
// so a check for plain text or for a long line then fails instead of passing by accident.
struct ShownBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    qsizetype buttons = 0;
    Qt::TextFormat format = Qt::AutoText;
    QString shownText; // what the label displays
    int labelWidth = 0;
    int longestLine = 0;     // the widest line of the text in the label's font
    int wrappedHeight = 0;   // the label's text height at its own width
    int unwrappedHeight = 0; // and with room for every line
    QRect frame;
};

// Shows a box through MessageBox(), notes what it shows and presses its OK button.
int ShowAndPressOk(const std::string& text, const std::string& caption, unsigned flags, ShownBox& shown)
{
    QTimer poll;
    // Capturing by reference is sound because the timer and the result both outlive the blocking
    // MessageBox() call below.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // The box is created inside the handler and no pointer to it comes back, so it is looked
        // up among the top-level widgets. A tick that comes before it is visible finds nothing and
        // the next one tries again.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (!box || !box->isVisible())
                continue;
            shown = ShownBox{};
            shown.title = box->windowTitle();
            shown.text = box->text();
            shown.icon = box->icon();
            shown.buttons = box->buttons().size();
            shown.format = box->textFormat();
            // Qt gives the text label of its message box this object name; the box has no public
            // accessor for it.
            if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
                shown.shownText = label->text();
                shown.labelWidth = label->width();
                const QFontMetrics metrics(label->font());
                // Measured line by line, because the advance of the whole string would not be the
                // width of its widest line.
                for (const QString& line : label->text().split(QLatin1Char('\n')))
                    shown.longestLine = std::max(shown.longestLine, metrics.horizontalAdvance(line));
                // Equal heights here and at a width of 100000 mean that no line was wrapped.
                shown.wrappedHeight = label->heightForWidth(label->width());
                shown.unwrappedHeight = label->heightForWidth(100000);
            }
            shown.frame = box->frameGeometry();
            // Without an OK button the box is still closed, so a wrong box fails the checks
            // instead of blocking the test run.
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
    // The umlaut, the micro sign and the superscript also check that the text is decoded as UTF-8.
    // The result 1 stands for the OK button.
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

// A path or message holding markup shows its characters: no bold, and the line break kept.
TEST(QtMessageBox, ShowsItsTextAsPlainText)
{
    const MessageBoxHandler previous = InstallQtMessageBox();
    ShownBox shown;
    // As rich text the tags would vanish, "&amp;" would shrink to "&" and the newline would become
    // a space.
    const std::string text = "Die Datei /tmp/<b>bold</b>/&amp;x.ini\nkann nicht geschrieben werden.";
    ShowAndPressOk(text, "Error", MB_ICONERROR, shown);
    SetMessageBoxHandler(previous);
    EXPECT_EQ(shown.format, Qt::PlainText);
    EXPECT_EQ(shown.shownText, QString::fromStdString(text));
}

// Long lines stand on one line each, as the text breaks them, while the screen's work area has room.
TEST(QtMessageBox, KeepsTheTextsOwnLineBreaks)
{
    const MessageBoxHandler previous = InstallQtMessageBox();
    const QString line =
        QStringLiteral("The mass m, the friction constant k or the constant of dynamic friction, the spring"
                       " constant D  \n");
    ShownBox shown;
    ShowAndPressOk((line + line + QStringLiteral("and the last, short line.")).toStdString(), " Pendrava - Help", MB_OK,
                   shown);
    SetMessageBoxHandler(previous);
    ASSERT_GT(shown.longestLine, 500); // longer than Qt's box lets a line grow
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The 100 pixels leave room beside the text for the rest of the box; on a narrower screen
    // wrapping would be legitimate and the checks below would prove nothing.
    ASSERT_LT(shown.longestLine + 100, area.width());
    EXPECT_GE(shown.labelWidth, shown.longestLine);
    EXPECT_EQ(shown.wrappedHeight, shown.unwrappedHeight);
    EXPECT_TRUE(area.contains(shown.frame)) << shown.frame.x() << "," << shown.frame.width();
}

// A text with a reading of its own shows as it is; its label reads as the reading. A box without one
// keeps Qt's label, named by its text.
TEST(QtMessageBox, ItsLabelReadsAsTheTextsReading)
{
    const MessageBoxHandler previous = InstallQtMessageBox();
    struct Label {
        QString text, name, accessibleName;
    };
    // Polls as ShowAndPressOk() does, but can pass a reading and copies the label's names. A null
    // reading selects the call with three arguments.
    const auto show = [](const std::string& text, const std::string* reading) {
        Label shown;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(widget);
                if (!box || !box->isVisible())
                    continue;
                if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
                    shown.text = label->text();
                    // This is only the name set on the label itself, while the interface below
                    // gives what a screen reader gets, including Qt's fallback to the label's
                    // text.
                    shown.name = label->accessibleName();
                    if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(label))
                        shown.accessibleName = iface->text(QAccessible::Name);
                }
                box->button(QMessageBox::Ok)->click();
                poll.stop();
            }
        });
        poll.start(10);
        if (reading)
            MessageBox(text, " Pendrava - Help", MB_OK, *reading);
        else
            MessageBox(text, " Pendrava - Help", MB_OK);
        return shown;
    };
    // The shown text breaks "resistance" with a hyphen at the line end; the reading joins the word
    // again and keeps the paragraph break.
    const std::string text = "some frictional re-  \nsistance.\n\nA second paragraph.";
    const std::string reading = "some frictional resistance.\n\nA second paragraph.";
    const Label read = show(text, &reading);
    const Label plain = show(text, nullptr);
    SetMessageBoxHandler(previous);

    EXPECT_EQ(read.text, QString::fromStdString(text));
    EXPECT_EQ(read.accessibleName, QString::fromStdString(reading));
    EXPECT_EQ(plain.text, QString::fromStdString(text));
    // No name was set, yet the interface still answers with the text.
    EXPECT_EQ(plain.name, QString());
    EXPECT_EQ(plain.accessibleName, QString::fromStdString(text));
}

} // namespace
} // namespace pendrava
