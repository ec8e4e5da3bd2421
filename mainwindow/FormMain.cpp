#include "mainwindow/FormMain.h"

#include "settings/Settings.h"
#include "graph/PlotGeometry.h"
#include "graph/Renderer.h"
#include "graph/qt/GraphBitmap.h"
#include "graph/qt/SvgExport.h"
#include "mainwindow/Accessibility.h"
#include "mainwindow/ClipboardData.h"
#include "mainwindow/HelpTexts.h"
#include "mainwindow/KeptRuns.h"
#include "mainwindow/KeyFilter.h"
#include "mainwindow/LanguageTexts.h"
#include "mainwindow/MeasurementsPanel.h"
#include "mainwindow/MenuKey.h"
#include "mainwindow/Placement.h"
#include "mainwindow/RunEstimator.h"
#include "mainwindow/SystemColours.h"
#include "platform/Locale.h"
#include "platform/NumberFormat.h"
#include "platform/MessageBox.h"
#include "platform/Sound.h"
#include "platform/qt/Application.h"
#include "platform/qt/Bitmap.h"
#include "platform/qt/X11Frame.h"
#include "simulation/ForceLaws.h"
#include "simulation/Oscillator.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QMimeData>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <stdexcept>

namespace pendrava {

char16_t AltDecimalSeparator = u',';
TFormMain* FormMain = nullptr;

namespace {

constexpr QSize DesignClientSize(812, 626);
constexpr int DesignMinWidth = 400;
constexpr int DesignMinHeight = 381;
QString Q(const std::string& text) { return QString::fromStdString(text); }

// The window description gives its fonts by cell height (ascent plus descent, in pixels). Where
// "MS Sans Serif" is missing, Liberation Sans stands in, and "Arial" resolves to the same face. The
// pixel size for each cell height was measured against every caption, unit and label of both
// languages and every law: the largest at which each text keeps the margins of its control (the
// widest unit, "N·(s/m)²", within the 48 pixels right of the fields; "max" left of the fields; the
// restore caption inside its button). A face whose cell comes out higher steps down until it fits.
int MeasuredPixelSize(int cellHeight)
{
    switch (cellHeight) {
    case 16: return 12;
    case 14: return 10;
    default: return std::max(1, cellHeight * 3 / 4);
    }
}

QFont FontWithCellHeight(const QString& family, int cellHeight)
{
    QFont font(family);
    int pixelSize = MeasuredPixelSize(cellHeight);
    font.setPixelSize(pixelSize);
    while (pixelSize > 1 && QFontMetrics(font).height() > cellHeight)
        font.setPixelSize(--pixelSize);
    return font;
}

// The fonts serve many controls; each family and size is measured out once.
QFont CachedFont(const QString& family, int cellHeight)
{
    static std::map<std::pair<QString, int>, QFont> fonts;
    const auto key = std::make_pair(family, cellHeight);
    auto found = fonts.find(key);
    if (found == fonts.end())
        found = fonts.emplace(key, FontWithCellHeight(family, cellHeight)).first;
    return found->second;
}

const QString StandInFamily = QStringLiteral("Liberation Sans");

// The stand-in where the window description names "MS Sans Serif".
QFont SansFont(int cellHeight) { return CachedFont(StandInFamily, cellHeight); }

QFont ArialFont(int cellHeight) { return CachedFont(QStringLiteral("Arial"), cellHeight); }

// A label as the description gives it: its text, its font and its top-left corner; like an
// auto-sized label it is as wide as its text.
void SetUpLabel(QLabel& label, const QString& text, int left, int top, int height, const QFont& font)
{
    label.setFont(font);
    label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label.setText(text);
    label.setGeometry(left, top, QFontMetrics(font).horizontalAdvance(text), height);
}

void SetCaption(QLabel& label, const QString& text)
{
    label.setText(text);
    label.resize(QFontMetrics(label.font()).horizontalAdvance(text), label.height());
}

void SetUpEdit(ParameterEdit& edit, const QString& text, int top)
{
    edit.setFont(SansFont(16));
    edit.setGeometry(668, top, 92, 24);
    edit.setText(text);
}

void SetUpLawButton(SpeedButton& button, QButtonGroup& group, const QString& caption, int tag, int left, int top,
                    int margin, const QString& hint)
{
    button.setFont(SansFont(16));
    button.setGeometry(left, top, 84, 26);
    button.setText(caption);
    button.setCheckable(true);
    button.Tag = tag;
    button.Margin = margin;
    button.Spacing = 0;
    button.setToolTip(hint);
    group.addButton(&button, tag);
}

} // namespace

TFormMain::TFormMain()
    : Label_Mass(this), Label_Mass_Unit(this), Label_FrictionConstant(this), Label_FrictionConstant_Unit(this),
      Label_SpringConstant(this), Label_SpringConstant_Unit(this), Label_tMax(this), Label_tMax_Subscript(this),
      Label_tMax_Unit(this), ButtonCalculate(this), Edit_Mass(this), Edit_FrictionConstant(this),
      Edit_SpringConstant(this), Edit_tMax(this), Label_deltaT(this), Label_Delta(this), Label_deltaT_Unit(this),
      Edit_deltaT(this), Label_x0(this), Label_x0_Unit(this), Edit_x0(this), Label_v0(this), Label_v0_Unit(this),
      Edit_v0(this), Label_x0_Subscript(this), Label_v0_Subscript(this), EditDebug(this), PopupMenu(this),
      PopupMenuCopy(this), SpeedButtonFrictionPower0(this), SpeedButtonFrictionPower1(this),
      SpeedButtonFrictionPower2(this), SpeedButtonElongationPower1(this), SpeedButtonElongationPower2(this),
      SpeedButtonElongationPower3(this), PanelGraph(this), ImageGraph(&PanelGraph), TimerCalculate(this),
      CheckBoxAutoCalculate(this), SpeedButtonRestoreDefaults(this), PopupMenuHelp(this),
      input_(this, {[this](std::uint16_t& key, TShiftState shift) { FormMainOnKeyDown(this, key, shift); },
                    [this](ParameterEdit& edit, char16_t& character) { EditOnKeyPress(&edit, character); }})
{
    FormMain = this;
    BuildControls();
    // The suggested time step goes into the field as if typed, the whole text replaced, then Enter.
    measurementsPanel_ = new MeasurementsPanel(this, SpeedButtonRestoreDefaults.font(), [this](const std::string& text) {
        Edit_deltaT.setFocus();
        Edit_deltaT.selectAll();
        for (const QChar c : Q(text))
            input_.Type(Edit_deltaT, c.unicode(), QClipboard::Clipboard);
        input_.Type(Edit_deltaT, KeyEnter, QClipboard::Clipboard);
    });
    // The menu's entries beyond copy and help: the panel's, then those for kept curves.
    measurementsPanel_->AddMenuEntry(PopupMenu);
    measurementsPanel_->Follow(reports_, *new RunEstimator(reports_, this), SpeedButtonRestoreDefaults);
    connect(measurementsPanel_, &MeasurementsPanel::ShownOrHidden, this, [this] { ApplyMinimumHeight(); });
    reports_.neededHeight = [panel = measurementsPanel_] { return panel->NeededClientHeight(); };
    keptCurves_ = new KeptCurveEntries(PopupMenu, [this] { DrawOnScreen(); });
    keptCurves_->Follow(reports_);
    reports_.keptRuns = [entries = keptCurves_] { return entries->Kept().Runs(); };
    WireEvents();
    SetUpAccessibility(*this);
    OpenContextMenusByShiftF10(*this);
    RememberAnchors(); // the design's anchors hold until the creation sequence lays out the column
}

TFormMain::~TFormMain()
{
    SetCursorHandler(nullptr);
    if (FormMain == this)
        FormMain = nullptr;
}

void TFormMain::BuildControls()
{
    setWindowTitle(QStringLiteral("FormMain"));
    // The window's font is given by its character height, 11 pixels: the pixel size itself.
    QFont formFont(StandInFamily);
    formFont.setPixelSize(11);
    setFont(formFont);
    resize(DesignClientSize);
    move(459, 328);
    restoreButtonMinHeight_ = DesignMinHeight - 27;
    setMinimumSize(DesignMinWidth, restoreButtonMinHeight_); // refined from the real frame when shown
    FollowTheDesktopSize();
    ApplySystemColours(*this); // the system's button face, and texts that read on it
    setAutoFillBackground(true);

    const QFont sans16 = SansFont(16);
    const QFont arial14 = ArialFont(14);
    SetUpLabel(Label_Mass, QStringLiteral("m"), 640, 4, 16, sans16);
    SetUpLabel(Label_Mass_Unit, QStringLiteral("kg"), 764, 4, 16, sans16);
    SetUpLabel(Label_FrictionConstant, QStringLiteral("k  "), 640, 32, 16, sans16);
    SetUpLabel(Label_FrictionConstant_Unit, QStringLiteral("N·s/m"), 764, 32, 16, sans16);
    SetUpLabel(Label_SpringConstant, QStringLiteral("D"), 640, 60, 16, sans16);
    SetUpLabel(Label_SpringConstant_Unit, QStringLiteral("N/m"), 764, 60, 16, sans16);
    SetUpLabel(Label_tMax, QStringLiteral("t    "), 640, 100, 16, sans16);
    SetUpLabel(Label_tMax_Subscript, QStringLiteral("max"), 645, 104, 14, arial14);
    SetUpLabel(Label_tMax_Unit, QStringLiteral("s  "), 764, 100, 16, sans16);
    SetUpLabel(Label_deltaT, QStringLiteral("t    "), 648, 128, 16, sans16);
    // The description draws a "D" in a symbol font; here the Greek capital delta itself.
    SetUpLabel(Label_Delta, QStringLiteral("Δ"), 640, 128, 16, sans16);
    SetUpLabel(Label_deltaT_Unit, QStringLiteral("s  "), 764, 128, 16, sans16);
    SetUpLabel(Label_x0, QStringLiteral("x   "), 640, 168, 16, sans16);
    SetUpLabel(Label_x0_Unit, QStringLiteral("m"), 764, 168, 16, sans16);
    SetUpLabel(Label_v0, QStringLiteral("v  "), 640, 196, 16, sans16);
    SetUpLabel(Label_v0_Unit, QStringLiteral("m/s"), 764, 196, 16, sans16);
    SetUpLabel(Label_x0_Subscript, QStringLiteral("0   "), 648, 176, 14, arial14);
    SetUpLabel(Label_v0_Subscript, QStringLiteral("0   "), 648, 204, 14, arial14);

    SpeedButton* const frictionButtons[] = {&SpeedButtonFrictionPower0, &SpeedButtonFrictionPower1,
                                            &SpeedButtonFrictionPower2};
    for (const ForceLaw& law : FrictionLaws)
        SetUpLawButton(*frictionButtons[law.code], frictionGroup_, Q(law.caption), law.code, 640, 232 + 28 * law.code, 14,
                       QStringLiteral("Reibungskraft"));
    SpeedButton* const springButtons[] = {&SpeedButtonElongationPower1, &SpeedButtonElongationPower2,
                                          &SpeedButtonElongationPower3};
    for (const ForceLaw& law : SpringLaws)
        SetUpLawButton(*springButtons[law.code - 1], elongationGroup_, Q(law.caption), law.code, 728,
                       232 + 28 * (law.code - 1), 16, QStringLiteral("Federkraft"));
    SpeedButtonFrictionPower1.setChecked(true);
    SpeedButtonElongationPower1.setChecked(true);

    SpeedButtonRestoreDefaults.setFont(sans16);
    SpeedButtonRestoreDefaults.setGeometry(640, 328, 172, 26);
    SpeedButtonRestoreDefaults.setText(QStringLiteral("Standard-Einstellungen"));
    SpeedButtonRestoreDefaults.setIcon(PictureOnFace(RestoreDefaultsPicture(), palette())); // its arrow shows on a dark face
    SpeedButtonRestoreDefaults.setIconSize(QSize(16, 16));
    SpeedButtonRestoreDefaults.Margin = 4;

    ButtonCalculate.setText(QStringLiteral("Berechnung"));
    ButtonCalculate.setGeometry(640, 600, 171, 25);
    ButtonCalculate.setFocusPolicy(Qt::NoFocus);
    ButtonCalculate.setVisible(false);

    SetUpEdit(Edit_Mass, QStringLiteral("1.0"), 1);
    SetUpEdit(Edit_FrictionConstant, QStringLiteral("1.0"), 29);
    SetUpEdit(Edit_SpringConstant, QStringLiteral("10.0"), 57);
    SetUpEdit(Edit_tMax, QStringLiteral("10.0"), 97);
    SetUpEdit(Edit_deltaT, QStringLiteral("0.01"), 125);
    SetUpEdit(Edit_x0, QStringLiteral("1.0"), 165);
    SetUpEdit(Edit_v0, QStringLiteral("0.0"), 193);
    setTabOrder(&Edit_Mass, &Edit_FrictionConstant);
    setTabOrder(&Edit_FrictionConstant, &Edit_SpringConstant);
    setTabOrder(&Edit_SpringConstant, &Edit_tMax);
    setTabOrder(&Edit_tMax, &Edit_deltaT);
    setTabOrder(&Edit_deltaT, &Edit_x0);
    setTabOrder(&Edit_x0, &Edit_v0);

    EditDebug.setText(QStringLiteral("EditDebug"));
    EditDebug.setGeometry(640, 556, 171, 21);
    EditDebug.setVisible(false);

    PanelGraph.setGeometry(0, 0, 637, 626);
    ImageGraph.setGeometry(32, 36, 105, 113);

    CheckBoxAutoCalculate.setText(QStringLiteral("automat. Berechnung"));
    CheckBoxAutoCalculate.setGeometry(640, 580, 173, 17);
    CheckBoxAutoCalculate.setChecked(true);
    CheckBoxAutoCalculate.setVisible(false);

    PopupMenuCopy.setText(QStringLiteral("Kopieren"));
    PopupMenuHelp.setText(QStringLiteral("Help"));
    // The entries' pictures are drawn when the menu first opens, not at start.
    connect(&PopupMenu, &QMenu::aboutToShow, this, [this] {
        if (PopupMenuCopy.icon().isNull()) {
            PopupMenuCopy.setIcon(CopyPicture());
            PopupMenuHelp.setIcon(HelpPicture());
        }
    });
    PopupMenu.addAction(&PopupMenuCopy);
    PopupMenu.addAction(&PopupMenuHelp);

    TimerCalculate.setInterval(1000);
    TimerCalculate.setSingleShot(true);
    // A coarse timer may fire up to 5 % early; the delay is a whole second from the last key.
    TimerCalculate.setTimerType(Qt::PreciseTimer);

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

void TFormMain::WireEvents()
{
    for (ParameterField field : {ParameterField::Mass, ParameterField::FrictionConstant, ParameterField::SpringConstant,
                                 ParameterField::tMax, ParameterField::deltaT, ParameterField::x0, ParameterField::v0})
        input_.Watch(*EditFor(field));

    // A law is chosen whenever its button becomes checked, by a click, a key or an assistive action.
    ConnectLawGroup(frictionGroup_,
                    [this](QAbstractButton* button) { RunGuarded([&] { SpeedButtonFrictionPowerOnClick(button); }); });
    ConnectLawGroup(elongationGroup_,
                    [this](QAbstractButton* button) { RunGuarded([&] { SpeedButtonElongationPowerOnClick(button); }); });
    connect(&SpeedButtonRestoreDefaults, &QToolButton::clicked, this,
            [this] { RunGuarded([&] { SpeedButtonRestoreDefaultsOnClick(&SpeedButtonRestoreDefaults); }); });
    connect(&ButtonCalculate, &QPushButton::clicked, this,
            [this] { RunGuarded([&] { ButtonCalculateOnClick(&ButtonCalculate); }); });
    connect(&CheckBoxAutoCalculate, &QCheckBox::clicked, this,
            [this] { RunGuarded([&] { CheckBoxAutoCalculateOnClick(&CheckBoxAutoCalculate); }); });
    connect(&TimerCalculate, &QTimer::timeout, this,
            [this] { RunGuarded([&] { TimerCalculateOnTimer(&TimerCalculate); }); });
    connect(&PopupMenuCopy, &QAction::triggered, this,
            [this] { RunGuarded([&] { PopupMenuCopyOnClick(&PopupMenuCopy); }); });
    connect(&PopupMenuHelp, &QAction::triggered, this,
            [this] { RunGuarded([&] { PopupMenuHelpOnClick(&PopupMenuHelp); }); });

    SetCursorHandler([this](TCursor shape) { SetCursorsOnControls(shape); });
    ImageGraph.OnDevicePixelRatioChange = [this] { RunGuarded([&] { FormMainOnResize(this); }); };
}

// ---- creation -------------------------------------------------------------------------------

TFormMain* CreateFormMain()
{
    auto* form = new TFormMain;
    RunGuarded([&] { form->FormMainOnCreate(form); });
    // The window opens even when the sequence ended early.
    if (!form->isVisible())
        form->show();
    return form;
}

void TFormMain::FormMainOnCreate(QObject*)
{
    LocateSettingsFile();
    const bool firstStart = !QFileInfo::exists(QString::fromStdString(SettingsFilePath));
    // The image fills the panel from now on (the panel's own caption is never shown).
    ImageGraph.setGeometry(PanelGraph.contentsRect());
    AltDecimalSeparator = AltDecimalSeparatorFor(static_cast<char16_t>(DecimalSeparator));
    DetectLanguage();
    ApplyLanguage();
    ReadSettings();
    emit reports_.SettingsRead();
    ShowParameters();
    // A calculation that fails here (an overflow from stored values) is reported like any failed
    // handler, but only once the window stands: it still takes its layout, its place, its minimum
    // height and the focus, and the box belongs to a window that is there.
    std::optional<std::string> calculationFailure;
    try {
        CalculateSolution(*this);
    } catch (const std::exception& error) {
        calculationFailure = error.what();
    } catch (...) {
        calculationFailure = "";
    }
    if (!calculationFailure)
        emit reports_.RunCalculated(RecordRun());
    BaseFontHeight = ScreenFontHeight(); // the image canvas: black pen, a 10-point font
    LayOutRightColumn();

    // Centred on the desktop when first shown, then moved to the stored place.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    show();
    // Under a window manager the frame is known only once the window is mapped; the placement below
    // is that of the frame.
    if (QWindow* window = windowHandle()) {
        QElapsedTimer waited;
        waited.start();
        while (!window->isExposed() && waited.elapsed() < 500)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        waited.restart();
        while (window->frameMargins().isNull() && waited.elapsed() < 100)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }

    // The stored placement: left, top, width, height of the frame, then the state. A Wayland client is
    // never told where its window stands: a first start stores the centred place the window takes.
    const QString platform = QGuiApplication::platformName();
    if (firstStart && !WindowSystemReportsPosition(platform)) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QPoint centred =
                CentredPosition(screen->availableGeometry(), QSize(WindowPlacement.Width, WindowPlacement.Height));
            WindowPlacement.Left = centred.x();
            WindowPlacement.Top = centred.y();
        }
    }
    move(WindowPlacement.Left, WindowPlacement.Top);
    // A frame named only after the wait above (a compositor that draws frames and shadows reparents the
    // window late) would count as part of the client, and the window would grow by it at every start:
    // the size waits for the frame, for a second and a half at most (an X server may have no window
    // manager at all).
    if (FrameMargins().isNull() && FrameMayComeLate(platform)) {
        storedSizePending_ = true;
        frameWaited_.start();
        frameWatch_.start();
    } else {
        ApplyStoredSize();
    }

