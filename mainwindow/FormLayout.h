#pragma once
// The form as its designer laid it out: every control of the right-hand column in one table (its
// text, its top, its cell height and face, and the column whose left edge it keeps), the fonts
// measured to the cell heights the design gives, the never-shown controls, the column laid out anew
// from the window's width, and the anchors that keep the column at the right edge on resizing.
#include <QFont>
#include <QString>

#include <vector>

class QLabel;
class QWidget;

namespace pendrava {

class TFormMain;

// The stand-ins where the design names "MS Sans Serif" and "Arial", with the cell height in pixels
// (ascent plus descent).
QFont SansFont(int cellHeight);
QFont ArialFont(int cellHeight);

// The label's new text; like an auto-sized label it becomes as wide as its text.
void SetCaption(QLabel& label, const QString& text);

// Gives every control of the window its design text, place, font and properties, the window its
// design font and colours, and sets up the tab chain.
void BuildForm(TFormMain& form);

// The window's keyboard path: the seven fields in their order, then the friction laws, the spring
// laws and the restore button; each law group is one tab stop, at its checked button, and the arrow
// keys move within the group. A law button takes the focus from the keyboard only, so a click on it
// leaves the caret in its field. The groups' tab stops follow their checked buttons from then on.
void SetUpTabChain(TFormMain& form);

// Moves the column's controls to their left edges for the window's width W (only their left edges
// change): the symbols and the left law buttons at X1 = W - 2·B - 4, the fields at W - 48 - 4 - E,
// the units at W - 48, the right law buttons at W - B, with B the width of a law button and E that of
// a field, as the controls have them now.
void LayOutColumn(TFormMain& form);

// What keeps each control in place while the window is resized: the column's controls keep their
// distance to the right edge, the two never-shown controls at the bottom their distances to the right
// and bottom edges, and the graph's panel its distance to the right edge at the full height.
class FormAnchors {
public:
    // Takes the distances as the controls have them now.
    void Remember(TFormMain& form);
    // Moves the controls to keep them; nothing before the first Remember, and then false.
    bool Apply(TFormMain& form) const;

private:
    struct Anchor {
        QWidget* widget;
        int rightGap;  // distance of the left edge from the client's right edge
        int bottomGap; // distance of the top edge from the client's bottom edge, or -1
    };
    std::vector<Anchor> anchors_;
    int panelRightGap_ = -1;
};

} // namespace pendrava
