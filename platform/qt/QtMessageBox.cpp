#include "platform/qt/QtMessageBox.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QScreen>

#include <algorithm>
#include <cstdio>

namespace pendrava {

namespace {
constexpr int AnswerOk = 1;

// A message box that keeps its text's own line breaks: it grows until its longest line stands on one
// line, as far as the screen's work area allows. Qt's box breaks every line longer than about 500
// pixels a second time.
class LineKeepingMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    bool event(QEvent* e) override
    {
        const bool result = QMessageBox::event(e);
        // Qt sizes the box anew on showing and on every layout request; the width is widened after it.
        if (e->type() == QEvent::Show || e->type() == QEvent::LayoutRequest)
            KeepLines();
        return result;
    }

private:
    void KeepLines()
    {
        auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        if (!label || !layout() || !isVisible())
            return;
        layout()->activate();
        const QFontMetrics metrics(label->font());
        int longestLine = 0;
        for (const QString& line : label->text().split(QLatin1Char('\n')))
            longestLine = std::max(longestLine, metrics.horizontalAdvance(line));
        const QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
        if (!shown)
            return;
        const int frame = frameGeometry().width() - geometry().width();
        const int besideText = width() - label->width(); // margins, icon and spacing
        const int boxWidth = std::min(width() + std::max(longestLine - label->width(), 0),
                                      shown->availableGeometry().width() - frame);
        if (boxWidth <= width())
            return;
        label->setMinimumWidth(boxWidth - besideText);
        layout()->activate();
        const int boxHeight = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(boxWidth)
                                                            : layout()->totalMinimumSize().height();
        // Widened about its centre, and kept inside the work area.
        const QRect area = shown->availableGeometry();
        const int centre = frameGeometry().center().x();
        setFixedSize(boxWidth, boxHeight);
        const int outerWidth = boxWidth + frame;
        const int left = std::clamp(centre - outerWidth / 2, area.left(),
                                    std::max(area.right() + 1 - outerWidth, area.left()));
        move(left, std::max(pos().y(), area.top()));
    }
};

} // namespace

QMessageBox::Icon MessageBoxIcon(unsigned flags)
{
    switch (flags & 0xF0) {
    case MB_ICONERROR: return QMessageBox::Critical;
    case 0x20: return QMessageBox::Question;
    case 0x30: return QMessageBox::Warning;
    case 0x40: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

int ShowQtMessageBox(const std::string& text, const std::string& caption, unsigned flags)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        // A widget without the application would abort the program; the message must not be lost.
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
        return AnswerOk;
    }
    LineKeepingMessageBox box(MessageBoxIcon(flags), QString::fromStdString(caption), QString(), QMessageBox::Ok,
                              QApplication::activeWindow());
    // A path or a message may hold "<" and "&": the box shows the characters, never markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(QString::fromStdString(text));
    // A text that reads otherwise than it is shown: the label keeps the text, its name is the reading.
    if (const std::string reading = MessageReadAloud(text); reading != text)
        if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
            label->setAccessibleName(QString::fromStdString(reading));
    box.exec();
    return AnswerOk;
}

MessageBoxHandler InstallQtMessageBox() { return SetMessageBoxHandler(ShowQtMessageBox); }

} // namespace pendrava