    Edit_Mass.setFocus();
    Edit_Mass.deselect();
    Edit_Mass.setCursorPosition(0);

    if (calculationFailure)
        ShowException(*calculationFailure);
}

void TFormMain::ApplyStoredSize()
{
    storedSizePending_ = false;
    frameWatch_.stop();
    resize(ClientSizeFor(QSize(WindowPlacement.Width, WindowPlacement.Height), FrameMargins()));
    normalBounds_ = frameGeometry();
    normalBoundsSettle_.stop();
    // A window closed minimised starts in the normal state: without a task bar it could not be found.
    if (WindowPlacement.WindowState == 2)
        setWindowState(Qt::WindowMaximized);

    // The window may not become lower than the bottom of the restore-defaults button.
    const QMargins placedFrame = FrameMargins();
    const int frameHeight = placedFrame.top() + placedFrame.bottom();
    constraintsMinHeight_ = frameHeight + SpeedButtonRestoreDefaults.y() + SpeedButtonRestoreDefaults.height();
    restoreButtonMinHeight_ = constraintsMinHeight_ - frameHeight;
    setMinimumWidth(std::max(DesignMinWidth - placedFrame.left() - placedFrame.right(), 0));
    ApplyMinimumHeight();
}

void TFormMain::ApplyMinimumHeight()
{
    // While the measurements panel shows, the window may not become lower than its bottom at its
    // tallest, with a warning and the button below it.
    setMinimumHeight(std::max(restoreButtonMinHeight_, reports_.NeededHeight()));
}

