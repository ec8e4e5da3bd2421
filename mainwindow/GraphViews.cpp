#include "mainwindow/GraphViews.h"

#include "mainwindow/LanguageTexts.h"
#include "mainwindow/WindowReports.h"
#include "platform/qt/Application.h"
#include "settings/Settings.h"

#include <QMenu>
#include <QString>
#include <QWidget>

namespace pendrava {

namespace {

constexpr std::array<const char*, GraphViewCount> EnglishCaptions = {
    "Elongation x(t)",
    "Velocity v(t)",
    "Phase portrait v(x)",
    "Energy E(t)",
};

constexpr std::array<const char*, GraphViewCount> GermanCaptions = {
    "Auslenkung x(t)",
    "Geschwindigkeit v(t)",
    "Phasenporträt v(x)",
    "Energie E(t)",
};

// The canvas takes Latin-1; the words are written here in UTF-8.
std::string Latin1(const char* utf8) { return QString::fromUtf8(utf8).toLatin1().toStdString(); }

constexpr Qt::Key ShortcutKeys[GraphViewCount] = {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4};

GraphView StoredView()
{
    return GraphViewSetting >= 0 && GraphViewSetting < GraphViewCount ? static_cast<GraphView>(GraphViewSetting)
                                                                      : GraphView::Elongation;
}

} // namespace

ViewTexts ViewTextsFor(std::uint8_t language)
{
    if (language != 1)
        return {};
    return {Latin1("kinetisch"), Latin1("Feder"), Latin1("Reibung"), Latin1("gesamt"), Latin1("nur der aktuelle Lauf")};
}

const std::array<const char*, GraphViewCount>& ViewCaptionsFor(std::uint8_t language)
{
    return language == 1 ? GermanCaptions : EnglishCaptions;
}

GraphViewChoice::GraphViewChoice(QWidget& window, QMenu& menu, std::function<void()> redraw)
    : QObject(&menu), group_(this), redraw_(std::move(redraw))
{
    group_.setExclusive(true);
    menu.addSeparator();
    for (std::int32_t i = 0; i < GraphViewCount; ++i) {
        auto* entry = new QAction(&group_);
        entry->setCheckable(true);
        entry->setShortcut(QKeySequence(Qt::CTRL | ShortcutKeys[i]));
        // A context menu hides shortcuts unless the entry asks to show its own.
        entry->setShortcutVisibleInContextMenu(true);
        menu.addAction(entry);
        // The menu is a window of its own: the window holds the entries as well, so that their
        // shortcuts work wherever its focus is.
        window.addAction(entry);
        const auto view = static_cast<GraphView>(i);
        connect(entry, &QAction::triggered, this, [this, view] { RunGuarded([&] { Choose(view); }); });
        entries_[static_cast<std::size_t>(i)] = entry;
    }
    Entry(shown_.view).setChecked(true);
    ApplyLanguage();
}

void GraphViewChoice::Follow(WindowReports& reports)
{
    reports_ = &reports;
    reports.graphShown = [this] { return shown_; };
    // The settings are read before the first drawing: it shows the stored view already.
    connect(&reports, &WindowReports::SettingsRead, this, [this] {
        shown_.view = StoredView();
        shown_.texts = ViewTextsFor(Language);
        Entry(shown_.view).setChecked(true);
    });
    connect(&reports, &WindowReports::LanguageApplied, this, [this] { ApplyLanguage(); });
}

void GraphViewChoice::Choose(GraphView view)
{
    Entry(view).setChecked(true);
    if (view == shown_.view)
        return;
    shown_.view = view;
    shown_.texts = ViewTextsFor(Language);
    GraphViewSetting = static_cast<std::int32_t>(view);
    redraw_();
    if (reports_)
        emit reports_->ViewChanged();
}

void GraphViewChoice::ApplyLanguage()
{
    const std::array<const char*, GraphViewCount>& captions = ViewCaptionsFor(Language);
    for (std::size_t i = 0; i < entries_.size(); ++i)
        entries_[i]->setText(QString::fromUtf8(captions[i]));
    shown_.texts = ViewTextsFor(Language);
    // The elongation view draws none of the words; at start nothing is drawn before the settings are
    // read, and the view is the elongation until then.
    if (shown_.view != GraphView::Elongation)
        redraw_();
}

} // namespace pendrava
