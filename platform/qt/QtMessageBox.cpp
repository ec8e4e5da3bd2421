#include "platform/qt/QtMessageBox.h"

#include <QApplication>

#include <cstdio>

namespace pendrava {

namespace {
constexpr int AnswerOk = 1;
}

QMessageBox::Icon MessageBoxIcon(unsigned flags)
{
    switch (flags & 0xF0) {
    case MB_ICONERROR:
        return QMessageBox::Critical;
    case 0x20:
        return QMessageBox::Question;
    case 0x30:
        return QMessageBox::Warning;
    case 0x40:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

int ShowQtMessageBox(const std::string& text, const std::string& caption, unsigned flags)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        // A widget without the application would abort the program; the message must not be lost.
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
        return AnswerOk;
    }
    QMessageBox box(MessageBoxIcon(flags), QString::fromStdString(caption), QString::fromStdString(text),
        QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
    return AnswerOk;
}

MessageBoxHandler InstallQtMessageBox()
{
    return SetMessageBoxHandler(ShowQtMessageBox);
}

} // namespace pendrava
