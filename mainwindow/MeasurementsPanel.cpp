/*
 * Shows the measured and exact values of the last run, the accuracy estimate and, where needed, a
 * warning with a better time step. A run comes in twice: Calculated shows its values with the
 * accuracy pending, and Estimated later brings the record with its estimate. Both lead to
 * ShowTexts, which rewrites the labels from the stored state and refits the height.
 * MeasurementsPanelVisible is the shared switch: while it is off, a calculated run is only
 * remembered, and SetShown catches up when the panel is shown again. Follow connects the panel to
 * the window's reports and the estimator.
 */
#include "mainwindow/MeasurementsPanel.h"

#include "mainwindow/LanguageTexts.h"
#include "mainwindow/RunEstimator.h"
#include "mainwindow/WindowReports.h"
#include "platform/Locale.h"
#include "platform/NumberFormat.h"
#include "settings/Settings.h"
#include "simulation/ExactMeasures.h"
#include "simulation/RunMeasures.h"

#include <QGridLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <span>

namespace pendrava {

namespace {

constexpr int PanelWidth = 172;
constexpr int GapBelowControl = 10;

QString Q(const std::string& text) { return QString::fromStdString(text); }

// The text with its "{}" replaced by the number.
std::string Filled(const std::string& text, const std::string& number)
{
    // Only the first "{}" is filled; a text without one comes back unchanged.
    std::string filled = text;
    if (const auto at = filled.find("{}"); at != std::string::npos)
        filled.replace(at, 2, number);
    return filled;
}

// A percentage of the largest elongation with one decimal; beyond 999 % the figure says no more than
// that, in words ("more than 999").
bool BeyondPercent(double relative) { return !(relative * 100 < 999.95); }

std::string Percent(const MeasurementsTexts& texts, double relative, char decimalSeparator = DecimalSeparator)
{
    // 0.0123 gives "1.2". The limit is 999.95 because one decimal would round it up to 1000.0; the
    // negated comparison also sends a NaN to "more than 999".
    return BeyondPercent(relative) ? Filled(texts.MoreThan, "999")
                                   : FormatFloat("0.0", relative * 100, decimalSeparator);
}

} // namespace

std::string AccuracyText(const AccuracyEstimate& estimate, std::uint8_t language, char decimalSeparator)
{
    const MeasurementsTexts& texts = MeasurementsTextsFor(language);
    if (!estimate.Available)
        return texts.AccuracyUnknown;
    // With 0.0123 the English text is "Accuracy: ±1.2 %", with 12 it is "Accuracy: more than 999
    // %": a lower bound takes no "±".
    return Filled(BeyondPercent(estimate.RelativeDeviation) ? texts.AccuracyBeyond : texts.Accuracy,
                  Percent(texts, estimate.RelativeDeviation, decimalSeparator));
}

std::string WarningText(const AccuracyEstimate& estimate, std::uint8_t language, char decimalSeparator)
{
    const MeasurementsTexts& texts = MeasurementsTextsFor(language);
    // No time step brings a clamped curve closer: nothing to offer.
    if (estimate.Clamped)
        return "⚠ " + texts.WarningClamped;
    // An unstable curve is told without a percentage. Otherwise a deviation of 0.05 reads "The
    // curve is 5.0 % off the motion." The second line offers the step or says that even the finest
    // is too coarse.
    std::string text = "⚠ " + (estimate.Unstable
                                   ? texts.WarningUnstable
                                   : Filled(texts.WarningDeviation,
                                            Percent(texts, estimate.RelativeDeviation, decimalSeparator)));
    const std::optional<double> step = estimate.LargestGoodStep;
    return text + "\n" + (step ? Filled(texts.GoodStep, FloatToStr(*step, decimalSeparator)) : texts.NoGoodStep);
}

MeasurementsPanel::MeasurementsPanel(QWidget* parent, const QFont& font,
                                     std::function<void(const std::string&)> enterStep)
    : QFrame(parent), enterStep_(std::move(enterStep)), menuEntry_(this)
{
    setObjectName(QStringLiteral("MeasurementsPanel"));
    setFont(font);
    // The width never changes, so FitHeight and TallestHeight can both work out wrapped text for
    // PanelWidth.
    setFixedWidth(PanelWidth);
    QFont bold = font;
    bold.setBold(true);
    title_.setFont(bold);

    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(1);
    grid->setColumnMinimumWidth(0, 16);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    grid->addWidget(&measuredHead_, 0, 1);
    grid->addWidget(&exactHead_, 0, 2);
    QLabel* names[] = {&periodName_, &decrementName_, &ratioName_};
    const char* symbols[] = {"T", "Λ", "ζ"};
    QLabel* values[] = {&period_, &decrement_, &ratio_, &exactPeriod_, &exactDecrement_, &exactRatio_};
    // values holds the measured labels first and the exact ones three places later; grid row 0 is
    // taken by the heads. Row 1 thus puts Λ, decrement_ and exactDecrement_ into grid row 2.
    for (int row = 0; row < 3; ++row) {
        names[row]->setText(QString::fromUtf8(symbols[row]));
        grid->addWidget(names[row], row + 1, 0);
        grid->addWidget(values[row], row + 1, 1);
        grid->addWidget(values[row + 3], row + 1, 2);
    }

    // The warning stands out by its frame, its sign and its bold face, not by colour alone.
    warningFrame_.setFrameShape(QFrame::Box);
    warningFrame_.setLineWidth(2);
    warning_.setWordWrap(true);
    warning_.setFont(bold);
    auto* warningLayout = new QVBoxLayout(&warningFrame_);
    warningLayout->setContentsMargins(4, 4, 4, 4);
    warningLayout->setSpacing(4);
    warningLayout->addWidget(&warning_);
    warningLayout->addWidget(&useStep_);
    // A click on the button leaves the keyboard focus where it is.
    useStep_.setFocusPolicy(Qt::TabFocus);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(3);
    column->addWidget(&title_);
    // Adding the grid to the panel's own layout gives its labels the panel as parent. They are
    // members all the same, and are destroyed before the base class would delete its children.
    column->addLayout(grid);
    column->addWidget(&accuracy_);
    column->addWidget(&warningFrame_);
    column->addStretch(1);
    warningFrame_.hide();

    menuEntry_.setCheckable(true);
    menuEntry_.setChecked(MeasurementsPanelVisible);
    // triggered does not fire on setChecked, which SetShown and ApplyStoredVisibility call;
    // toggled would, and would lead back into SetShown.
    connect(&menuEntry_, &QAction::triggered, this, [this](bool checked) { SetShown(checked); });
    connect(&useStep_, &QPushButton::clicked, this, [this] {
        if (estimate_ && estimate_->LargestGoodStep && enterStep_)
            enterStep_(FloatToStr(*estimate_->LargestGoodStep, DecimalSeparator));
    });

    // A tab stop of its own, where a listener hears what it shows (its name and description).
    setFocusPolicy(Qt::TabFocus);
    setVisible(MeasurementsPanelVisible);
    ApplyLanguage();
}

void MeasurementsPanel::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    if (hasFocus()) {
        QPainter painter(this);
        painter.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        // A one-pixel pen draws the right and bottom lines one pixel outside the given size;
        // without the -1 they would be cut off.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void MeasurementsPanel::focusInEvent(QFocusEvent* event)
{
    QFrame::focusInEvent(event);
    // The dotted frame depends on hasFocus(), so gaining or losing the focus has to repaint.
    update();
}

void MeasurementsPanel::focusOutEvent(QFocusEvent* event)
{
    QFrame::focusOutEvent(event);
    update();
}

void MeasurementsPanel::AddMenuEntry(QMenu& menu) { menu.addAction(&menuEntry_); }

void MeasurementsPanel::PlaceBelow(const QWidget& control)
{
    move(control.x(), control.y() + control.height() + GapBelowControl);
    FitHeight();
}

void MeasurementsPanel::FitHeight()
{
    // The warning wraps its words: its height depends on the width.
    layout()->activate();
    resize(PanelWidth, layout()->hasHeightForWidth() ? layout()->heightForWidth(PanelWidth) : sizeHint().height());
}

void MeasurementsPanel::SetShown(bool shown)
{
    // The switch is set first because ShowRun compares the panel with it: by then both agree, so
    // ShownOrHidden is emitted only once.
    MeasurementsPanelVisible = shown;
    menuEntry_.setChecked(shown);
    setVisible(shown);
    emit ShownOrHidden();
    if (shown && run_) {
        ShowRun(); // hidden, nothing was shown of the last run
        // ShowRun has just set pending_ anew: it is true where the remembered run has no estimate,
        // as after a calculation while hidden. The estimator is known only after Follow.
        if (pending_ && estimator_)
            estimator_->EstimateLast();
    }
}

int MeasurementsPanel::TallestHeight() const
{
    // Above the warning: the title, the values and the accuracy, each one line high.
    const auto* column = static_cast<const QVBoxLayout*>(layout());
    // Each item is counted with the gap after it, so the sum ends where the warning frame begins.
    // The stretch behind the frame is not reached.
    int height = 0;
    for (int i = 0; i < column->count() && column->itemAt(i)->widget() != &warningFrame_; ++i)
        height += column->itemAt(i)->sizeHint().height() + column->spacing();

    // The warning wraps its words: the tallest of the texts it may show, with the longest percentage,
    // and a suggested step of many digits.
    const MeasurementsTexts& texts = MeasurementsTextsFor(Language);
    const QLayout& inside = *warningFrame_.layout();
    const QMargins margins = inside.contentsMargins() + warningFrame_.contentsMargins();
    QLabel probe;
    probe.setFont(warning_.font());
    probe.setWordWrap(true);
    const std::string steps[] = {Filled(texts.GoodStep, FloatToStr(0.0002, DecimalSeparator)), texts.NoGoodStep};
    int warning = 0;
    // 9.99 gives "999.0" and 10.0 gives "more than 999", the two longest forms of the percentage.
    for (const std::string& what : {texts.WarningUnstable, Filled(texts.WarningDeviation, Percent(texts, 9.99)),
                                    Filled(texts.WarningDeviation, Percent(texts, 10.0))})
        for (const std::string& step : steps) {
            probe.setText(Q("⚠ " + what + "\n" + step));
            warning = std::max(warning, probe.heightForWidth(PanelWidth - margins.left() - margins.right()));
        }
    int tallest = warning + inside.spacing() + useStep_.sizeHint().height();
    // A motion beyond the clamp is told alone: no step, no button.
    probe.setText(Q("⚠ " + texts.WarningClamped));
    tallest = std::max(tallest, probe.heightForWidth(PanelWidth - margins.left() - margins.right()));
    return height + margins.top() + tallest + margins.bottom();
}

void MeasurementsPanel::Calculated(const RunRecord& run)
{
    run_ = run;
    if (!ShowRun())
        pending_ = false; // hidden: the run is not estimated
}

void MeasurementsPanel::Estimated(const RunRecord& run)
{
    // This record replaces the one without an estimate, so that a later ShowRun finds the accuracy
    // in it and does not wait again.
    run_ = run;
    estimate_ = run.accuracy;
    pending_ = false;
    ShowTexts();
    emit EstimateShown();
}

void MeasurementsPanel::Follow(WindowReports& reports, RunEstimator& estimator, const QWidget& below)
{
    estimator_ = &estimator;
    // Should the estimator ask after the panel is gone, the QPointer is null and the answer is no.
    estimator.wanted = [panel = QPointer<MeasurementsPanel>(this)] { return panel && MeasurementsPanelVisible; };
    connect(&reports, &WindowReports::SettingsRead, this, [this] { ApplyStoredVisibility(); });
    connect(&reports, &WindowReports::RunCalculated, this, [this](const RunRecord& run) { Calculated(run); });
    connect(&reports, &WindowReports::RunEstimated, this, [this](const RunRecord& run) { Estimated(run); });
    connect(&reports, &WindowReports::LanguageApplied, this, [this] { ApplyLanguage(); });
    // below is captured by reference, so the control must live as long as this connection.
    connect(&reports, &WindowReports::ColumnLaidOut, this, [this, &below] { PlaceBelow(below); });
}

int MeasurementsPanel::NeededClientHeight() const
{
    // Below the panel at the window's minimum height. Small enough that a window of the default size
    // (800 x 600 with its frame) shows the panel at its tallest under a common frame.
    constexpr int MarginBelow = 4;
    // isHidden() tells the panel's own switch even before the window is on screen, where
    // isVisible() would be false. y() is right only after PlaceBelow. With y() at 300 and a
    // tallest height of 200 the answer is 504.
    return isHidden() ? 0 : y() + TallestHeight() + MarginBelow;
}

void MeasurementsPanel::ApplyStoredVisibility()
{
    // The settings file is read after the window is built: its word counts from then on.
    menuEntry_.setChecked(MeasurementsPanelVisible);
    // Equal values mean disagreement: hidden while wanted, or shown while unwanted. If the two
    // agree, nothing is emitted.
    if (isHidden() == MeasurementsPanelVisible) {
        setVisible(MeasurementsPanelVisible);
        emit ShownOrHidden();
    }
}

bool MeasurementsPanel::ShowRun()
{
    ApplyStoredVisibility();
    if (!MeasurementsPanelVisible)
        return false;
    const RunRecord& run = *run_;
    // Cleared first, since a run without a closed form sets no exact values and would otherwise
    // keep those of the run before.
    measured_ = {};
    measured_.period = run.measures.Period;
    measured_.decrement = run.measures.LogarithmicDecrement;
    if (run.exact) {
        measured_.exactPeriod = run.exact->Period;
        measured_.exactDecrement = run.exact->LogarithmicDecrement;
        measured_.exactRatio = run.exact->DampingRatio;
    }
    // Shown again after the estimate came in, the panel tells it at once.
    estimate_ = run.accuracy;
    pending_ = !estimate_;
    ShowTexts();
    if (estimate_)
        emit EstimateShown();
    return true;
}

void MeasurementsPanel::ApplyLanguage()
{
    const MeasurementsTexts& texts = MeasurementsTextsFor(Language);
    menuEntry_.setText(Q(texts.Title));
    title_.setText(Q(texts.Title));
    measuredHead_.setText(Q(texts.Measured));
    exactHead_.setText(Q(texts.Exact));
    periodName_.setAccessibleName(Q(texts.Period));
    decrementName_.setAccessibleName(Q(texts.Decrement));
    ratioName_.setAccessibleName(Q(texts.DampingRatio));
    setAccessibleName(Q(texts.Title));
    ShowTexts();
}

void MeasurementsPanel::ShowTexts()
{
    const MeasurementsTexts& texts = MeasurementsTextsFor(Language);
    const bool warn = estimate_ && estimate_->NeedsWarning();
    // A curve that is the scheme's and not the motion's has no period worth telling.
    const auto show = [&](QLabel& label, const std::string& name, const std::string& column,
                          const std::optional<double>& value, const char* unit, bool measured) {
        std::string text;
        // A warning replaces only the measured values with the dash; the exact ones stay.
        if (value && !(measured && warn))
            text = MeasuredValueText(*value, DecimalSeparator) + unit;
        else if (measured)
            text = texts.NotMeasured;
        label.setText(Q(text));
        // Reads for instance "Period, measured: 2.01 s"; the dash is put into words for the
        // listener.
        label.setAccessibleName(Q(name + ", " + column + ": " +
                                  (text == texts.NotMeasured ? texts.NotMeasuredSpoken : text)));
        // The exact column exists only where the equation has a closed form.
        if (!measured)
            label.setVisible(value.has_value());
    };
    // The measured damping ratio is derived from the measured decrement, so it is there exactly
    // when the decrement is.
    const auto ratio = [](const std::optional<double>& decrement) {
        return decrement ? std::optional<double>(DampingRatioOf(*decrement)) : std::nullopt;
    };
    show(period_, texts.Period, texts.Measured, measured_.period, " s", true);
    show(decrement_, texts.Decrement, texts.Measured, measured_.decrement, "", true);
    show(ratio_, texts.DampingRatio, texts.Measured, ratio(measured_.decrement), "", true);
    show(exactPeriod_, texts.Period, texts.Exact, measured_.exactPeriod, " s", false);
    show(exactDecrement_, texts.Decrement, texts.Exact, measured_.exactDecrement, "", false);
    show(exactRatio_, texts.DampingRatio, texts.Exact, measured_.exactRatio, "", false);
    exactHead_.setVisible(measured_.exactPeriod.has_value());

    if (pending_)
        accuracy_.setText(Q(texts.AccuracyPending));
    else if (estimate_)
        accuracy_.setText(Q(AccuracyText(*estimate_, Language, DecimalSeparator)));
    else
        accuracy_.setText(Q(texts.AccuracyUnknown));
    accuracy_.setAccessibleName(accuracy_.text());

    if (warn) {
        const std::string text = WarningText(*estimate_, Language, DecimalSeparator);
        warning_.setText(Q(text));
        warning_.setAccessibleName(Q(text));
        const std::optional<double> step = estimate_->LargestGoodStep;
        // For a clamped motion a smaller step would change nothing, so no button is offered even
        // if the estimate has a step.
        useStep_.setVisible(!estimate_->Clamped && step.has_value());
        if (!estimate_->Clamped) {
            useStep_.setText(Q(Filled(texts.UseStep, step ? FloatToStr(*step, DecimalSeparator) : std::string())));
            useStep_.setAccessibleName(useStep_.text());
        }
    }
    warningFrame_.setVisible(warn);
    // The warning may just have appeared, gone or changed its number of lines.
    FitHeight();
}

std::array<QLabel*, 6> MeasurementsPanel::ValueLabels()
{
    return {&period_, &decrement_, &ratio_, &exactPeriod_, &exactDecrement_, &exactRatio_};
}

std::vector<QLabel*> MeasurementsPanel::Labels()
{
    return {&title_,     &measuredHead_, &exactHead_,   &periodName_,     &decrementName_, &ratioName_, &period_,
            &decrement_, &ratio_,        &exactPeriod_, &exactDecrement_, &exactRatio_,    &accuracy_,  &warning_};
}

MeasurementsPanel& MeasurementsOf(const QWidget& window)
{
    // The window must hold the panel as a direct child: the result is dereferenced without a
    // check.
    return *window.findChild<MeasurementsPanel*>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace pendrava
