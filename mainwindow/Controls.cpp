#include "mainwindow/Controls.h"

#include "mainwindow/KeyFilter.h"
#include "mainwindow/SystemColours.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QPainterPath>
#include <QRegion>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <qdrawutil.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace pendrava {

ParameterEdit::ParameterEdit(QWidget* parent) : QLineEdit(parent)
{
    // Dropped text would bypass both the key filter and the length limit.
    setAcceptDrops(false);
}

void ParameterEdit::InsertWithinLimit(const QString& text)
{
    const int room = MaxLength - (this->text().size() - selectedText().size());
    if (room <= 0)
        return;
    insert(text.left(room));
}

void ParameterEdit::PasteWithinLimit(QClipboard::Mode mode)
{
    QString pasted = QGuiApplication::clipboard()->text(mode);
    // A single-line field takes the first line only.
    pasted = pasted.section(QLatin1Char('\n'), 0, 0).remove(QLatin1Char('\r'));
    InsertWithinLimit(pasted);
}

ParameterEdit::Typed ParameterEdit::TakeFilteredKey(char16_t key, QClipboard::Mode pasteFrom)
{
    switch (key) {
    case 0: return Typed::Done;
    case KeyPaste: PasteWithinLimit(pasteFrom); return Typed::Done;
    case KeyCopy:
    case KeyBackspace: return Typed::ByField; // copy and backspace as the field does them
    default:
        if (key < 32)
            return Typed::Done;
        InsertWithinLimit(QString(QChar(key)));
        return Typed::Done;
    }
}

QMenu* ParameterEdit::CreateContextMenu()
{
    QMenu* menu = createStandardContextMenu();
    // Qt names the entries only by their texts, which end in their shortcut.
    const auto shortcutText = [](QKeySequence::StandardKey key) {
        return QKeySequence(key).toString(QKeySequence::NativeText);
    };
    const QKeySequence paste(QKeySequence::Paste);
    for (QAction* action : menu->actions()) {
        const QString text = action->text();
        const qsizetype tab = text.indexOf(QLatin1Char('\t'));
        if (tab < 0)
            continue;
        const QString shortcut = text.mid(tab + 1);
        if (shortcut == shortcutText(QKeySequence::Undo) || shortcut == shortcutText(QKeySequence::Redo) ||
            shortcut == shortcutText(QKeySequence::Cut)) {
            // Their keys are refused in the field, and they would change the text by another way than
            // typing: they are not offered.
            menu->removeAction(action);
            delete action;
        } else if (shortcut == paste.toString(QKeySequence::NativeText)) {
            // Paste sends the field the key of its shortcut, so that it takes the path of the typed key.
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            const QKeyCombination key = paste[0];
            connect(action, &QAction::triggered, this, [this, key] {
                QKeyEvent press(QEvent::KeyPress, key.key(), key.keyboardModifiers());
                QCoreApplication::sendEvent(this, &press);
                QKeyEvent release(QEvent::KeyRelease, key.key(), key.keyboardModifiers());
                QCoreApplication::sendEvent(this, &release);
            });
        } else if (shortcut != shortcutText(QKeySequence::Copy)) {
            // Select All works from the menu, but its key beeps in the field: the entry names none.
            action->setText(text.left(tab));
        }
    }
    // No separator at either end or next to another one.
    QAction* previous = nullptr;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator() && (!previous || previous->isSeparator())) {
            menu->removeAction(action);
            delete action;
            continue;
        }
        previous = action;
    }
    if (previous && previous->isSeparator()) {
        menu->removeAction(previous);
        delete previous;
    }
    return menu;
}

void ParameterEdit::contextMenuEvent(QContextMenuEvent* event)
{
    const std::unique_ptr<QMenu> menu(CreateContextMenu());
    menu->exec(event->globalPos());
}

SpeedButton::SpeedButton(QWidget* parent) : QToolButton(parent)
{
    // Like the buttons of a tool bar, these take no focus from a click; the window gives them tab
    // stops for the keyboard.
    setFocusPolicy(Qt::NoFocus);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
}

void SpeedButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    // The bevel and the face are drawn here, as the classic button has them, whatever the style: raised,
    // the system's button face; lowered, a sunken bevel (its shadow on the top and left, its light on
    // the bottom and right) around a face plainly apart from the raised one. Both come from the
    // palette, so that a pressed button reads as pressed in a light, a dark and a high-contrast scheme
    // alike. The picture and the caption follow on our own, side by side, at the margin or centred, and
    // one pixel down and right while the button is down.
    const bool lowered = isDown() || isChecked();
    const QPalette& colours = palette();
    const QBrush face(lowered ? PressedFace(colours) : ButtonFace(colours));
    qDrawWinPanel(&painter, rect(), colours, lowered, &face);

    constexpr int PictureSize = 16;
    const bool hasPicture = !icon().isNull();
    const int pictureWidth = hasPicture ? PictureSize : 0;
    const int textWidth = fontMetrics().horizontalAdvance(text());
    const int spacing = hasPicture && textWidth > 0 ? Spacing : 0;
    const int contentWidth = pictureWidth + spacing + textWidth;
    int left = Margin >= 0 ? Margin : (width() - contentWidth) / 2;
    int top = 0;
    if (lowered) {
        ++left;
        ++top;
    }
    if (hasPicture)
        painter.drawPixmap(left, top + (height() - PictureSize) / 2, icon().pixmap(PictureSize, PictureSize));
    const QRect textArea(left + pictureWidth + spacing, top, std::max(width() - (left + pictureWidth + spacing), 0),
                         height());
    painter.drawText(textArea, Qt::AlignVCenter | Qt::AlignLeft, text());

    // The keyboard focus: a dotted frame inside the edge in the caption's colour, which stands out
    // from a light and from a dark face alike.
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::ButtonText), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(3, 3, -4, -4));
    }
}

GraphPanel::GraphPanel(QWidget* parent) : QFrame(parent)
{
    setContentsMargins(BorderWidth, BorderWidth, BorderWidth, BorderWidth);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
}

void GraphPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect r = rect();
    const QColor shadow(128, 128, 128), darkShadow(64, 64, 64), light(255, 255, 255), face = ButtonFace(palette());
    auto edge = [&](int inset, const QColor& topLeft, const QColor& bottomRight) {
        const QRect e = r.adjusted(inset, inset, -inset - 1, -inset - 1);
        painter.setPen(topLeft);
        painter.drawLine(e.topLeft(), e.topRight());
        painter.drawLine(e.topLeft(), e.bottomLeft());
        painter.setPen(bottomRight);
        painter.drawLine(e.bottomLeft(), e.bottomRight());
        painter.drawLine(e.topRight(), e.bottomRight());
    };
    edge(0, shadow, light);    // the client edge, outer line
    edge(1, darkShadow, face); // the client edge, inner line
    const QWidget* focused = focusWidget();
    if (focused && focused->hasFocus() && focused->parentWidget() == this) {
        // The image's keyboard focus, around the bitmap and outside it; black beside the white paper
        // in every colour scheme.
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(r.adjusted(2, 2, -3, -3));
    } else {
        edge(2, shadow, light); // the lowered bevel
    }
}

GraphImage::GraphImage(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void GraphImage::paintEvent(QPaintEvent* event)
{
    // Only the exposed rectangle: a window as large as the desktop repaints a part at a time.
    const QRect exposed = event->rect();
    QPainter painter(this);
    const qreal ratio = Bitmap.devicePixelRatio();
    // An opaque bitmap drawn pixel for pixel covers its own area whole: white goes only beyond it.
    if (!Bitmap.isNull() && ratio == 1.0 && !Bitmap.hasAlphaChannel()) {
        for (const QRect& beyond : QRegion(exposed).subtracted(BitmapArea()))
            painter.fillRect(beyond, Qt::white);
    } else {
        painter.fillRect(exposed, Qt::white);
    }
    if (Bitmap.isNull())
        return;
    if (ratio == 1.0) {
        painter.drawImage(exposed.topLeft(), Bitmap, exposed);
    } else {
        const QRectF source(exposed.x() * ratio, exposed.y() * ratio, exposed.width() * ratio,
                            exposed.height() * ratio);
        painter.drawImage(QRectF(exposed), Bitmap, source);
    }
    for (const Overlay& overlay : Overlays) {
        if (!overlay)
            continue;
        painter.save();
        overlay(painter, exposed);
        painter.restore();
    }
    if (ratio != devicePixelRatioF() && OnDevicePixelRatioChange && !ratioChangePending_) {
        ratioChangePending_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                ratioChangePending_ = false;
                if (OnDevicePixelRatioChange && Bitmap.devicePixelRatio() != devicePixelRatioF())
                    OnDevicePixelRatioChange();
            },
            Qt::QueuedConnection);
    }
}

