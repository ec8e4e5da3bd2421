#include "mainwindow/Announcer.h"

#include "graph/Comparison.h"
#include "graph/qt/GraphWords.h"
#include "mainwindow/AccessibleTree.h"
#include "mainwindow/LanguageTexts.h"
#include "mainwindow/MeasurementsPanel.h"
#include "mainwindow/WindowReports.h"
#include "platform/Locale.h"
#include "platform/NumberFormat.h"

#include <QAccessibleObject>
#include <QPointer>
#include <QWidget>

namespace pendrava {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }
QString Q(const char* text) { return QString::fromUtf8(text); }

// So many notifications are kept: a screen reader reads a notification's name when it takes up its
// appearance, which may be after a few more were told.
constexpr std::size_t KeptNotifications = 8;

// One message: its text never changes, so whenever a screen reader reads it, it reads this message.
class Notification final : public QObject {
public:
    Notification(const QString& text, QWidget& window) : text_(text), window_(&window) {}
    const QString& Text() const { return text_; }
    QWidget* Window() const { return window_; }

private:
    QString text_;
    QPointer<QWidget> window_;
};

// Its node: a notification named by its message, below the window without being one of its children.
class NotificationAccessible final : public QAccessibleObject {
public:
    explicit NotificationAccessible(Notification* notification) : QAccessibleObject(notification) {}

    QAccessibleInterface* parent() const override
    {
        QWidget* window = Of()->Window();
        return window ? Interface(window) : nullptr;
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text kind) const override { return kind == QAccessible::Name ? Of()->Text() : QString(); }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.readOnly = true;
        return state;
    }

private:
    Notification* Of() const { return static_cast<Notification*>(object()); }
};

// The warning without its sign, its lines read as sentences.
QString SpokenWarning(const std::string& warning)
{
    QString text = Q(warning);
    if (text.startsWith(QStringLiteral("⚠ ")))
        text.remove(0, 2);
    return text.replace(QLatin1Char('\n'), QLatin1Char(' '));
}

} // namespace

QString ResultAnnouncement(std::uint8_t language, const RunRecord& run, char decimalSeparator)
{
    if (run.accuracy && run.accuracy->NeedsWarning())
        return SpokenWarning(WarningText(*run.accuracy, language, decimalSeparator));
    const AccessibleTexts& texts = AccessibleTextsFor(language);
    QStringList sentences{
        run.measures.Period
            ? Q(GraphTextsFor(language).Period).arg(Q(MeasuredValueText(*run.measures.Period, decimalSeparator)))
            : Q(texts.ResultNoPeriod)};
    if (run.accuracy)
        sentences << Q(AccuracyText(*run.accuracy, language, decimalSeparator) + ".");
    return sentences.join(QLatin1Char(' '));
}

Announcer::Announcer(QWidget& window) : QObject(&window), window_(window) {}

Announcer::~Announcer() = default;

void Announcer::Follow(WindowReports& reports)
{
    connect(&reports, &WindowReports::RunCalculated, this, [this](const RunRecord& run) { Calculated(run); });
    connect(&reports, &WindowReports::RunEstimated, this, [this](const RunRecord& run) { Estimated(run); });
    connect(&reports, &WindowReports::FieldRepaired, this, [this](ParameterField field) {
        if (Listening() && repairText)
            Tell(repairText(field));
    });
}

void Announcer::Tell(const QString& text)
{
    auto notification = std::make_unique<Notification>(text, window_);
    auto* node = new NotificationAccessible(notification.get());
    QAccessible::registerAccessibleInterface(node); // Qt's cache owns it and drops it with the notification
    QAccessibleEvent shown(node, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
    notifications_.push_back(std::move(notification));
    if (notifications_.size() > KeptNotifications)
        notifications_.pop_front();
    emit Told(text);
}

void Announcer::Calculated(const RunRecord& run)
{
    awaited_.reset(); // the run before, if still awaited, is no longer the graph's
    if (!Listening())
        return;
    if (estimateComing && estimateComing())
        awaited_ = run;
    else
        Tell(ResultAnnouncement(Language, run, DecimalSeparator));
}

void Announcer::Estimated(const RunRecord& run)
{
    // Told once: an estimate reported again (the panel shown anew) or for other parameters finds none
    // awaited.
    if (!awaited_ || !SameRun(awaited_->parameters, run.parameters) || awaited_->stepCount != run.stepCount)
        return;
    awaited_.reset();
    if (Listening())
        Tell(ResultAnnouncement(Language, run, DecimalSeparator));
}

} // namespace pendrava
