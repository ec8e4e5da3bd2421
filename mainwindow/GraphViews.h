#pragma once
// The choice of the graph's view in the context menu: four checkable entries, one of them checked,
// after the menu's other entries and apart from them, with Ctrl+1 to Ctrl+4 anywhere in the window.
// A choice redraws the run as it is (nothing is calculated), tells the window's features through
// ViewChanged and is remembered in the settings; the stored view is taken as the settings are read,
// before the first drawing.
#include "graph/Views.h"

#include <QAction>
#include <QActionGroup>
#include <QObject>

#include <array>
#include <cstdint>
#include <functional>

class QMenu;
class QWidget;

namespace pendrava {

class WindowReports;

// The words the views draw in a language (1 German, anything else English), Latin-1 as the canvas
// takes them.
ViewTexts ViewTextsFor(std::uint8_t language);

// The menu entries of the views in a language (UTF-8), in the order of GraphView.
const std::array<const char*, GraphViewCount>& ViewCaptionsFor(std::uint8_t language);

class GraphViewChoice final : public QObject {
    Q_OBJECT
public:
    // The entries go into the menu after its others, behind a separator; their shortcuts work in the
    // whole window. `redraw` draws the graph on the screen with what the window reports as shown.
    GraphViewChoice(QWidget& window, QMenu& menu, std::function<void()> redraw);

    // Tells the window what is shown (reports.graphShown), takes the stored view as the settings are
    // read and follows the language.
    void Follow(WindowReports& reports);

    // Shows the view: the words of the interface language, the graph redrawn, ViewChanged, and the
    // choice kept for the settings file. Choosing the view shown does nothing.
    void Choose(GraphView view);

    // The captions and the views' words in the interface language; a view other than the elongation
    // is redrawn with its new words.
    void ApplyLanguage();

    const GraphShown& Shown() const { return shown_; }
    QAction& Entry(GraphView view) { return *entries_[static_cast<std::size_t>(view)]; }

private:
    GraphShown shown_;
    QActionGroup group_;
    std::array<QAction*, GraphViewCount> entries_{};
    std::function<void()> redraw_;
    WindowReports* reports_ = nullptr;
};

} // namespace pendrava
