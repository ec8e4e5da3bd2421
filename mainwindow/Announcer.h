#pragma once
// What a calculation gave and what the intake repaired, told to assistive technology as it happens,
// without taking the focus from where the user works.
//
// Each message is a notification of its own: an accessible node of the role Notification that names
// the window as its parent but is none of the window's children (the tree a listener walks stays as it
// is), and that appears (AT-SPI: the node's "showing" state set) as the message is told. Orca 43 speaks
// such a node, its role and its name, wherever the focus is (the default script's onShowingChanged);
// its speech queue lets what it is saying end first. Qt 6.4 has no announcement event, and Orca cannot
// speak the description or name changes that Qt sends (they carry no text).
//
// A result is told once per run, once it has settled: with its accuracy where an estimate of the run
// is coming, else at once. A run that a newer one replaces before its estimate is in is never told,
// and neither is an estimate for other parameters than the last run's. Nothing is told while the window
// is not shown: the first calculation, at start, is read with the window by the screen reader's own
// account of it (its title and the focused field).
#include "simulation/Intake.h"
#include "simulation/RunRecord.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace pendrava {

class WindowReports;

// The result of a run in words: where the accuracy estimate warns, the warning as the measurements
// panel shows it (without its sign); else the measured period (MeasuredValueText) and, where the run
// was estimated, its accuracy.
QString ResultAnnouncement(std::uint8_t language, const RunRecord& run, char decimalSeparator);

class Announcer final : public QObject {
    Q_OBJECT
public:
    // window: the node the notifications name as their parent; the announcer is its child.
    explicit Announcer(QWidget& window);
    ~Announcer() override;

    // Whether the run just reported will be reported again with its estimate (asked after every
    // other follower of RunCalculated has taken the run). None is awaited unless this says so.
    std::function<bool()> estimateComing;
    // Whether anything is told now; always unless this says otherwise.
    std::function<bool()> listening;
    // The words of a repair: the field, its new text and why.
    std::function<QString(ParameterField)> repairText;

    // Tells each run's result and each repair the reports tell of.
    void Follow(WindowReports& reports);
    // Tells a message at once, as a new notification.
    void Tell(const QString& text);

    // For tests: the object of the last notification told (its accessible node is the notification).
    QObject* LastNotification() const { return notifications_.empty() ? nullptr : notifications_.back().get(); }

signals:
    // A message was told.
    void Told(const QString& text);

private:
    bool Listening() const { return !listening || listening(); }
    void Calculated(const RunRecord& run);
    void Estimated(const RunRecord& run);

    QWidget& window_;
    std::optional<RunRecord> awaited_; // the last run, while its estimate is awaited
    // The last notifications, kept while a screen reader may still read them.
    std::deque<std::unique_ptr<QObject>> notifications_;
};

} // namespace pendrava
