#pragma once
// The few control kinds of the window that Qt lacks as they are: an edit field whose length limit
// binds typing and pasting but not the program's own texts, a grouped button carrying its law code,
// the sunken panel around the graph, and the image that shows the graph's bitmap.
#include <QFrame>
#include <QImage>
#include <QButtonGroup>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

#include <functional>
#include <initializer_list>
#include <vector>

class QPainter;

namespace pendrava {

class ParameterEdit : public QLineEdit {
public:
    explicit ParameterEdit(QWidget* parent);

    // The most characters typing and pasting may leave in the field. Texts that the program sets are
    // kept whole, so a value shown with more digits is read back unchanged.
    int MaxLength = 12;

    // Inserts at the caret, replacing the selection, as far as MaxLength leaves room.
    void InsertWithinLimit(const QString& text);
    void PasteWithinLimit(QClipboard::Mode mode = QClipboard::Clipboard);

    // What is left to do after the field has taken a key.
    enum class Typed {
        Done,   // inserted, pasted or swallowed
        ByField // copy and backspace: the field does them itself
    };
    // Takes a key as the key filter left it (0 for a key it swallowed): Ctrl+V pastes from pasteFrom
    // and a printable character is inserted, both within MaxLength; other control characters do
    // nothing.
    Typed TakeFilteredKey(char16_t key, QClipboard::Mode pasteFrom);

    // The field's own context menu. Paste sends the field its key, so that it takes the path of the
    // typed key; Undo, Redo and Cut, whose keys the field refuses, are not offered, and no entry names
    // a key that the field refuses.
    QMenu* CreateContextMenu();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
};

class SpeedButton : public QToolButton {
public:
    explicit SpeedButton(QWidget* parent);

    int Tag = 0;
    // The distance of the picture, or of the caption where there is none, from the left edge; -1
    // centres them. Spacing is the gap between picture and caption.
    int Margin = -1;
    int Spacing = 4;

protected:
    void paintEvent(QPaintEvent* event) override;
};

class GraphPanel : public QFrame {
public:
    explicit GraphPanel(QWidget* parent);

    // The sunken client edge of two pixels and the lowered bevel of one inside it; while the image
    // inside has the keyboard focus, the bevel is a dotted line in the text colour instead.
    static constexpr int BorderWidth = 3;

protected:
    void paintEvent(QPaintEvent* event) override;
};

class GraphImage : public QWidget {
public:
    explicit GraphImage(QWidget* parent);

    // What the graph is drawn into; the widget only shows it. Its pixels are the screen's: at a device
    // pixel ratio r it holds r times as many in each direction and carries r as its own ratio.
    QImage Bitmap;

    // The part of the widget the bitmap covers; beyond it the widget is white.
    QRect BitmapArea() const;

    // Called (queued) when the widget is painted on a screen whose device pixel ratio differs from the
    // bitmap's, so that the graph can be drawn anew at the screen's resolution.
    std::function<void()> OnDevicePixelRatioChange;

    // Painted over the bitmap in each paint of the widget, in this order, with the exposed rectangle:
    // what is shown for a moment (the playback's marks, the read-out cursor) and must never enter the
    // bitmap, which the copy and the static picture use. Each feature adds its own.
    using Overlay = std::function<void(QPainter& painter, const QRect& exposed)>;
    std::vector<Overlay> Overlays;

    // The graph's accessible value, where set (the read-out cursor's); else it has none.
    std::function<QString()> AccessibleValue;

protected:
    void paintEvent(QPaintEvent* event) override;
    // The focus shows on the panel around the image (GraphPanel), never on the bitmap.
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool ratioChangePending_ = false;
};

// The largest size that is of use on a desktop of the given size: a window larger than the whole
// desktop shows only a desktop-sized part of itself at a time, so neither the window nor its graph
// needs more pixels than the screens have. At least 4096 a side, so that a window larger than a small
// or nominal screen (a virtual one) still shows its whole graph.
QSize LargestUsefulSize(QSize desktop);

// The largest graph the window lays out and draws: the image's size within LargestUsefulSize. The
// image area beyond the bound stays white.
QSize BoundedGraphSize(QSize image, QSize desktop);

// Runs choose(button) whenever a button of the group becomes checked, whatever checked it (a click,
// a key, an assistive action, code), and when an already checked button is clicked again. Code that
// checks a button without meaning a choice blocks the button's signals.
void ConnectLawGroup(QButtonGroup& group, std::function<void(QAbstractButton*)> choose);

// Shift, Ctrl, Alt, Meta and AltGr: keys that only change what another key means.
inline bool IsModifierKey(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
           key == Qt::Key_AltGr;
}

// The busy cursor (or the arrow) on the given controls and, while busy, over the whole application. It
// shows at once: the events waiting meanwhile are handled, but keys and clicks wait until the key or
// the drawing in hand is done, so that a key typed meanwhile is not inserted before the one handled.
void ShowCursorOn(std::initializer_list<QWidget*> controls, bool busy);

// The 16 x 16 pictures of the restore-defaults button and the two menu entries.
QPixmap RestoreDefaultsPicture();
QPixmap CopyPicture();
QPixmap HelpPicture();

} // namespace pendrava
