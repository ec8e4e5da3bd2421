#include "mainwindow/FormMain.h"

#include "settings/Settings.h"
#include "graph/Renderer.h"
#include "graph/Views.h"
#include "graph/qt/GraphBitmap.h"
#include "graph/qt/EmfExport.h"
#include "graph/qt/SvgExport.h"
#include "mainwindow/Accessibility.h"
#include "mainwindow/ClipboardData.h"
#include "mainwindow/HelpTexts.h"
#include "mainwindow/KeyFilter.h"
#include "mainwindow/LanguageTexts.h"
#include "mainwindow/MenuKey.h"
#include "mainwindow/SystemColours.h"
#include "mainwindow/WindowFeatures.h"
#include "platform/Locale.h"
#include "platform/NumberFormat.h"
#include "platform/Sound.h"
#include "platform/qt/Application.h"
#include "simulation/ForceLaws.h"
#include "simulation/Oscillator.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMoveEvent>
#include <QMimeData>
#include <QFileInfo>
#include <QScreen>

#include <algorithm>
#include <optional>
#include <string>
#include <stdexcept>

namespace pendrava {

char16_t AltDecimalSeparator = u',';
TFormMain* FormMain = nullptr;

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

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
      placer_(*this, SpeedButtonRestoreDefaults, [this] { return reports_.NeededHeight(); }),
      input_(this, {[this](std::uint16_t& key, TShiftState shift) { FormMainOnKeyDown(this, key, shift); },
                    [this](ParameterEdit& edit, char16_t& character) { EditOnKeyPress(&edit, character); }})
{
    FormMain = this;
    BuildForm(*this);
    // The features beside the window; each connects itself to what the window reports.
    AttachFeatures(*this);
    WireEvents();
    SetUpAccessibility(*this);
    OpenContextMenusByShiftF10(*this);
    anchors_.Remember(*this); // the design's anchors hold until the creation sequence lays out the column
}

TFormMain::~TFormMain()
{
    SetCursorHandler(nullptr);
    if (FormMain == this)
        FormMain = nullptr;
}

void TFormMain::WireEvents()
{
    for (ParameterEdit* field : Fields())
        input_.Watch(*field);

    // A law is chosen whenever its button becomes checked, by a click, a key or an assistive action.
    ConnectLawGroup(frictionGroup_,
                    [this](QAbstractButton* button) { RunGuarded([&] { SpeedButtonFrictionPowerOnClick(button); }); });
    ConnectLawGroup(elongationGroup_, [this](QAbstractButton* button) {
        RunGuarded([&] { SpeedButtonElongationPowerOnClick(button); });
    });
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

    connect(&reports_, &WindowReports::NeededHeightChanged, this, [this] { placer_.ApplyMinimumHeight(); });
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
    const std::optional<std::string> calculationFailure = FailureOf([this] { CalculateSolution(*this); });
    if (!calculationFailure)
        emit reports_.RunCalculated(RecordRun());
    BaseFontHeight = ScreenFontHeight(); // the image canvas: black pen, a 10-point font
    LayOutRightColumn();

    // Centred on the desktop when first shown, then moved to the stored place.
    placer_.ShowCentred();
    placer_.ApplyStoredPlacement(firstStart);

    Edit_Mass.setFocus();
    Edit_Mass.deselect();
    Edit_Mass.setCursorPosition(0);

    if (calculationFailure)
        ShowException(*calculationFailure);
}

void TFormMain::LayOutRightColumn()
{
    LayOutColumn(*this);
    anchors_.Remember(*this);
    emit reports_.ColumnLaidOut();
    placer_.ApplyMinimumHeight();
}

// ---- resizing and moving ----------------------------------------------------------------------

void TFormMain::resizeEvent(QResizeEvent* event)
{
    // An X server without a window manager grants whatever size it is asked for; the window takes no
    // more than its maximum. The resize is synchronous: its own event, inside this one, does the work.
    if (width() > maximumWidth() || height() > maximumHeight()) {
        resize(size().boundedTo(maximumSize()));
        return;
    }
    QWidget::resizeEvent(event);
    if (anchors_.Apply(*this))
        emit reports_.ColumnLaidOut();
    RunGuarded([&] { FormMainOnResize(this); });
    placer_.NoteNormalBounds();
}

void TFormMain::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    placer_.NoteNormalBounds();
}

void TFormMain::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        ApplySystemColours(*this); // the desktop may have switched its scheme, light to dark or back
        SpeedButtonRestoreDefaults.setIcon(PictureOnFace(RestoreDefaultsPicture(), palette()));
    }
    if (event->type() == QEvent::WindowStateChange)
        placer_.StateChanged();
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

// ---- language and parameters ------------------------------------------------------------------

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
    const auto show = [](ParameterEdit& edit, double value) {
        edit.setText(Q(ParameterText(value, DecimalSeparator)));
    };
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
    SetCaption(Label_SpringConstant_Unit,
               Q(SpringLaws[static_cast<std::size_t>(std::clamp(button->Tag, 1, 3) - 1)].unit));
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
    DrawView(imageCanvas_, 1.0, reports_.Shown(), reports_.KeptRuns());
    emit reports_.GraphDrawn();
    // Only the graph changes; the white beyond it, in a window larger than the bound, stays as it is.
    ImageGraph.update(ImageGraph.BitmapArea());
}

void TFormMain::SetCursorsOnControls(TCursor shape)
{
    ShowCursorOn({this, &ImageGraph, &SpeedButtonFrictionPower0, &SpeedButtonFrictionPower1, &SpeedButtonFrictionPower2,
                  &SpeedButtonElongationPower1, &SpeedButtonElongationPower2, &SpeedButtonElongationPower3},
                 shape == crHourGlass);
}

// ---- the seven fields as the intake sees them --------------------------------------------------

std::array<ParameterEdit*, 7> TFormMain::Fields()
{
    return {&Edit_Mass, &Edit_FrictionConstant, &Edit_SpringConstant, &Edit_tMax, &Edit_deltaT, &Edit_x0, &Edit_v0};
}

ParameterEdit& TFormMain::EditFor(ParameterField field) const
{
    return *const_cast<TFormMain*>(this)->Fields()[static_cast<std::size_t>(field)];
}

std::string TFormMain::FieldText(ParameterField field) const { return EditFor(field).text().toStdString(); }

void TFormMain::SetFieldText(ParameterField field, const std::string& text)
{
    // The intake writes a field only to repair it.
    EditFor(field).setText(Q(text));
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
    // The vector picture, as large as the graph on the screen and drawn ten times finer (as SVG and as
    // EMF), the SVG named and described as the graph is to a listener, and the bitmap the screen shows,
    // in one transaction.
    // The pictures show the view the screen shows.
    const GraphShown shown = reports_.Shown();
    const QByteArray svg = RenderGraphSvg(10, ScreenDotsPerInch(), reports_.KeptRuns(),
                                          {ImageGraph.accessibleName(), ImageGraph.accessibleDescription()}, shown);
    const QByteArray emf = RenderGraphEmf(10, ScreenDotsPerInch(), reports_.KeptRuns(), shown);
    QMimeData* data = GraphMimeData(svg, BitmapAtRatioOne(ImageGraph.Bitmap, reports_.KeptRuns(), shown),
                                    QGuiApplication::platformName(), emf);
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
    placer_.StorePlacement();
    WriteSettings();
}

} // namespace pendrava