void GraphImage::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    if (parentWidget())
        parentWidget()->update();
}

void GraphImage::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    if (parentWidget())
        parentWidget()->update();
}

QRect GraphImage::BitmapArea() const { return QRectF(QPointF(), Bitmap.deviceIndependentSize()).toAlignedRect(); }

QSize LargestUsefulSize(QSize desktop)
{
    constexpr int Floor = 4096;
    return {std::max(desktop.width(), Floor), std::max(desktop.height(), Floor)};
}

QSize BoundedGraphSize(QSize image, QSize desktop) { return image.boundedTo(LargestUsefulSize(desktop)); }

namespace {

QPixmap Picture(const std::function<void(QPainter&)>& draw)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    return pixmap;
}

} // namespace

QPixmap RestoreDefaultsPicture()
{
    // A curved arrow turning back.
    return Picture([](QPainter& p) {
        QPainterPath arc;
        arc.moveTo(4, 5);
        arc.cubicTo(QPointF(8, 1), QPointF(15, 3), QPointF(14, 9));
        arc.cubicTo(QPointF(13, 14), QPointF(6, 15), QPointF(3, 11));
        p.setPen(QPen(QColor(0, 0, 160), 2.0, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(arc);
        QPolygonF head;
        head << QPointF(1, 2) << QPointF(7, 3) << QPointF(2, 8);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 160));
        p.drawPolygon(head);
    });
}

QPixmap CopyPicture()
{
    // Two overlapping pages.
    return Picture([](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QColor(0, 0, 0));
        for (QPoint origin : {QPoint(1, 1), QPoint(6, 5)}) {
            p.setBrush(Qt::white);
            p.drawRect(origin.x(), origin.y(), 8, 10);
            p.setPen(QColor(0, 0, 128));
            for (int line = 3; line <= 8; line += 2)
                p.drawLine(origin.x() + 2, origin.y() + line, origin.x() + 6, origin.y() + line);
            p.setPen(QColor(0, 0, 0));
        }
    });
}

QPixmap HelpPicture()
{
    // A book with a question mark.
    return Picture([](QPainter& p) {
        p.setPen(QColor(0, 0, 0));
        p.setBrush(QColor(0, 96, 160));
        p.drawRoundedRect(QRectF(2.5, 1.5, 11, 13), 1.5, 1.5);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(3.5, 12.5, 10, 2));
        QFont font;
        font.setBold(true);
        font.setPixelSize(11);
        p.setFont(font);
        p.setPen(QColor(255, 255, 0));
        p.drawText(QRectF(2.5, 0, 11, 13), Qt::AlignCenter, QStringLiteral("?"));
    });
}

void ConnectLawGroup(QButtonGroup& group, std::function<void(QAbstractButton*)> choose)
{
    for (QAbstractButton* button : group.buttons()) {
        // Whether the button was checked when pressed: a click on the checked button is a choice
        // too, though it changes no state.
        auto checkedWhenPressed = std::make_shared<bool>(false);
        QObject::connect(button, &QAbstractButton::pressed, button,
                         [button, checkedWhenPressed] { *checkedWhenPressed = button->isChecked(); });
        QObject::connect(button, &QAbstractButton::toggled, button, [button, choose](bool checked) {
            if (checked)
                choose(button);
        });
        QObject::connect(button, &QAbstractButton::clicked, button, [button, choose, checkedWhenPressed] {
            if (*checkedWhenPressed)
                choose(button);
            *checkedWhenPressed = false;
        });
    }
}

void ShowCursorOn(std::initializer_list<QWidget*> controls, bool busy)
{
    for (QWidget* control : controls)
        control->setCursor(busy ? Qt::WaitCursor : Qt::ArrowCursor);
    if (busy) {
        if (!QApplication::overrideCursor())
            QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace pendrava