QMargins TFormMain::FrameMargins() const
{
    // On X11 as the server has it now; elsewhere as Qt has it.
    if (const QWindow* window = windowHandle())
        if (const std::optional<X11Frame> frame = ReadX11Frame(*window))
            return frame->margins;
    const QRect outer = frameGeometry();
    const QRect inner = geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

void TFormMain::LayOutRightColumn()
{
    const int W = width();
    const int B = SpeedButtonFrictionPower0.width();
    const int E = Edit_Mass.width();
    const int X1 = W - 2 * B - 4;
    auto setLeft = [](QWidget& control, int left) { control.move(left, control.y()); };

    for (QLabel* label : {&Label_Mass, &Label_FrictionConstant, &Label_SpringConstant, &Label_tMax})
        setLeft(*label, X1);
    setLeft(Label_tMax_Subscript, X1 + 5);
    setLeft(Label_Delta, X1);
    setLeft(Label_deltaT, X1 + 8);
    setLeft(Label_x0, X1);
    setLeft(Label_x0_Subscript, X1 + 8);
    setLeft(Label_v0, X1);
    setLeft(Label_v0_Subscript, X1 + 8);
    for (ParameterEdit* edit : {&Edit_Mass, &Edit_FrictionConstant, &Edit_SpringConstant, &Edit_tMax, &Edit_deltaT,
                                &Edit_x0, &Edit_v0})
        setLeft(*edit, W - 48 - 4 - E);
    for (QLabel* unit : {&Label_Mass_Unit, &Label_FrictionConstant_Unit, &Label_SpringConstant_Unit, &Label_tMax_Unit,
                         &Label_deltaT_Unit, &Label_x0_Unit, &Label_v0_Unit})
        setLeft(*unit, W - 48);
    for (SpeedButton* button : {&SpeedButtonElongationPower1, &SpeedButtonElongationPower2, &SpeedButtonElongationPower3})
        setLeft(*button, W - B);
    for (SpeedButton* button : {&SpeedButtonFrictionPower0, &SpeedButtonFrictionPower1, &SpeedButtonFrictionPower2,
                                &SpeedButtonRestoreDefaults})
        setLeft(*button, X1);

    PanelGraph.resize(X1 - 4, height());
    ImageGraph.setGeometry(PanelGraph.contentsRect());
    RememberAnchors();
    emit reports_.ColumnLaidOut();
    ApplyMinimumHeight();
}

// ---- anchors and resizing ---------------------------------------------------------------------

void TFormMain::RememberAnchors()
{
    anchors_.clear();
    const int W = width(), H = height();
    for (QWidget* control : std::initializer_list<QWidget*>{
             &Label_Mass, &Label_Mass_Unit, &Label_FrictionConstant, &Label_FrictionConstant_Unit,
             &Label_SpringConstant, &Label_SpringConstant_Unit, &Label_tMax, &Label_tMax_Subscript, &Label_tMax_Unit,
             &Edit_Mass, &Edit_FrictionConstant, &Edit_SpringConstant, &Edit_tMax, &Label_deltaT, &Label_Delta,
             &Label_deltaT_Unit, &Edit_deltaT, &Label_x0, &Label_x0_Unit, &Edit_x0, &Label_v0, &Label_v0_Unit,
             &Edit_v0, &Label_x0_Subscript, &Label_v0_Subscript, &SpeedButtonFrictionPower0,
             &SpeedButtonFrictionPower1, &SpeedButtonFrictionPower2, &SpeedButtonElongationPower1,
             &SpeedButtonElongationPower2, &SpeedButtonElongationPower3, &SpeedButtonRestoreDefaults})
        anchors_.push_back({control, W - control->x(), -1});
    for (QWidget* control : std::initializer_list<QWidget*>{&ButtonCalculate, &EditDebug})
        anchors_.push_back({control, W - control->x(), H - control->y()});
    panelRightGap_ = W - PanelGraph.width();
}

void TFormMain::ApplyAnchors()
{
    if (panelRightGap_ < 0)
        return;
    const int W = width(), H = height();
    for (const Anchor& anchor : anchors_)
        anchor.widget->move(W - anchor.rightGap, anchor.bottomGap < 0 ? anchor.widget->y() : H - anchor.bottomGap);
    PanelGraph.setGeometry(0, 0, std::max(W - panelRightGap_, 0), H);
    ImageGraph.setGeometry(PanelGraph.contentsRect());
    emit reports_.ColumnLaidOut();
}

void TFormMain::resizeEvent(QResizeEvent* event)
{
    // An X server without a window manager grants whatever size it is asked for; the window takes no
    // more than its maximum. The resize is synchronous: its own event, inside this one, does the work.
    if (width() > maximumWidth() || height() > maximumHeight()) {
        resize(size().boundedTo(maximumSize()));
        return;
    }
    QWidget::resizeEvent(event);
    ApplyAnchors();
    RunGuarded([&] { FormMainOnResize(this); });
    NoteNormalBounds();
}

void TFormMain::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    NoteNormalBounds();
}

