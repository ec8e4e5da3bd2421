// The curve as sound in the window: the menu's entry in both languages after the playback's speeds, the
// signal of the view and the part shown that it plays, what stops it, that nothing plays unasked, and
// what a listener hears.
#include "FormMainFixture.h"

#include "graph/Sonify.h"
#include "mainwindow/Announcer.h"
#include "mainwindow/CurveSound.h"
#include "mainwindow/GraphViews.h"
#include "mainwindow/Playback.h"
#include "mainwindow/WindowReports.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace pendrava::testing {
namespace {

// The recorded sink of the fixture stands in for the loudspeaker: sound.streams holds what was
// played and sound.streamStops how often playing was stopped. The helpers look into the current
// form, so they need a created window.
class CurveSoundTest : public FormMainFixture {
protected:
    CurveSound& Sound() { return GraphFeature<CurveSound>(); }
    GraphViewChoice& Views() { return *form->findChild<GraphViewChoice*>(); }
    // The signal of the curve the window shows now, as the sound's core makes it.
    CurveSignal ShownSignal() { return SonifyShownCurve(form->Reports().Shown()); }
};

TEST_F(CurveSoundTest, TheEntryFollowsThePlaybackSpeedsInBothLanguages)
{
    const struct {
        std::uint8_t language;
        const char *play, *stop, *elongationTip, *energyTip;
    } table[] = {
        {0, "Play as sound", "Stop sound",
         "Pitch follows the elongation (220 Hz to 2 kHz), loudness its amplitude; silent where the mass rests",
         "Pitch follows the kinetic energy (220 Hz to 2 kHz), loudness its amplitude; silent where the mass rests"},
        {1, "Als Ton abspielen", "Ton anhalten",
         "Die Tonhöhe folgt der Auslenkung (220 Hz bis 2 kHz), die Lautstärke ihrer Amplitude; still, wo die Masse "
         "ruht",
         "Die Tonhöhe folgt der kinetischen Energie (220 Hz bis 2 kHz), die Lautstärke ihrer Amplitude; still, wo die "
         "Masse ruht"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.play);
        Language = row.language;
        CreateAtDesignSize();
        const QList<QAction*> actions = form->PopupMenu.actions();
        // Guards the fixed positions 6, 7 and 8 used below; an entry added to the menu fails here
        // first, rather than as a wrong comparison further down.
        ASSERT_EQ(actions.size(), 15);
        auto* playback = form->ImageGraph.findChild<MotionPlayback*>();
        ASSERT_NE(playback, nullptr);
        EXPECT_EQ(actions[6]->menu(), &playback->SpeedMenu());
        QAction& entry = Sound().Entry();
        EXPECT_EQ(actions[7], &entry); // directly after the speeds, before the read-out's jumps
        EXPECT_NE(actions[8]->menu(), nullptr);
        EXPECT_EQ(entry.text().toStdString(), row.play);
        EXPECT_EQ(entry.statusTip().toStdString(), row.elongationTip);
        EXPECT_EQ(entry.toolTip().toStdString(), row.elongationTip);
        // A QMenu shows its actions' tooltips only when this is switched on. It then holds for the
        // whole menu, hence the loop over the other entries.
        EXPECT_TRUE(form->PopupMenu.toolTipsVisible());
        // Only this entry has a tip of its own to show.
        for (QAction* other : actions) {
            // The status tip is looked at because QAction::toolTip() falls back to the entry's
            // text when none is set, and so could not show that an entry has no tip.
            if (other != &entry) {
                EXPECT_EQ(other->statusTip(), QString()) << other->text().toStdString();
            }
        }

        // One action serves both ways: the first trigger starts the sound and turns the text to
        // the stop wording, the second stops it and turns the text back.
        entry.trigger();
        EXPECT_TRUE(Sound().Playing());
        EXPECT_EQ(entry.text().toStdString(), row.stop);
        entry.trigger();
        EXPECT_FALSE(Sound().Playing());
        EXPECT_EQ(entry.text().toStdString(), row.play);

        // The tip belongs to the view, not to the entry: choosing the energies must replace it
        // without a new window.
        Views().Entry(GraphView::Energy).trigger();
        EXPECT_EQ(entry.statusTip().toStdString(), row.energyTip);
        form.reset();
    }
    EXPECT_EQ(CurveSoundTip(GraphView::Velocity, 0).toStdString(),
              "Pitch follows the velocity (220 Hz to 2 kHz), loudness its amplitude; silent where the mass rests");
    // The phase view has no tip of its own; it gives the elongation's.
    EXPECT_EQ(CurveSoundTip(GraphView::Phase, 0), CurveSoundTip(GraphView::Elongation, 0));
}

TEST_F(CurveSoundTest, TheEntryPlaysTheSignalOfTheViewAndThePartShown)
{
    CreateAtDesignSize();
    // These defaults make a run of 1000 · 0.01 s = 10 s, the length the first cases below expect
    // as sound.
    ASSERT_EQ(OscillatorParameters.dt, 0.01);
    ASSERT_EQ(Solution.StepCount, 1000);
    // The cases run in order in one window, and each starts from what the previous one left. The
    // last replaces the report of the part shown and does not put it back, so it must stay last.
    const struct {
        const char* name;
        std::function<void()> show;
        std::size_t samples;
    } cases[] = {
        {"the elongation, the whole run: ten seconds", [] {}, 10 * CurveSoundRate},
        {"the velocity", [this] { Views().Entry(GraphView::Velocity).trigger(); }, 10 * CurveSoundRate},
        {"the energies", [this] { Views().Entry(GraphView::Energy).trigger(); }, 10 * CurveSoundRate},
        {"a longer run: squeezed into ten seconds",
         [this] {
             // 100 s at 0.01 s give 10000 steps, ten times the run before, yet the sample count
             // expected stays that of ten seconds. The view is still the energies here.
             form->Edit_tMax.setText("100.00");
             QTest::keyClick(&form->Edit_tMax, Qt::Key_Return);
             ASSERT_EQ(Solution.StepCount, 10000);
         },
         10 * CurveSoundRate},
        {"the first two seconds of the elongation",
         [this] {
             Views().Entry(GraphView::Elongation).trigger();
             // The part shown as the reports tell it (the zoom's way of saying it).
             form->Reports().graphShown = [whole = form->Reports().graphShown] {
                 // Wraps the previous callback: its answer is taken whole and just the time span
                 // is replaced, so 2 s of the 100 s run are shown and two seconds of sound are
                 // expected.
                 GraphShown shown = whole();
                 shown.time = AxisSpan{0.0, 2.0};
                 return shown;
             };
         },
         2 * CurveSoundRate},
    };
    // Empty at first, so the first case proves that something was played at all; after that each
    // case must differ from the one before it.
    std::vector<std::int16_t> before;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.show();
        // Forgets the streams and stops of the case before, so that the counts of one stream and
        // one stop hold for each case alone.
        sound.Clear();
        Sound().Entry().trigger();
        ASSERT_TRUE(Sound().Playing());
        ASSERT_EQ(sound.streams.size(), 1u);
        EXPECT_EQ(sound.streams[0].sampleRate, CurveSoundRate);
        EXPECT_EQ(sound.streams[0].samples.size(), c.samples);
        EXPECT_DOUBLE_EQ(Sound().Seconds(), static_cast<double>(c.samples) / CurveSoundRate);
        // The expected signal is made anew from what the window reports as shown at this moment,
        // so a stream made from an earlier view or span fails even where its length is right.
        EXPECT_EQ(sound.streams[0].samples, ShownSignal().samples);
        EXPECT_NE(sound.streams[0].samples, before); // each view sounds a curve of its own
        before = sound.streams[0].samples;
        Sound().Entry().trigger();
        EXPECT_EQ(sound.streamStops, 1);
        EXPECT_TRUE(sound.beeps.empty());
    }
}

