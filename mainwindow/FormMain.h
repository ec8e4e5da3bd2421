#pragma once
// The one window of the program: the graph on the left, the column of parameter controls on the right.
// Its members are its controls, in the order of the window description; its handlers are named after
// the control and the event they serve.
#include "graph/Cursors.h"
#include "graph/PlotGeometry.h"
#include "mainwindow/Controls.h"
#include "mainwindow/FormLayout.h"
#include "mainwindow/ParameterInput.h"
#include "mainwindow/WindowPlacer.h"
#include "mainwindow/WindowReports.h"
#include "graph/qt/PainterCanvas.h"
#include "simulation/Intake.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

#include <array>
#include <cstdint>
#include <string>

namespace pendrava {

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
    int ConstraintsMinHeight() const { return placer_.ConstraintsMinHeight(); }

    QButtonGroup& FrictionGroup() { return frictionGroup_; }
    QButtonGroup& ElongationGroup() { return elongationGroup_; }
    // The seven parameter fields, in the order of ParameterField.
    std::array<ParameterEdit*, 7> Fields();
    // What the window tells the features beside it.
    WindowReports& Reports() { return reports_; }
    // What is typed, committed or pasted into the fields, on its way to the handlers.
    ParameterInput& Input() { return input_; }
    // Draws the graph into the screen's bitmap with the kept runs and shows it.
    void DrawOnScreen();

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
    void WireEvents();
    void LayOutRightColumn();
    void SetCursorsOnControls(TCursor shape);
    void Recalculate();
    ParameterEdit& EditFor(ParameterField field) const;

    // The canvas of ImageGraph: it draws into the bitmap and keeps its settings between drawings.
    PainterCanvas imageCanvas_{ImageGraph.Bitmap};
    QButtonGroup frictionGroup_;
    QButtonGroup elongationGroup_;
    FormAnchors anchors_;
    WindowReports reports_;
    WindowPlacer placer_;
    ParameterInput input_;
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

} // namespace pendrava