void TFormMain::NoteNormalBounds()
{
    if (!isVisible() || (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    pendingNormalBounds_ = frameGeometry();
    normalBoundsSettle_.start(); // from the end of this event's work on
}

void TFormMain::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        ApplySystemColours(*this); // the desktop may have switched its scheme, light to dark or back
        SpeedButtonRestoreDefaults.setIcon(PictureOnFace(RestoreDefaultsPicture(), palette()));
    }
    if (event->type() != QEvent::WindowStateChange)
        return;
    if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) {
        // Bounds that arrived just before the state are those of the new state.
        normalBoundsSettle_.stop();
        pendingNormalBounds_ = QRect();
    }
}

void TFormMain::FollowTheDesktopSize()
{
    // A window manager grants no size beyond what the screens can show: a larger window is never seen
    // whole, yet each of its pixels costs memory and time in every repaint (4 GB and many seconds at
    // X11's limit of 32767 a side).
    const auto bound = [this] {
        const QScreen* screen = this->screen();
        setMaximumSize(LargestUsefulSize(screen ? screen->virtualSize() : QSize()));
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

void TFormMain::FormMainOnResize(QObject*)
{
    const QScreen* screen = ImageGraph.screen();
    const QSize graph = BoundedGraphSize(ImageGraph.size(), screen ? screen->virtualSize() : QSize());
    // The bitmap has the screen's pixels: at a device pixel ratio other than 1 the graph is drawn at
    // the device's resolution (the painter scales the layout), so curve and labels stay sharp.
    const qreal ratio = ImageGraph.devicePixelRatioF();
    const QRect previous = ImageGraph.BitmapArea();
    ImageGraph.Bitmap = NewGraphBitmap(graph.width(), graph.height(), ratio);
    ImageGraph.Bitmap.setDevicePixelRatio(ratio);
    ImageGraph.update(previous); // white where the old graph reached beyond the new one
    DrawOnScreen();
}

QImage TFormMain::ClipboardBitmap()
{
    // The picture the screen shows at a device pixel ratio of 1, whatever the screen's ratio.
    if (ImageGraph.Bitmap.isNull() || ImageGraph.Bitmap.devicePixelRatio() == 1.0)
        return ImageGraph.Bitmap;
    QImage bitmap = NewBitmap(PlotGeometry.Horizontal.Size, PlotGeometry.Vertical.Size);
    bitmap.fill(Qt::white);
    PainterCanvas canvas(bitmap);
    // While Qt scales to another ratio it renders text unhinted; the screen of ratio 1 has fontconfig's
    // default, slight (vertical) hinting.
    canvas.SetHintingPreference(QFont::PreferVerticalHinting);
    DrawGraph(canvas, 1.0, reports_.KeptRuns());
    return bitmap;
}

// ---- language and parameters ------------------------------------------------------------------

void TFormMain::ApplyLanguage()
{
    const LanguageTexts& texts = TextsFor(Language);
    if (Language == 0)
        SetApplicationTitle("DummyString");
    SetApplicationTitle("Pendrava");
    Edit_Mass.setToolTip(Q(texts.HintMass));
    Edit_FrictionConstant.setToolTip(Q(texts.HintFrictionConstant));
    Edit_SpringConstant.setToolTip(Q(texts.HintSpringConstant));
    Edit_tMax.setToolTip(Q(texts.HintTMax));
    Edit_deltaT.setToolTip(Q(texts.HintDeltaT));
    Edit_x0.setToolTip(Q(texts.HintX0));
    Edit_v0.setToolTip(Q(texts.HintV0));
    for (SpeedButton* button : {&SpeedButtonFrictionPower0, &SpeedButtonFrictionPower1, &SpeedButtonFrictionPower2})
        button->setToolTip(Q(texts.HintFrictionPower));
    for (SpeedButton* button :
         {&SpeedButtonElongationPower1, &SpeedButtonElongationPower2, &SpeedButtonElongationPower3})
        button->setToolTip(Q(texts.HintElongationPower));
    SpeedButtonRestoreDefaults.setToolTip(Q(texts.HintRestoreDefaults));
    SpeedButtonRestoreDefaults.setText(Q(texts.CaptionRestoreDefaults));
    PopupMenuCopy.setText(Q(texts.CaptionPopupMenuCopy));
    PopupMenuHelp.setText(Q(texts.CaptionPopupMenuHelp));
    setWindowTitle(Q(" " + ApplicationTitle()));
    emit reports_.LanguageApplied();
    ApplyMinimumHeight(); // texts beside the column may differ in height between the languages
}

void ShowParameters()
{
    TFormMain& form = *FormMain;
    const TOscillatorParameters& P = OscillatorParameters;
    // A code outside its table leaves its buttons and labels as they are.
    // Checking a button here shows the law; it is no choice, and its handler does not run.
    if (P.FrictionPower >= 0 && P.FrictionPower <= 2) {
        if (QAbstractButton* button = form.FrictionGroup().button(P.FrictionPower)) {
            const QSignalBlocker noChoice(button);
            button->setChecked(true);
        }
        SetCaption(form.Label_FrictionConstant, Q(FrictionLaws[static_cast<std::size_t>(P.FrictionPower)].symbol));
        SetCaption(form.Label_FrictionConstant_Unit, Q(FrictionLaws[static_cast<std::size_t>(P.FrictionPower)].unit));
    }
    if (P.ElongationPower >= 1 && P.ElongationPower <= 3) {
        if (QAbstractButton* button = form.ElongationGroup().button(P.ElongationPower)) {
            const QSignalBlocker noChoice(button);
            button->setChecked(true);
        }
        SetCaption(form.Label_SpringConstant_Unit, Q(SpringLaws[static_cast<std::size_t>(P.ElongationPower - 1)].unit));
    }
    const auto show = [](ParameterEdit& edit, double value) { edit.setText(Q(ParameterText(value, DecimalSeparator))); };
    show(form.Edit_Mass, P.m);
    show(form.Edit_FrictionConstant, P.FrictionPower == 0 ? P.mue : P.k);
    show(form.Edit_SpringConstant, P.D);
    show(form.Edit_tMax, P.tMax);
    show(form.Edit_deltaT, P.dt);
    show(form.Edit_x0, P.x0);
    show(form.Edit_v0, P.v0);
    emit form.Reports().LabelsChanged();
}

void TFormMain::SpeedButtonFrictionPowerOnClick(QObject* Sender)
{
    const auto* button = static_cast<const SpeedButton*>(Sender);
    TOscillatorParameters& P = OscillatorParameters;
    P.FrictionPower = button->Tag;
    const ForceLaw& law = FrictionLaws[static_cast<std::size_t>(std::clamp(button->Tag, 0, 2))];
    SetCaption(Label_FrictionConstant, Q(law.symbol));
    Edit_FrictionConstant.setText(Q(ParameterText(P.FrictionPower == 0 ? P.mue : P.k, DecimalSeparator)));
    SetCaption(Label_FrictionConstant_Unit, Q(law.unit));
    emit reports_.LabelsChanged();
    Recalculate();
}

void TFormMain::SpeedButtonElongationPowerOnClick(QObject* Sender)
{
    const auto* button = static_cast<const SpeedButton*>(Sender);
    OscillatorParameters.ElongationPower = button->Tag;
    SetCaption(Label_SpringConstant_Unit, Q(SpringLaws[static_cast<std::size_t>(std::clamp(button->Tag, 1, 3) - 1)].unit));
    emit reports_.LabelsChanged();
    Recalculate();
}

void TFormMain::SpeedButtonRestoreDefaultsOnClick(QObject* Sender)
{
    SetDefaultParameters();
    ShowParameters();
    TimerCalculateOnTimer(Sender);
}

// ---- typing and recalculation -----------------------------------------------------------------

void TFormMain::EditOnKeyPress(QObject* Sender, char16_t& Key)
{
    auto* edit = static_cast<ParameterEdit*>(Sender);
    const std::u16string text = edit->text().toStdU16String();
    const int selStart = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();

    SetCursors(crDefault);

    const KeyDecision decision = FilterKey(text, selStart, Key, edit == &Edit_tMax || edit == &Edit_deltaT,
                                           static_cast<char16_t>(DecimalSeparator), AltDecimalSeparator);
    switch (decision.verdict) {
    case KeyVerdict::Enter:
        TimerCalculateOnTimer(Sender);
        Key = 0;
        break;
    case KeyVerdict::Refuse:
        Beep(1000, 100);
        Key = 0;
        break;
    case KeyVerdict::Accept:
        // The delay runs from this key on.
        TimerCalculate.stop();
        TimerCalculate.start();
        Key = decision.key;
        break;
    }
}

void TFormMain::TimerCalculateOnTimer(QObject*)
{
    TimerCalculate.stop();
    Recalculate();
}

void TFormMain::ButtonCalculateOnClick(QObject*) { Recalculate(); }

void TFormMain::CheckBoxAutoCalculateOnClick(QObject* Sender)
{
    ButtonCalculate.setEnabled(!CheckBoxAutoCalculate.isChecked());
    TimerCalculateOnTimer(Sender);
}

void TFormMain::Recalculate()
{
    CalculateSolution(*this);
    const RunRecord run = RecordRun();
    DrawOnScreen();
    // After the drawing, whose cursor change lets waiting events through: what a feature starts for the
    // run (the panel's estimate) cannot come back before the graph shows the run.
    emit reports_.RunCalculated(run);
}

void TFormMain::DrawOnScreen()
{
    DrawGraph(imageCanvas_, 1.0, reports_.KeptRuns());
    emit reports_.GraphDrawn();
    // Only the graph changes; the white beyond it, in a window larger than the bound, stays as it is.
    ImageGraph.update(ImageGraph.BitmapArea());
}

void TFormMain::SetCursorsOnControls(TCursor shape)
{
    const Qt::CursorShape cursor = shape == crHourGlass ? Qt::WaitCursor : Qt::ArrowCursor;
    for (QWidget* control : std::initializer_list<QWidget*>{
             this, &ImageGraph, &SpeedButtonFrictionPower0, &SpeedButtonFrictionPower1, &SpeedButtonFrictionPower2,
             &SpeedButtonElongationPower1, &SpeedButtonElongationPower2, &SpeedButtonElongationPower3})
        control->setCursor(cursor);
    if (shape == crHourGlass) {
        if (!QApplication::overrideCursor())
            QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }
    // The cursor shows at once; keys and clicks wait until the key or the drawing in hand is done, so
    // that a key typed meanwhile is not inserted before the one being handled.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// ---- the seven fields as the intake sees them --------------------------------------------------

ParameterEdit* TFormMain::EditFor(ParameterField field)
{
    return const_cast<ParameterEdit*>(static_cast<const TFormMain*>(this)->EditFor(field));
}

const ParameterEdit* TFormMain::EditFor(ParameterField field) const
{
    switch (field) {
    case ParameterField::Mass: return &Edit_Mass;
    case ParameterField::FrictionConstant: return &Edit_FrictionConstant;
    case ParameterField::SpringConstant: return &Edit_SpringConstant;
    case ParameterField::tMax: return &Edit_tMax;
    case ParameterField::deltaT: return &Edit_deltaT;
    case ParameterField::x0: return &Edit_x0;
    case ParameterField::v0: return &Edit_v0;
    }
    return &Edit_Mass;
}

std::string TFormMain::FieldText(ParameterField field) const { return EditFor(field)->text().toStdString(); }

void TFormMain::SetFieldText(ParameterField field, const std::string& text)
{
    // The intake writes a field only to repair it.
    EditFor(field)->setText(Q(text));
    emit reports_.FieldRepaired(field);
}

// ---- keys ---------------------------------------------------------------------------------------

void TFormMain::keyPressEvent(QKeyEvent* event)
{
    std::uint16_t key = VirtualKey(*event);
    RunGuarded([&] { FormMainOnKeyDown(this, key, ShiftState(*event)); });
    if (key != 0)
        QWidget::keyPressEvent(event);
}

void ShowHelp()
{
    MessageBox(HelpTexts[Language & 1], " " + ApplicationTitle() + " - " + HelpTitles[Language & 1], MB_OK);
}

void TFormMain::FormMainOnKeyDown(QObject*, std::uint16_t& Key, TShiftState Shift)
{
    if (Shift == 0 && Key == VK_F1) {
        ShowHelp();
        Key = 0;
    }
    if ((Shift & ssCtrl) && Key == VK_INSERT) {
        PopupMenuCopyOnClick(&PopupMenuCopy);
        Key = 0;
    }
}

void TFormMain::PopupMenuHelpOnClick(QObject*) { ShowHelp(); }

void TFormMain::contextMenuEvent(QContextMenuEvent* event) { PopupMenu.popup(event->globalPos()); }

// ---- clipboard ----------------------------------------------------------------------------------

void TFormMain::PopupMenuCopyOnClick(QObject*)
{
    // The vector picture, as large as the graph on the screen and drawn ten times finer, and the
    // bitmap the screen shows, in one transaction.
    const QByteArray svg = RenderGraphSvg(10, ScreenDotsPerInch(), reports_.KeptRuns());
    QMimeData* data = GraphMimeData(svg, ClipboardBitmap(), QGuiApplication::platformName());
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setMimeData(data, QClipboard::Clipboard);
    const QMimeData* offered = clipboard->mimeData(QClipboard::Clipboard);
    if (!offered || !offered->hasFormat(QStringLiteral("image/svg+xml")))
        throw std::runtime_error("Cannot open clipboard");
}

// ---- close --------------------------------------------------------------------------------------

void TFormMain::closeEvent(QCloseEvent* event)
{
    // The last keys' pending calculation takes their values over first, so that the settings keep
    // what the fields show; the closing window draws nothing.
    if (TimerCalculate.isActive()) {
        TimerCalculate.stop();
        RunGuarded([&] { CalculateSolution(*this); });
    }
    RunGuarded([&] { FormMainOnClose(this); });
    event->accept();
}

void TFormMain::FormMainOnClose(QObject*)
{
    const Qt::WindowStates state = windowState();
    WindowPlacement.WindowState = state & Qt::WindowMinimized ? 1 : state & Qt::WindowMaximized ? 2 : 0;
    // The normal bounds as the window last had them; a window in the normal state has them now. The
    // window is not restored to read them back: the window manager answers in its own time.
    const bool normal = !(state & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
    // On X11 the frame and its place as the server has them now.
    const std::optional<X11Frame> frame = windowHandle() ? ReadX11Frame(*windowHandle()) : std::nullopt;
    const QRect current = frame ? QRect(frame->topLeft, size().grownBy(frame->margins))
                                : QRect(pos(), size().grownBy(FrameMargins()));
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
    WriteSettings();
}

} // namespace pendrava