TEST_F(CurveSoundTest, AnyKeyAClickACalculationAnotherViewOrTheHiddenWindowStopsIt)
{
    CreateAtDesignSize();
    const struct {
        const char* name;
        std::function<void(TFormMain&)> act;
    } stoppers[] = {
        {"a key on the graph", [](TFormMain& w) { QTest::keyClick(&w.ImageGraph, Qt::Key_Left); }},
        {"Escape on the graph", [](TFormMain& w) { QTest::keyClick(&w.ImageGraph, Qt::Key_Escape); }},
        {"a letter in a field",
         [](TFormMain& w) {
             w.Edit_Mass.setFocus();
             QTest::keyClick(&w.Edit_Mass, Qt::Key_A);
         }},
        {"Tab in a field", [](TFormMain& w) { QTest::keyClick(&w.Edit_Mass, Qt::Key_Tab); }},
        {"a key on a law button", [](TFormMain& w) { QTest::keyClick(&w.SpeedButtonFrictionPower0, Qt::Key_Up); }},
        {"a shortcut (Ctrl+Ins)",
         [](TFormMain& w) { QTest::keyClick(&w.ImageGraph, Qt::Key_Insert, Qt::ControlModifier); }},
        {"a left click on the graph",
         [](TFormMain& w) { QTest::mouseClick(&w.ImageGraph, Qt::LeftButton, {}, QPoint(50, 50)); }},
        {"a calculation",
         [](TFormMain& w) {
             w.Edit_Mass.setText("2.00");
             QTest::keyClick(&w.Edit_Mass, Qt::Key_Return);
         }},
        {"a law button clicked", [](TFormMain& w) { w.SpeedButtonElongationPower2.click(); }},
        {"another view", [](TFormMain& w) { w.findChild<GraphViewChoice*>()->Entry(GraphView::Velocity).trigger(); }},
        {"the window hidden", [](TFormMain& w) { w.hide(); }},
    };
    // Counts on across the rows, since the sink is not cleared between them. Each act must add
    // exactly one stop, even one that both recalculates and redraws.
    int stops = 0;
    for (const auto& stopper : stoppers) {
        SCOPED_TRACE(stopper.name);
        // Shown again for every row, because the last act hides the window; the wait and the focus
        // then give each act the same starting point.
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get(), 10000));
        form->ImageGraph.setFocus();
        Sound().Play();
        ASSERT_TRUE(Sound().Playing());
        stopper.act(*form);
        EXPECT_FALSE(Sound().Playing());
        EXPECT_EQ(sound.streamStops, ++stops);
    }

    // A modifier alone, a right click (the menu) and the keys that open the menu go on playing: the
    // menu holds the entry that stops it.
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get(), 10000));
    form->ImageGraph.setFocus();
    Sound().Play();
    QTest::keyPress(&form->ImageGraph, Qt::Key_Shift);
    QTest::keyRelease(&form->ImageGraph, Qt::Key_Shift);
    QTest::mousePress(&form->ImageGraph, Qt::RightButton, {}, QPoint(50, 50));
    QTest::mouseRelease(&form->ImageGraph, Qt::RightButton, {}, QPoint(50, 50));
    // Whether the right click has opened the menu is left open here. If it has, the menu is
    // closed, so that the Shift+F10 below is what opens it.
    if (form->PopupMenu.isVisible())
        form->PopupMenu.close();
    EXPECT_TRUE(Sound().Playing());
    QTest::keyClick(&form->ImageGraph, Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_TRUE(QTest::qWaitFor([this] { return form->PopupMenu.isVisible(); }, 5000));
    EXPECT_TRUE(Sound().Playing());
    EXPECT_EQ(Sound().Entry().text(), "Stop sound");
    // Triggered while the menu is still open: this is the way to stop the sound that the
    // exceptions above are there to keep.
    Sound().Entry().trigger();
    EXPECT_FALSE(Sound().Playing());
    form->PopupMenu.close();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !form->PopupMenu.isVisible(); }, 5000));
}

