#pragma once
// The one window of the program: the graph on the left, the column of parameter controls on the right.
// Its members are its controls, in the order of the window description; its handlers are named after
// the control and the event they serve.
#include "graph/Cursors.h"
#include "graph/PlotGeometry.h"
#include "mainwindow/Controls.h"
#include "mainwindow/ParameterInput.h"
#include "mainwindow/WindowReports.h"
#include "graph/qt/PainterCanvas.h"
#include "simulation/Intake.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

#include <cstdint>
#include <string>

namespace pendrava {

class MeasurementsPanel;
class KeptCurveEntries;

// The character taken for the locale's decimal separator while typing: "," where the locale uses
// ".", else ".". Written once by the creation sequence.
extern char16_t AltDecimalSeparator;

class TFormMain : public QWidget, public ParameterFields {
public:
    TFormMain();
    ~TFormMain() override;

    // The controls, in declaration order.
    QLabel Label_Mass;
    QLabel Label_Mass_Unit;
    QLabel Label_FrictionConstant;
    QLabel Label_FrictionConstant_Unit;
    QLabel Label_SpringConstant;
    QLabel Label_SpringConstant_Unit;
    QLabel Label_tMax;
    QLabel Label_tMax_Subscript;
    QLabel Label_tMax_Unit;
    QPushButton ButtonCalculate;
    ParameterEdit Edit_Mass;
    ParameterEdit Edit_FrictionConstant;
    ParameterEdit Edit_SpringConstant;
    ParameterEdit Edit_tMax;
    QLabel Label_deltaT;
    QLabel Label_Delta;
    QLabel Label_deltaT_Unit;
    ParameterEdit Edit_deltaT;
    QLabel Label_x0;
    QLabel Label_x0_Unit;
    ParameterEdit Edit_x0;
    QLabel Label_v0;
    QLabel Label_v0_Unit;
    ParameterEdit Edit_v0;
    QLabel Label_x0_Subscript;
    QLabel Label_v0_Subscript;
    QLineEdit EditDebug;
    QMenu PopupMenu;
    QAction PopupMenuCopy;
    SpeedButton SpeedButtonFrictionPower0;
    SpeedButton SpeedButtonFrictionPower1;
    SpeedButton SpeedButtonFrictionPower2;
    SpeedButton SpeedButtonElongationPower1;
    SpeedButton SpeedButtonElongationPower2;
    SpeedButton SpeedButtonElongationPower3;
    GraphPanel PanelGraph;
    GraphImage ImageGraph;
    QTimer TimerCalculate;
    QCheckBox CheckBoxAutoCalculate;
    SpeedButton SpeedButtonRestoreDefaults;
    QAction PopupMenuHelp;

    // The handlers.
    void FormMainOnCreate(QObject* Sender);
    void FormMainOnResize(QObject* Sender);
    void ButtonCalculateOnClick(QObject* Sender);
    void EditOnKeyPress(QObject* Sender, char16_t& Key);
    void PopupMenuCopyOnClick(QObject* Sender);
    void SpeedButtonFrictionPowerOnClick(QObject* Sender);
    void SpeedButtonElongationPowerOnClick(QObject* Sender);
    void TimerCalculateOnTimer(QObject* Sender);
    void CheckBoxAutoCalculateOnClick(QObject* Sender);
    void SpeedButtonRestoreDefaultsOnClick(QObject* Sender);
    void FormMainOnClose(QObject* Sender);
    void FormMainOnKeyDown(QObject* Sender, std::uint16_t& Key, TShiftState Shift);
    void PopupMenuHelpOnClick(QObject* Sender);

    // The outer minimum height the creation sequence computed (the frame included).
    int ConstraintsMinHeight() const { return constraintsMinHeight_; }

    QButtonGroup& FrictionGroup() { return frictionGroup_; }
    // Beside the specified controls: the measurements panel below "Restore defaults".
    MeasurementsPanel& Measurements() { return *measurementsPanel_; }
    // None while the controls are being built.
    MeasurementsPanel* MeasurementsIfBuilt() { return measurementsPanel_; }
    // What the window tells the features beside it.
    WindowReports& Reports() { return reports_; }
    QButtonGroup& ElongationGroup() { return elongationGroup_; }

    // ParameterFields: the seven edit fields as the intake reads and repairs them.
    std::string FieldText(ParameterField field) const override;
    void SetFieldText(ParameterField field, const std::string& text) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void NoteNormalBounds();
    void FollowTheDesktopSize();
    void BuildControls();
    void WireEvents();
    void ApplyLanguage();
    void ShowParametersInControls();
    void LayOutRightColumn();
    void RememberAnchors();
    void ApplyAnchors();
    void SetCursorsOnControls(TCursor shape);
    void Recalculate();
    void DrawOnScreen();
    QImage ClipboardBitmap();
    QMargins FrameMargins() const;
    void ApplyStoredSize();
    void ApplyMinimumHeight();
    ParameterEdit* EditFor(ParameterField field);
    const ParameterEdit* EditFor(ParameterField field) const;

    // The canvas of ImageGraph: it draws into the bitmap and keeps its settings between drawings.
    PainterCanvas imageCanvas_{ImageGraph.Bitmap};
    QButtonGroup frictionGroup_;
    QButtonGroup elongationGroup_;
    struct Anchor {
        QWidget* widget;
        int rightGap;  // distance of the left edge from the client's right edge
        int bottomGap; // distance of the top edge from the client's bottom edge, or -1
    };
    std::vector<Anchor> anchors_;
    int panelRightGap_ = -1;
    int constraintsMinHeight_ = 381;
    // The minimum height of the client area that keeps "Restore defaults" in view; while the
    // measurements panel shows, the window keeps room for it as well.
    int restoreButtonMinHeight_ = 0;
    // The outer bounds of the window while it last stood in the normal state, kept from its own move
    // and resize events. A new place is taken over only once the window manager has had time to
    // report a state change that came with it: it maximises by resizing first and naming the state
    // after, and those bounds are no normal ones.
    QRect normalBounds_;
    QRect pendingNormalBounds_;
    QTimer normalBoundsSettle_;
    WindowReports reports_;
    // What is typed, committed or pasted into the fields, on its way to the handlers.
    ParameterInput input_;
    MeasurementsPanel* measurementsPanel_ = nullptr; // a child of the window
    // The stored size waits for a frame that the window manager names late, for a while.
    bool storedSizePending_ = false;
    QTimer frameWatch_;
    QElapsedTimer frameWaited_;
    // The context menu's entries for kept curves, with the runs they keep; owned by the menu.
    KeptCurveEntries* keptCurves_ = nullptr;
};

// The one instance, created by CreateFormMain.
extern TFormMain* FormMain;

// Creates the window and runs its creation sequence; an error that ends the sequence is shown in the
// error box and the window opens all the same.
TFormMain* CreateFormMain();

// Writes the parameters and the law selection into the controls.
void ShowParameters();

// The size of the graph image in a window whose client area has the design size.
inline constexpr QSize DesignGraphImageSize{DesignGraphImageWidth, DesignGraphImageHeight};

// The help box in the interface language.
void ShowHelp();

} // namespace pendrava
