#include "mainwindow/WindowPlacer.h"

#include "mainwindow/Controls.h"
#include "mainwindow/Placement.h"
#include "platform/qt/X11Frame.h"
#include "settings/Settings.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <optional>

namespace pendrava {

namespace {

constexpr int DesignMinWidth = 400;
constexpr int DesignMinHeight = 381;

bool InNormalState(const QWidget& window)
{
    return !(window.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

} // namespace

WindowPlacer::WindowPlacer(QWidget& window, const QWidget& lowest, std::function<int()> neededHeight)
    : QObject(&window), window_(window), lowest_(lowest), neededHeight_(std::move(neededHeight)),
      constraintsMinHeight_(DesignMinHeight), lowestControlMinHeight_(DesignMinHeight - 27)
{
    // Refined from the real frame when shown.
    window_.setMinimumSize(DesignMinWidth, lowestControlMinHeight_);
    FollowTheDesktopSize();

    // An X11 window manager names the frame by reparenting the window, which Qt reports by no event.
    frameWatch_.setInterval(20);
    connect(&frameWatch_, &QTimer::timeout, this, [this] {
        if (!FrameMargins().isNull() || frameWaited_.hasExpired(1500))
            ApplyStoredSize();
    });

    // Bounds become the normal ones 250 ms after the last move or resize. A timing assumption: a window
    // manager that maximises names the new state within 250 ms of the matching resize; under one slower
    // than that the maximised bounds are kept as the normal ones.
    normalBoundsSettle_.setSingleShot(true);
    normalBoundsSettle_.setInterval(250);
    connect(&normalBoundsSettle_, &QTimer::timeout, this, [this] { normalBounds_ = pendingNormalBounds_; });
}

void WindowPlacer::FollowTheDesktopSize()
{
    // A window manager grants no size beyond what the screens can show: a larger window is never seen
    // whole, yet each of its pixels costs memory and time in every repaint (4 GB and many seconds at
    // X11's limit of 32767 a side).
    const auto bound = [this] {
        const QScreen* screen = window_.screen();
        window_.setMaximumSize(LargestUsefulSize(screen ? screen->virtualSize() : QSize()));
    };
    const auto follow = [this, bound](QScreen* screen) {
        connect(screen, &QScreen::virtualGeometryChanged, this, bound);
    };
    for (QScreen* screen : QGuiApplication::screens())
        follow(screen);
    connect(qApp, &QGuiApplication::screenAdded, this, [follow, bound](QScreen* screen) {
        follow(screen);
        bound();
    });
    connect(qApp, &QGuiApplication::screenRemoved, this, bound, Qt::QueuedConnection);
    bound();
}

void WindowPlacer::ShowCentred()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window_.move(screen->availableGeometry().center() - QPoint(window_.width() / 2, window_.height() / 2));
    window_.show();
    // Under a window manager the frame is known only once the window is mapped; the placement after
    // this is that of the frame.
    if (QWindow* handle = window_.windowHandle()) {
        QElapsedTimer waited;
        waited.start();
        while (!handle->isExposed() && waited.elapsed() < 500)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        waited.restart();
        while (handle->frameMargins().isNull() && waited.elapsed() < 100)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

void WindowPlacer::ApplyStoredPlacement(bool firstStart)
{
    // The stored placement: left, top, width, height of the frame, then the state. A Wayland client is
    // never told where its window stands: a first start stores the centred place the window takes.
    const QString platform = QGuiApplication::platformName();
    if (firstStart && !WindowSystemReportsPosition(platform)) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QPoint centred = CentredPosition(screen->availableGeometry(),
                                                   QSize(WindowPlacement.Width, WindowPlacement.Height));
            WindowPlacement.Left = centred.x();
            WindowPlacement.Top = centred.y();
        }
    }
    window_.move(WindowPlacement.Left, WindowPlacement.Top);
    // A frame named only after the wait for it (a compositor that draws frames and shadows reparents
    // the window late) would count as part of the client, and the window would grow by it at every
    // start: the size waits for the frame, for a second and a half at most (an X server may have no
    // window manager at all).
    if (FrameMargins().isNull() && FrameMayComeLate(platform)) {
        storedSizePending_ = true;
        frameWaited_.start();
        frameWatch_.start();
    } else {
        ApplyStoredSize();
    }
}

void WindowPlacer::ApplyStoredSize()
{
    storedSizePending_ = false;
    frameWatch_.stop();
    window_.resize(ClientSizeFor(QSize(WindowPlacement.Width, WindowPlacement.Height), FrameMargins()));
    normalBounds_ = window_.frameGeometry();
    normalBoundsSettle_.stop();
    // A window closed minimised starts in the normal state: without a task bar it could not be found.
    if (WindowPlacement.WindowState == 2)
        window_.setWindowState(Qt::WindowMaximized);

    // The window may not become lower than the bottom of the lowest control.
    const QMargins placedFrame = FrameMargins();
    const int frameHeight = placedFrame.top() + placedFrame.bottom();
    constraintsMinHeight_ = frameHeight + lowest_.y() + lowest_.height();
    lowestControlMinHeight_ = constraintsMinHeight_ - frameHeight;
    window_.setMinimumWidth(std::max(DesignMinWidth - placedFrame.left() - placedFrame.right(), 0));
    ApplyMinimumHeight();
}

void WindowPlacer::ApplyMinimumHeight()
{
    // While a feature beside the window shows (the measurements panel), the window may not become lower
    // than it needs at its tallest.
    window_.setMinimumHeight(std::max(lowestControlMinHeight_, neededHeight_ ? neededHeight_() : 0));
}

QMargins WindowPlacer::FrameMargins() const
{
    if (const QWindow* handle = window_.windowHandle())
        if (const std::optional<X11Frame> frame = ReadX11Frame(*handle))
            return frame->margins;
    const QRect outer = window_.frameGeometry();
    const QRect inner = window_.geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

void WindowPlacer::NoteNormalBounds()
{
    if (!window_.isVisible() || !InNormalState(window_))
        return;
    pendingNormalBounds_ = window_.frameGeometry();
    normalBoundsSettle_.start(); // from the end of this event's work on
}

void WindowPlacer::StateChanged()
{
    if (!InNormalState(window_)) {
        // Bounds that arrived just before the state are those of the new state.
        normalBoundsSettle_.stop();
        pendingNormalBounds_ = QRect();
    }
}

void WindowPlacer::StorePlacement()
{
    const Qt::WindowStates state = window_.windowState();
    WindowPlacement.WindowState = state & Qt::WindowMinimized ? 1 : state & Qt::WindowMaximized ? 2 : 0;
    // The normal bounds as the window last had them; a window in the normal state has them now. The
    // window is not restored to read them back: the window manager answers in its own time.
    const bool normal = InNormalState(window_);
    // On X11 the frame and its place as the server has them now.
    const std::optional<X11Frame> frame = window_.windowHandle() ? ReadX11Frame(*window_.windowHandle()) : std::nullopt;
    const QRect current = frame ? QRect(frame->topLeft, window_.size().grownBy(frame->margins))
                                : QRect(window_.pos(), window_.size().grownBy(FrameMargins()));
    const QRect bounds = normal || !normalBounds_.isValid() ? current : normalBounds_;
    // Where the window is never told its place (Wayland), the stored one stays.
    if (WindowSystemReportsPosition(QGuiApplication::platformName())) {
        WindowPlacement.Left = bounds.left();
        WindowPlacement.Top = bounds.top();
    }
    // A size still waiting for the frame is the stored one.
    if (!storedSizePending_) {
        WindowPlacement.Width = bounds.width();
        WindowPlacement.Height = bounds.height();
    }
}

} // namespace pendrava
