#pragma once
// Where the window stands and how large it is: bounded by the desktop, centred when first shown and
// then moved to the stored place, its stored size applied once the window manager has named the
// frame, its minimum size kept from the real frame, its bounds in the normal state followed through
// maximising and minimising, and the placement handed to the settings at close.
#include <QElapsedTimer>
#include <QMargins>
#include <QObject>
#include <QRect>
#include <QTimer>

#include <functional>

class QWidget;

namespace pendrava {

class WindowPlacer final : public QObject {
public:
    // `lowest` is the control whose bottom edge must stay inside the client area; `neededHeight` the
    // lowest the client area may become for the features beside the window (0 where none needs
    // more).
    WindowPlacer(QWidget& window, const QWidget& lowest, std::function<int()> neededHeight);

    // Centres the window on the desktop, shows it and waits, for a while, until it is exposed and the
    // window manager has named its frame.
    void ShowCentred();
    // Moves the window to the stored place (a Wayland client's first start stores the centred place
    // it takes) and gives it the stored size and state, at once or once the frame is known.
    void ApplyStoredPlacement(bool firstStart);
    // The minimum height from the lowest control and the features' needs.
    void ApplyMinimumHeight();
    // The outer minimum height last computed from the real frame.
    int ConstraintsMinHeight() const { return constraintsMinHeight_; }
    // The frame around the client area: on X11 as the server has it now, elsewhere as Qt has it.
    QMargins FrameMargins() const;

    // The window's own move and resize events, and its changes of state.
    void NoteNormalBounds();
    void StateChanged();

    // Writes the window's state and its normal bounds into the settings' placement.
    void StorePlacement();

private:
    void FollowTheDesktopSize();
    void ApplyStoredSize();

    QWidget& window_;
    const QWidget& lowest_;
    std::function<int()> neededHeight_;
    int constraintsMinHeight_;
    // The minimum height of the client area that keeps the lowest control in view.
    int lowestControlMinHeight_;
    // The outer bounds of the window while it last stood in the normal state, kept from its own move
    // and resize events. A new place is taken over only once the window manager has had time to
    // report a state change that came with it: it maximises by resizing first and naming the state
    // after, and those bounds are no normal ones.
    QRect normalBounds_;
    QRect pendingNormalBounds_;
    QTimer normalBoundsSettle_;
    // The stored size waits for a frame that the window manager names late, for a while.
    bool storedSizePending_ = false;
    QTimer frameWatch_;
    QElapsedTimer frameWaited_;
};

} // namespace pendrava
