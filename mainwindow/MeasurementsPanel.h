#pragma once
// The panel below "Restore defaults": what was measured on the last run (period, logarithmic decrement,
// damping ratio), the values of the exact equation where it has a closed form, and how far the curve
// lies from the motion it stands for, with a warning and a better time step where it is far off.
//
// The accuracy comes from the window's RunEstimator: the panel wants an estimate of each run while it
// shows, tells "…" until the run's record comes back with it, and never shows one for other parameters
// than the graph's.
#include "simulation/AccuracyEstimate.h"
#include "simulation/RunRecord.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pendrava {

class RunEstimator;
class WindowReports;

// The panel's accuracy line for an estimate that is in: "Accuracy: ±2.1 %", or unknown where none
// could be had.
std::string AccuracyText(const AccuracyEstimate& estimate, std::uint8_t language, char decimalSeparator);
// The panel's warning for an estimate that needs one (NeedsWarning): its sign, what is wrong and, where
// a time step can help, on a line of its own the step to use or that none is good enough.
std::string WarningText(const AccuracyEstimate& estimate, std::uint8_t language, char decimalSeparator);

class MeasurementsPanel : public QFrame {
    Q_OBJECT
public:
    // enterStep receives the suggested step as the field's text, to be typed into the Δt field.
    MeasurementsPanel(QWidget* parent, const QFont& font, std::function<void(const std::string&)> enterStep);

    // Adds the entry that shows and hides the panel to the end of the menu.
    void AddMenuEntry(QMenu& menu);
    // Sets every text in the interface language (Language) and the window's decimal separator.
    void ApplyLanguage();
    // Below the given control, at its left edge.
    void PlaceBelow(const QWidget& control);
    // Follows what the window reports: shown or hidden as the settings say once they are read, each
    // run calculated and estimated, the language, and the column laid out, below the given control.
    // The estimator estimates the runs calculated while the panel shows, and the run at hand once the
    // panel is shown again.
    void Follow(WindowReports& reports, RunEstimator& estimator, const QWidget& below);
    // The lowest the window's client area may be for the panel to show whole at its tallest; 0 hidden.
    int NeededClientHeight() const;
    // After each calculation: shows what was measured on the run and waits for its estimate.
    void Calculated(const RunRecord& run);
    // The run's record with its estimate: shows it.
    void Estimated(const RunRecord& run);
    // Shows or hides the panel and notes it for the settings file.
    void SetShown(bool shown);
    // The panel's height at its tallest: with the longest warning of the language and the button
    // below it. The window keeps room for this much while the panel shows.
    int TallestHeight() const;

    // For tests: whether an estimate is still under way, and the one the panel shows.
    bool EstimatePending() const { return pending_; }
    const std::optional<AccuracyEstimate>& ShownEstimate() const { return estimate_; }
    QAction& MenuEntry() { return menuEntry_; }
    QPushButton& UseStepButton() { return useStep_; }
    QLabel& WarningLabel() { return warning_; }
    QLabel& AccuracyLabel() { return accuracy_; }
    // The labels of the measured and exact values: T, Λ, ζ, then the exact T, Λ, ζ.
    std::array<QLabel*, 6> ValueLabels();
    // Every label, for checks that each text fits.
    std::vector<QLabel*> Labels();

signals:
    void EstimateShown();
    // After the panel was shown or hidden, from the menu or by the settings file.
    void ShownOrHidden();

protected:
    // The keyboard focus: a dotted frame along the panel's edge.
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool ShowRun();
    void ApplyStoredVisibility();
    void ShowTexts();
    void FitHeight();

    std::function<void(const std::string&)> enterStep_;
    QAction menuEntry_;
    QLabel title_;
    QLabel measuredHead_, exactHead_;
    QLabel periodName_, decrementName_, ratioName_;
    QLabel period_, decrement_, ratio_;
    QLabel exactPeriod_, exactDecrement_, exactRatio_;
    QLabel accuracy_;
    QFrame warningFrame_;
    QLabel warning_;
    QPushButton useStep_;

    // What the texts show: the measures of the last calculation and its estimate, once it is in.
    struct Measured {
        std::optional<double> period, decrement;
        std::optional<double> exactPeriod, exactDecrement, exactRatio;
    } measured_;
    std::optional<RunRecord> run_; // the last calculation's, with its estimate once that is in
    std::optional<AccuracyEstimate> estimate_;
    bool pending_ = false;
    QPointer<RunEstimator> estimator_;
};

// The panel of the window that holds it (a direct child).
MeasurementsPanel& MeasurementsOf(const QWidget& window);

} // namespace pendrava