TEST_F(CurveSoundTest, ItEndsByItselfAfterItsLength)
{
    CreateAtDesignSize();
    // 0.30 s at the default step is a run far below ten seconds; it is not stretched, so the
    // stream has three tenths of a second's samples and ends soon enough to wait for.
    form->Edit_tMax.setText("0.30");
    QTest::keyClick(&form->Edit_tMax, Qt::Key_Return);
    sound.Clear();
    Sound().Entry().trigger();
    ASSERT_TRUE(Sound().Playing());
    ASSERT_EQ(sound.streams.size(), 1u);
    EXPECT_EQ(sound.streams[0].samples.size(), CurveSoundRate * 3 / 10);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !Sound().Playing(); }, 10000));
    // The text goes back without a second trigger, so the entry would start the sound again and
    // not try to stop one that has ended.
    EXPECT_EQ(Sound().Entry().text(), "Play as sound");
}

TEST_F(CurveSoundTest, NothingPlaysUntilTheEntryIsUsed)
{
    CreateAtDesignSize();
    form->Edit_Mass.setText("2.00");
    QTest::keyClick(&form->Edit_Mass, Qt::Key_Return);
    // Goes through all four views and ends on the elongation, the view a new window shows.
    for (const GraphView view : {GraphView::Velocity, GraphView::Phase, GraphView::Energy, GraphView::Elongation})
        Views().Entry(view).trigger();
    form->ImageGraph.setFocus();
    QTest::keyClick(&form->ImageGraph, Qt::Key_Space); // the motion plays back, silently
    QTest::keyClick(&form->ImageGraph, Qt::Key_Escape);
    QTest::keyClick(&form->ImageGraph, Qt::Key_Right);
    QTest::mouseClick(&form->ImageGraph, Qt::LeftButton, {}, QPoint(50, 50));
    form->hide();
    form->show();
    EXPECT_FALSE(Sound().Playing());
    EXPECT_TRUE(sound.streams.empty());
    // The keys, the click, the calculation and the hiding above would each stop a sound; with none
    // playing they must not reach the sink with a stop either.
    EXPECT_EQ(sound.streamStops, 0);
}

