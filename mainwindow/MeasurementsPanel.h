#pragma once
// The panel below "Restore defaults": what was measured on the last run (period, logarithmic decrement,
// damping ratio), the values of the exact equation where it has a closed form, and how far the curve
// lies from the motion it stands for, with a warning and a better time step where it is far off.
//
// The accuracy estimate runs on a thread of its own: the curve never waits for it. Each calculation
// starts a new estimate; a result that arrives after the next calculation has begun is dropped, so the
// panel never shows the accuracy of other parameters than the graph's.
#include "simulation/AccuracyEstimate.h"
#include "simulation/Oscillator.h"
#include "simulation/RunRecord.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace pendrava {

class WindowReports;

class MeasurementsPanel : public QFrame {
    Q_OBJECT
public:
    // enterStep receives the suggested step as the field's text, to be typed into the Δt field.
    MeasurementsPanel(QWidget* parent, const QFont& font, std::function<void(const std::string&)> enterStep);
    ~MeasurementsPanel() override;

    // Adds the entry that shows and hides the panel to the end of the menu.
    void AddMenuEntry(QMenu& menu);
    // Sets every text in the interface language (Language) and the window's decimal separator.
    void ApplyLanguage();
    // Below the given control, at its left edge.
    void PlaceBelow(const QWidget& control);
    // Follows what the window reports: shown or hidden as the settings say once they are read, each
    // run calculated, the language, and the column laid out, below the given control.
    void Follow(WindowReports& reports, const QWidget& below);
    // The lowest the window's client area may be for the panel to show whole at its tallest; 0 hidden.
    int NeededClientHeight() const;
    // After each calculation: shows what was measured on the run and starts its estimate.
    void Calculated(const RunRecord& run);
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

private:
    struct Request {
        std::uint64_t generation;
        TOscillatorParameters parameters;
        std::int32_t stepCount;
    };
    void ShowRun();
    void ApplyStoredVisibility();
    void ShowEstimate(std::uint64_t generation, const AccuracyEstimate& estimate);
    void ShowTexts();
    void FitHeight();
    void WorkerLoop(std::stop_token stop);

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
    std::optional<RunRecord> run_; // the last calculation's
    std::optional<AccuracyEstimate> estimate_;
    bool pending_ = false;
    std::uint64_t generation_ = 0;

    // The estimate's thread: it takes the newest request and gives up one that a newer one replaced.
    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::optional<Request> request_;
    std::atomic<std::uint64_t> latest_{0};
    std::jthread worker_;
};

} // namespace pendrava
