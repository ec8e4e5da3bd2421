#include "mainwindow/FormLayout.h"

#include "mainwindow/FormMain.h"
#include "mainwindow/SystemColours.h"
#include "simulation/ForceLaws.h"

#include <QFontMetrics>

#include <QAbstractButton>
#include <QButtonGroup>

#include <algorithm>
#include <array>
#include <iterator>
#include <initializer_list>
#include <map>
#include <utility>
#include <variant>
#include <vector>

namespace pendrava {

namespace {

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

// The column whose left edge a control keeps.
enum class Column { Symbols, Fields, Units, LeftButtons, RightButtons };

// The design's sizes: the client width, a law button's width and a field's.
constexpr int DesignWidth = 812;
constexpr int DesignButtonWidth = 84;
constexpr int DesignFieldWidth = 92;

int ColumnLeft(Column column, int W, int B, int E)
{
    switch (column) {
    case Column::Symbols:
    case Column::LeftButtons: return W - 2 * B - 4;
    case Column::Fields: return W - 48 - 4 - E;
    case Column::Units: return W - 48;
    case Column::RightButtons: return W - B;
    }
    return 0;
}

enum class Face { Sans, Arial };

using Member = std::variant<QLabel TFormMain::*, ParameterEdit TFormMain::*, SpeedButton TFormMain::*>;

// A control of the right-hand column as the design has it. Its left edge is its column's plus the
// offset; a label is as wide as its text, a field 92 x 24, a law button 84 x 26; the law buttons'
// captions come from the table of laws.
struct ColumnControl {
    Member member;
    Column column;
    int offset;
    int top;
    const char* text;
    int cellHeight = 16;
    Face face = Face::Sans;
};

// In the order in which the layout moves them.
const ColumnControl ColumnControls[] = {
    {&TFormMain::Label_Mass, Column::Symbols, 0, 4, "m"},
    {&TFormMain::Label_FrictionConstant, Column::Symbols, 0, 32, "k  "},
    {&TFormMain::Label_SpringConstant, Column::Symbols, 0, 60, "D"},
    {&TFormMain::Label_tMax, Column::Symbols, 0, 100, "t    "},
    {&TFormMain::Label_tMax_Subscript, Column::Symbols, 5, 104, "max", 14, Face::Arial},
    // The description draws a "D" in a symbol font; here the Greek capital delta itself.
    {&TFormMain::Label_Delta, Column::Symbols, 0, 128, "Δ"},
    {&TFormMain::Label_deltaT, Column::Symbols, 8, 128, "t    "},
    {&TFormMain::Label_x0, Column::Symbols, 0, 168, "x   "},
    {&TFormMain::Label_x0_Subscript, Column::Symbols, 8, 176, "0   ", 14, Face::Arial},
    {&TFormMain::Label_v0, Column::Symbols, 0, 196, "v  "},
    {&TFormMain::Label_v0_Subscript, Column::Symbols, 8, 204, "0   ", 14, Face::Arial},
    {&TFormMain::Edit_Mass, Column::Fields, 0, 1, "1.0"},
    {&TFormMain::Edit_FrictionConstant, Column::Fields, 0, 29, "1.0"},
    {&TFormMain::Edit_SpringConstant, Column::Fields, 0, 57, "10.0"},
    {&TFormMain::Edit_tMax, Column::Fields, 0, 97, "10.0"},
    {&TFormMain::Edit_deltaT, Column::Fields, 0, 125, "0.01"},
    {&TFormMain::Edit_x0, Column::Fields, 0, 165, "1.0"},
    {&TFormMain::Edit_v0, Column::Fields, 0, 193, "0.0"},
    {&TFormMain::Label_Mass_Unit, Column::Units, 0, 4, "kg"},
    {&TFormMain::Label_FrictionConstant_Unit, Column::Units, 0, 32, "N·s/m"},
    {&TFormMain::Label_SpringConstant_Unit, Column::Units, 0, 60, "N/m"},
    {&TFormMain::Label_tMax_Unit, Column::Units, 0, 100, "s  "},
    {&TFormMain::Label_deltaT_Unit, Column::Units, 0, 128, "s  "},
    {&TFormMain::Label_x0_Unit, Column::Units, 0, 168, "m"},
    {&TFormMain::Label_v0_Unit, Column::Units, 0, 196, "m/s"},
    {&TFormMain::SpeedButtonElongationPower1, Column::RightButtons, 0, 232, nullptr},
    {&TFormMain::SpeedButtonElongationPower2, Column::RightButtons, 0, 260, nullptr},
    {&TFormMain::SpeedButtonElongationPower3, Column::RightButtons, 0, 288, nullptr},
    {&TFormMain::SpeedButtonFrictionPower0, Column::LeftButtons, 0, 232, nullptr},
    {&TFormMain::SpeedButtonFrictionPower1, Column::LeftButtons, 0, 260, nullptr},
    {&TFormMain::SpeedButtonFrictionPower2, Column::LeftButtons, 0, 288, nullptr},
    {&TFormMain::SpeedButtonRestoreDefaults, Column::LeftButtons, 0, 328, "Standard-Einstellungen"},
};

QWidget& ControlOf(TFormMain& form, const Member& member)
{
    return std::visit([&form](auto pointer) -> QWidget& { return form.*pointer; }, member);
}

QFont FontOf(const ColumnControl& control)
{
    return control.face == Face::Arial ? ArialFont(control.cellHeight) : SansFont(control.cellHeight);
}

// A column control at its design place with its design text and font.
void SetUpColumnControl(TFormMain& form, const ColumnControl& control)
{
    const int left = ColumnLeft(control.column, DesignWidth, DesignButtonWidth, DesignFieldWidth) + control.offset;
    const QFont font = FontOf(control);
    const QString text = control.text ? QString::fromUtf8(control.text) : QString();
    if (const auto* label = std::get_if<QLabel TFormMain::*>(&control.member)) {
        QLabel& widget = form.**label;
        widget.setFont(font);
        widget.setAlignment(Qt::AlignLeft | Qt::AlignTop);
        widget.setText(text);
        widget.setGeometry(left, control.top, QFontMetrics(font).horizontalAdvance(text), control.cellHeight);
    } else if (const auto* edit = std::get_if<ParameterEdit TFormMain::*>(&control.member)) {
        ParameterEdit& widget = form.**edit;
        widget.setFont(font);
        widget.setGeometry(left, control.top, DesignFieldWidth, 24);
        widget.setText(text);
    } else {
        SpeedButton& widget = form.*std::get<SpeedButton TFormMain::*>(control.member);
        widget.setFont(font);
        widget.setGeometry(left, control.top, DesignButtonWidth, 26);
        if (control.text)
            widget.setText(text);
    }
}

void SetUpLawButton(SpeedButton& button, QButtonGroup& group, const ForceLaw& law, int margin, const QString& hint)
{
    button.setText(Q(law.caption));
    button.setCheckable(true);
    button.Tag = law.code;
    button.Margin = margin;
    button.Spacing = 0;
    button.setToolTip(hint);
    group.addButton(&button, law.code);
}

// One tab stop per law group, at its checked button; the arrow keys move within the group.
void KeepOneTabStop(QButtonGroup& group)
{
    const QList<QAbstractButton*> buttons = group.buttons();
    const bool anyChecked = group.checkedButton() != nullptr;
    for (QAbstractButton* button : buttons) {
        const bool stop = button->isChecked() || (!anyChecked && button == buttons.first());
        button->setFocusPolicy(stop ? Qt::TabFocus : Qt::NoFocus);
    }
}

} // namespace

QFont SansFont(int cellHeight) { return CachedFont(StandInFamily, cellHeight); }

QFont ArialFont(int cellHeight) { return CachedFont(QStringLiteral("Arial"), cellHeight); }

void SetCaption(QLabel& label, const QString& text)
{
    label.setText(text);
    label.resize(QFontMetrics(label.font()).horizontalAdvance(text), label.height());
}

void BuildForm(TFormMain& form)
{
    form.setWindowTitle(QStringLiteral("FormMain"));
    // The window's font is given by its character height, 11 pixels: the pixel size itself.
    QFont formFont(StandInFamily);
    formFont.setPixelSize(11);
    form.setFont(formFont);
    form.resize(812, 626); // the client area at design
    form.move(459, 328);
    ApplySystemColours(form); // the system's button face, and texts that read on it
    form.setAutoFillBackground(true);

    for (const ColumnControl& control : ColumnControls)
        SetUpColumnControl(form, control);

    SpeedButton* const frictionButtons[] = {&form.SpeedButtonFrictionPower0, &form.SpeedButtonFrictionPower1,
                                            &form.SpeedButtonFrictionPower2};
    for (const ForceLaw& law : FrictionLaws)
        SetUpLawButton(*frictionButtons[law.code], form.FrictionGroup(), law, 14, QStringLiteral("Reibungskraft"));
    SpeedButton* const springButtons[] = {&form.SpeedButtonElongationPower1, &form.SpeedButtonElongationPower2,
                                          &form.SpeedButtonElongationPower3};
    for (const ForceLaw& law : SpringLaws)
        SetUpLawButton(*springButtons[law.code - 1], form.ElongationGroup(), law, 16, QStringLiteral("Federkraft"));
    form.SpeedButtonFrictionPower1.setChecked(true);
    form.SpeedButtonElongationPower1.setChecked(true);

    SpeedButton& restore = form.SpeedButtonRestoreDefaults;
    restore.resize(172, 26);
    restore.setIcon(PictureOnFace(RestoreDefaultsPicture(), form.palette())); // its arrow shows on a dark face
    restore.setIconSize(QSize(16, 16));
    restore.Margin = 4;

    form.ButtonCalculate.setText(QStringLiteral("Berechnung"));
    form.ButtonCalculate.setGeometry(640, 600, 171, 25);
    form.ButtonCalculate.setFocusPolicy(Qt::NoFocus);
    form.ButtonCalculate.setVisible(false);

    form.EditDebug.setText(QStringLiteral("EditDebug"));
    form.EditDebug.setGeometry(640, 556, 171, 21);
    form.EditDebug.setVisible(false);

    form.PanelGraph.setGeometry(0, 0, 637, 626);
    form.ImageGraph.setGeometry(32, 36, 105, 113);

    form.CheckBoxAutoCalculate.setText(QStringLiteral("automat. Berechnung"));
    form.CheckBoxAutoCalculate.setGeometry(640, 580, 173, 17);
    form.CheckBoxAutoCalculate.setChecked(true);
    form.CheckBoxAutoCalculate.setVisible(false);

    form.PopupMenuCopy.setText(QStringLiteral("Kopieren"));
    form.PopupMenuHelp.setText(QStringLiteral("Help"));
    // The entries' pictures are drawn when the menu first opens, not at start.
    QObject::connect(&form.PopupMenu, &QMenu::aboutToShow, &form, [&form] {
        if (form.PopupMenuCopy.icon().isNull()) {
            form.PopupMenuCopy.setIcon(CopyPicture());
            form.PopupMenuHelp.setIcon(HelpPicture());
        }
    });
    form.PopupMenu.addAction(&form.PopupMenuCopy);
    form.PopupMenu.addAction(&form.PopupMenuHelp);

    form.TimerCalculate.setInterval(1000);
    form.TimerCalculate.setSingleShot(true);
    // A coarse timer may fire up to 5 % early; the delay is a whole second from the last key.
    form.TimerCalculate.setTimerType(Qt::PreciseTimer);

    SetUpTabChain(form);
}

void LayOutColumn(TFormMain& form)
{
    // Read once, before any control moves.
    const int W = form.width();
    const int B = form.SpeedButtonFrictionPower0.width();
    const int E = form.Edit_Mass.width();
    for (const ColumnControl& control : ColumnControls) {
        QWidget& widget = ControlOf(form, control.member);
        widget.move(ColumnLeft(control.column, W, B, E) + control.offset, widget.y());
    }
    form.PanelGraph.resize(ColumnLeft(Column::Symbols, W, B, E) - 4, form.height());
    form.ImageGraph.setGeometry(form.PanelGraph.contentsRect());
}

void FormAnchors::Remember(TFormMain& form)
{
    anchors_.clear();
    const int W = form.width(), H = form.height();
    for (const ColumnControl& control : ColumnControls) {
        QWidget& widget = ControlOf(form, control.member);
        anchors_.push_back({&widget, W - widget.x(), -1});
    }
    for (QWidget* control : std::initializer_list<QWidget*>{&form.ButtonCalculate, &form.EditDebug})
        anchors_.push_back({control, W - control->x(), H - control->y()});
    panelRightGap_ = W - form.PanelGraph.width();
}

bool FormAnchors::Apply(TFormMain& form) const
{
    if (panelRightGap_ < 0)
        return false;
    const int W = form.width(), H = form.height();
    for (const Anchor& anchor : anchors_)
        anchor.widget->move(W - anchor.rightGap, anchor.bottomGap < 0 ? anchor.widget->y() : H - anchor.bottomGap);
    form.PanelGraph.setGeometry(0, 0, std::max(W - panelRightGap_, 0), H);
    form.ImageGraph.setGeometry(form.PanelGraph.contentsRect());
    return true;
}

void SetUpTabChain(TFormMain& form)
{
    // The graph is read from its tab stop (its name and description); the measurements panel, made
    // beside the window, puts its own between the restore button and the graph. A widget takes its
    // place in the chain only once it takes the focus.
    form.ImageGraph.setFocusPolicy(Qt::TabFocus);
    form.SpeedButtonRestoreDefaults.setFocusPolicy(Qt::TabFocus);
    // The seven fields in their order, then the buttons and the graph.
    const std::array<ParameterEdit*, 7> fields = form.Fields();
    std::vector<QWidget*> chain(fields.begin(), fields.end());
    chain.insert(chain.end(),
                 {&form.SpeedButtonFrictionPower0, &form.SpeedButtonFrictionPower1, &form.SpeedButtonFrictionPower2,
                  &form.SpeedButtonElongationPower1, &form.SpeedButtonElongationPower2,
                  &form.SpeedButtonElongationPower3, &form.SpeedButtonRestoreDefaults, &form.ImageGraph});
    for (std::size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
    for (QButtonGroup* group : {&form.FrictionGroup(), &form.ElongationGroup()}) {
        // Auto-exclusive as radio buttons are: the arrow keys then reach the group's other buttons,
        // which are no tab stops.
        for (QAbstractButton* button : group->buttons())
            button->setAutoExclusive(true);
        KeepOneTabStop(*group);
        QObject::connect(group, &QButtonGroup::idToggled, &form, [group](int, bool) { KeepOneTabStop(*group); });
    }
}

} // namespace pendrava