TEST_F(CurveSoundTest, AListenerHearsTheStartAndTheStop)
{
    const struct {
        std::uint8_t language;
        const char *started, *stopped;
    } table[] = {
        {0,
         "Playing the curve as sound. Pitch follows the elongation (220 Hz to 2 kHz), loudness its amplitude; silent "
         "where the mass rests",
         "Stopped"},
        {1,
         "Kurve wird als Ton abgespielt. Die Tonh\xc3\xb6he folgt der Auslenkung (220 Hz bis 2 kHz), die Lautst\xc3\xa4rke "
         "ihrer Amplitude; still, wo die Masse ruht",
         "Angehalten"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.started);
        Language = row.language;
        CreateAtDesignSize();
        auto* announcer = form->findChild<Announcer*>();
        ASSERT_NE(announcer, nullptr);
        // Attached once the window stands, so the first message recorded is the one for the start
        // of the sound.
        QSignalSpy told(announcer, &Announcer::Told);
        Sound().Entry().trigger();
        ASSERT_EQ(told.size(), 1);
        EXPECT_EQ(told[0][0].toString().toStdString(), row.started);
        // Stops by a key instead of the entry, so the "stopped" message is shown to follow the
        // stop itself and not the menu.
        QTest::keyClick(&form->ImageGraph, Qt::Key_Escape);
        ASSERT_EQ(told.size(), 2);
        EXPECT_EQ(told[1][0].toString().toStdString(), row.stopped);
        form.reset();
    }
}

} // namespace
} // namespace pendrava::testing
