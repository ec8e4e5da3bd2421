// The motion played back on the graph: the menu's entries in both languages, Space on the graph and
// what stops it, the sample shown after the time elapsed at the chosen speed, the speed kept in the
// settings, the static picture exactly back after the stop, the copy without the marks, and what a
// listener hears.
#include "FormMainFixture.h"

#include "mainwindow/Announcer.h"
#include "mainwindow/KeptRuns.h"
#include "mainwindow/Playback.h"
#include "mainwindow/WindowReports.h"
#include "graph/qt/PainterCanvas.h"
#include "simulation/Integrator.h"
#include "support/ChildUnderLocale.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace pendrava::testing {
namespace {

TEST(PlaybackSample, IsTheElapsedTimeTimesTheSpeedInWholeStepsUpToTheLast)
{
    const struct {
        double elapsed, speed, dt;
        std::int32_t last, sample;
    } table[] = {
        {0.0, 1.0, 0.01, 1000, 0},
        {1.0, 1.0, 0.01, 1000, 100},
        {2.35, 1.0, 0.01, 1000, 235},
        {0.0149, 1.0, 0.01, 1000, 1},
        {1.0, 0.1, 0.01, 1000, 10},
        {1.0, 10.0, 0.01, 1000, 1000},
        {3.0, 0.5, 0.001, 10000, 1500},
        {99.0, 2.0, 0.01, 1000, 1000},
        {-1.0, 1.0, 0.01, 1000, 0},
        {1e300, 10.0, 1e-300, 200000, 200000}, // no overflow on the way to the last sample
        {1.0, 1.0, 0.01, 0, 0},                // nothing computed
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.elapsed);
        EXPECT_EQ(PlaybackSample(row.elapsed, row.speed, row.dt, row.last), row.sample);
    }
}

TEST(SpeedText, NamesTheSpeedWithTheDecimalSeparator)
{
    EXPECT_EQ(SpeedText(0.1, '.'), "0.1x");
    EXPECT_EQ(SpeedText(0.5, ','), "0,5x");
    EXPECT_EQ(SpeedText(10.0, ','), "10x");
}

class PlaybackTest : public FormMainFixture {
protected:
    void TearDown() override
    {
        FormMainFixture::TearDown();
        PlaybackSpeedSetting = 1.0;
    }

    MotionPlayback& Playback() { return GraphFeature<MotionPlayback>(); }

    // A clock the test moves, and marks that show which sample they were drawn for: a red square that
    // moves one pixel right per sample, so that every frame differs from the one before.
    void FakeClockAndMarks()
    {
        MotionPlayback& playback = Playback();
        playback.clock = [this] { return now; };
        playback.drawMarks = [this](Canvas& canvas, std::int32_t sample) {
            drawnSamples.push_back(sample);
            canvas.SetBrushColor({255, 0, 0});
            const std::int32_t left = 100 + sample % 300;
            canvas.FillRect({left, 100, left + 12, 112});
        };
    }

    // What the widget paints of the graph now.
    QImage Screen() { return form->ImageGraph.grab(form->ImageGraph.BitmapArea()).toImage(); }
    // What the window shows of the graph once the updates asked for are painted: the pixels that the
    // window system has, so that marks left behind by a missing update would show.
    QImage Shown()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        const QPoint corner = form->ImageGraph.mapTo(form.get(), QPoint(0, 0));
        const QSize size = form->ImageGraph.BitmapArea().size();
        return form->screen()
            ->grabWindow(form->winId(), corner.x(), corner.y(), size.width(), size.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    double now = 1000.0;
    std::vector<std::int32_t> drawnSamples;
};

TEST_F(PlaybackTest, TheEntriesEndTheMenuInBothLanguages)
{
    const struct {
        std::uint8_t language;
        char separator;
        const char *play, *stop, *speed;
        std::vector<const char*> speeds;
    } table[] = {
        {0,
         '.',
         "Play                Space",
         "Stop                Space",
         "Playback speed",
         {"0.1x", "0.2x", "0.5x", "1x", "2x", "5x", "10x"}},
        {1,
         ',',
         "Abspielen             Leertaste",
         "Anhalten              Leertaste",
         "Abspielgeschwindigkeit",
         {"0,1x", "0,2x", "0,5x", "1x", "2x", "5x", "10x"}},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(int(row.language));
        Language = row.language;
        DecimalSeparator = row.separator;
        CreateAtDesignSize();
        const QList<QAction*> actions = form->PopupMenu.actions();
        ASSERT_EQ(actions.size(),
                  15); // the curve as sound, the read-out's jumps, the whole curve and the views' section follow
        MotionPlayback& playback = Playback();
        EXPECT_EQ(actions[5], &playback.PlayEntry());
        EXPECT_EQ(actions[6]->menu(), &playback.SpeedMenu());
        // The caption ends its key's name where copy and help end theirs.
        EXPECT_EQ(actions[5]->text().toStdString(), row.play);
        EXPECT_EQ(actions[5]->text().size(), form->PopupMenuHelp.text().size());
        EXPECT_EQ(playback.SpeedMenu().title().toStdString(), row.speed);
        const QList<QAction*> speeds = playback.SpeedMenu().actions();
        ASSERT_EQ(speeds.size(), 7);
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(speeds[i]->text().toStdString(), row.speeds[i]);
            EXPECT_TRUE(speeds[i]->isCheckable());
            EXPECT_EQ(speeds[i]->isChecked(), i == 3); // 1x unless chosen
        }
        // While it plays, the entry stops it.
        playback.PlayEntry().trigger();
        EXPECT_TRUE(playback.Playing());
        EXPECT_EQ(actions[5]->text().toStdString(), row.stop);
        playback.PlayEntry().trigger();
        EXPECT_FALSE(playback.Playing());
        EXPECT_EQ(actions[5]->text().toStdString(), row.play);
        form.reset();
    }
}

TEST_F(PlaybackTest, SpaceOnTheGraphPlaysAndAnyKeyOrPressOnItStops)
{
    CreateAtDesignSize();
    MotionPlayback& playback = Playback();
    const struct {
        const char* name;
        std::function<void(QWidget&)> press;
    } stoppers[] = {
        {"Space", [](QWidget& graph) { QTest::keyClick(&graph, Qt::Key_Space); }},
        {"Left", [](QWidget& graph) { QTest::keyClick(&graph, Qt::Key_Left); }},
        {"a", [](QWidget& graph) { QTest::keyClick(&graph, Qt::Key_A); }},
        {"Shift+Space", [](QWidget& graph) { QTest::keyClick(&graph, Qt::Key_Space, Qt::ShiftModifier); }},
        {"click", [](QWidget& graph) { QTest::mouseClick(&graph, Qt::LeftButton, {}, QPoint(50, 50)); }},
        {"double click", [](QWidget& graph) { QTest::mouseDClick(&graph, Qt::LeftButton, {}, QPoint(50, 50)); }},
    };
    for (const auto& stopper : stoppers) {
        SCOPED_TRACE(stopper.name);
        form->ImageGraph.setFocus();
        ASSERT_TRUE(form->ImageGraph.hasFocus());
        QTest::keyClick(&form->ImageGraph, Qt::Key_Space);
        EXPECT_TRUE(playback.Playing());
        stopper.press(form->ImageGraph);
        EXPECT_FALSE(playback.Playing());
    }
    EXPECT_TRUE(sound.beeps.empty());

    // A modifier alone goes on playing: Shift+F10 opens the menu, whose entry stops it.
    QTest::keyClick(&form->ImageGraph, Qt::Key_Space);
    ASSERT_TRUE(playback.Playing());
    QTest::keyPress(&form->ImageGraph, Qt::Key_Shift);
    QTest::keyPress(&form->ImageGraph, Qt::Key_Control);
    EXPECT_TRUE(playback.Playing());
    QTest::keyRelease(&form->ImageGraph, Qt::Key_Control);
    QTest::keyRelease(&form->ImageGraph, Qt::Key_Shift);
    QTest::keyClick(&form->ImageGraph, Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_TRUE(QTest::qWaitFor([this] { return form->PopupMenu.isVisible(); }, 5000));
    EXPECT_TRUE(playback.Playing());
    EXPECT_TRUE(playback.PlayEntry().text().startsWith("Stop "));
    playback.PlayEntry().trigger();
    EXPECT_FALSE(playback.Playing());
    form->PopupMenu.close();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !form->PopupMenu.isVisible(); }, 5000));
}

TEST_F(PlaybackTest, SpaceInAFieldBeepsAsBeforeAndPlaysNothing)
{
    CreateAtDesignSize();
    form->Edit_Mass.setFocus();
    const QString before = form->Edit_Mass.text();
    QTest::keyClick(&form->Edit_Mass, Qt::Key_Space);
    EXPECT_EQ(sound.beeps.size(), 1u);
    EXPECT_EQ(form->Edit_Mass.text(), before);
    EXPECT_FALSE(Playback().Playing());
}

TEST_F(PlaybackTest, ACalculationADrawingAViewChangeOrTheHiddenWindowStopsIt)
{
    CreateAtDesignSize();
    const struct {
        const char* name;
        std::function<void(TFormMain&)> act;
    } stoppers[] = {
        {"calculation",
         [](TFormMain& window) {
             window.Edit_Mass.setText("2.00");
             QTest::keyClick(&window.Edit_Mass, Qt::Key_Return);
         }},
        {"law button", [](TFormMain& window) { window.SpeedButtonElongationPower2.click(); }},
        {"kept curve drawn",
         [](TFormMain& window) { window.PopupMenu.findChild<KeptCurveEntries*>()->KeepCurve().trigger(); }},
        {"view changed", [](TFormMain& window) { emit window.Reports().ViewChanged(); }},
        {"window hidden", [](TFormMain& window) { window.hide(); }},
    };
    for (const auto& stopper : stoppers) {
        SCOPED_TRACE(stopper.name);
        form->show();
        Playback().Play();
        ASSERT_TRUE(Playback().Playing());
        stopper.act(*form);
        EXPECT_FALSE(Playback().Playing());
    }
}

TEST_F(PlaybackTest, TheMarksFollowTheElapsedTimeTimesTheSpeedAndStopAtTheLastSample)
{
    CreateAtDesignSize();
    FakeClockAndMarks();
    MotionPlayback& playback = Playback();
    ASSERT_EQ(OscillatorParameters.dt, 0.01);
    ASSERT_EQ(LastComputedSample(), 1000);
    for (const double speed : {0.1, 1.0, 5.0}) {
        SCOPED_TRACE(speed);
        playback.ChooseSpeed(speed);
        drawnSamples.clear();
        playback.Play();
        EXPECT_EQ(playback.ShownSample(), 0);
        now += 1.5;
        playback.Frame();
        const auto expected = static_cast<std::int32_t>(150 * speed);
        EXPECT_EQ(playback.ShownSample(), expected);
        EXPECT_EQ(drawnSamples, (std::vector<std::int32_t>{0, expected}));
        // No time passed: nothing drawn anew.
        playback.Frame();
        EXPECT_EQ(drawnSamples.size(), 2u);
        playback.Stop();
    }

    // A speed chosen while it plays goes on from where it stands.
    playback.ChooseSpeed(1.0);
    playback.Play();
    now += 2.0;
    playback.Frame();
    EXPECT_EQ(playback.ShownSample(), 200);
    playback.ChooseSpeed(2.0);
    now += 1.0;
    playback.Frame();
    EXPECT_EQ(playback.ShownSample(), 400);

    // The run's end is shown for a frame; then it stops by itself.
    now += 100.0;
    playback.Frame();
    EXPECT_EQ(playback.ShownSample(), 1000);
    EXPECT_TRUE(playback.Playing());
    playback.Frame();
    EXPECT_FALSE(playback.Playing());

    // The frame timer moves it without being asked.
    drawnSamples.clear();
    playback.Play();
    now += 0.5;
    EXPECT_TRUE(QTest::qWaitFor([&] { return playback.ShownSample() == 100; }, 2000));
    playback.Stop();
}

TEST_F(PlaybackTest, TheScreenShowsTheMarksOverTheBitmapAndExactlyTheStaticPictureAfterTheStop)
{
    CreateAtDesignSize();
    FakeClockAndMarks();
    MotionPlayback& playback = Playback();
    const QImage bitmap = form->ImageGraph.Bitmap.copy();
    ASSERT_EQ(Screen(), StaticPicture());

    playback.Play();
    now += 0.2;
    playback.Frame();
    ASSERT_EQ(playback.ShownSample(), 20);
    const QImage playing = Screen();
    EXPECT_EQ(Shown(), playing);
    // The marks are on the screen where the fake drew them for sample 20, and nowhere else.
    EXPECT_EQ(playing.pixel(125, 105), qRgb(255, 0, 0));
    EXPECT_NE(StaticPicture().pixel(125, 105), qRgb(255, 0, 0));
    QImage outside = playing.copy();
    const QImage picture = StaticPicture();
    for (int y = 100; y < 112; ++y)
        for (int x = 120; x < 132; ++x)
            outside.setPixel(x, y, picture.pixel(x, y));
    EXPECT_EQ(outside, picture);
    // The next frame clears the last one's marks.
    now += 0.1;
    playback.Frame();
    const QImage next = Screen();
    EXPECT_EQ(next.pixel(120, 105), picture.pixel(120, 105));
    EXPECT_EQ(next.pixel(135, 105), qRgb(255, 0, 0));
    // The bitmap never held them.
    EXPECT_EQ(form->ImageGraph.Bitmap, bitmap);

    EXPECT_EQ(Shown(), next);

    playback.Stop();
    EXPECT_EQ(Screen(), StaticPicture());
    EXPECT_EQ(Shown(), StaticPicture());
    EXPECT_EQ(form->ImageGraph.Bitmap, bitmap);
}

// In the child, at a device pixel ratio of 2: the graph paints, while playing, the bitmap with the
// marks drawn onto it at its ratio, in the device's pixels, and after the stop the bitmap alone.
TEST_F(PlaybackTest, DISABLED_ReportThePixelsAtTheScaleFactor)
{
    CreateAtDesignSize();
    FakeClockAndMarks();
    const QImage& bitmap = form->ImageGraph.Bitmap;
    ASSERT_EQ(bitmap.devicePixelRatio(), 2.0);
    QImage expected = bitmap.convertToFormat(QImage::Format_RGB32);
    {
        PainterCanvas canvas(expected);
        Playback().drawMarks(canvas, 20);
    }
    ASSERT_NE(expected, bitmap.convertToFormat(QImage::Format_RGB32));
    // What the widget paints, at the screen's ratio.
    const auto shown = [this] {
        const QPixmap painted = form->ImageGraph.grab(form->ImageGraph.BitmapArea());
        EXPECT_EQ(painted.devicePixelRatio(), 2.0);
        return painted.toImage().convertToFormat(QImage::Format_RGB32);
    };
    Playback().Play();
    now += 0.2;
    Playback().Frame();
    ASSERT_EQ(Playback().ShownSample(), 20);
    EXPECT_EQ(shown(), expected);
    Playback().Stop();
    EXPECT_EQ(shown(), bitmap.convertToFormat(QImage::Format_RGB32));
    std::printf("PLAYBACK checked\n");
    std::fflush(stdout);
}

TEST_F(PlaybackTest, AtARatioOfTwoTheMarksHaveTheDevicesPixelsAndTheStopLeavesTheBitmap)
{
    const std::string report = RunChildWithVariable("QT_SCALE_FACTOR", "2",
                                                    "PlaybackTest.DISABLED_ReportThePixelsAtTheScaleFactor",
                                                    {"PLAYBACK "});
    EXPECT_EQ(report, "PLAYBACK checked\n");
}

TEST_F(PlaybackTest, TheViewsMarksAppearOnTheScreenAsIfDrawnOntoTheBitmapAndGoAtTheStop)
{
    CreateAtDesignSize();
    MotionPlayback& playback = Playback();
    playback.clock = [this] { return now; };
    for (const GraphView view : {GraphView::Elongation, GraphView::Velocity, GraphView::Phase, GraphView::Energy}) {
        SCOPED_TRACE(static_cast<int>(view));
        form->Reports().graphShown = [view] { return GraphShown{view, {}}; };
        form->DrawOnScreen();
        const QImage still = StaticPicture();
        ASSERT_EQ(Shown(), still);
        playback.Play();
        now += 1.5;
        playback.Frame();
        ASSERT_EQ(playback.ShownSample(), 150);
        QImage expected = still.copy();
        {
            PainterCanvas canvas(expected);
            DrawPlaybackMarks(canvas, 1.0, form->Reports().Shown(), 150, form->Reports().KeptRuns());
        }
        EXPECT_NE(expected, still); // the marks draw something
        EXPECT_EQ(Screen(), expected);
        EXPECT_EQ(Shown(), expected);
        playback.Stop();
        EXPECT_EQ(Shown(), still);
    }
}

TEST_F(PlaybackTest, TheCopyWhilePlayingHoldsTheStaticPicture)
{
    CreateAtDesignSize();
    FakeClockAndMarks();
    QClipboard* clipboard = QGuiApplication::clipboard();
    const auto copied = [&] {
        form->PopupMenuCopy.trigger();
        const QMimeData* data = clipboard->mimeData();
        EXPECT_NE(data, nullptr);
        return data ? std::pair{data->data("image/svg+xml"), data->data("image/png")}
                    : std::pair<QByteArray, QByteArray>{};
    };
    const auto still = copied();
    ASSERT_FALSE(still.first.isEmpty());
    ASSERT_FALSE(still.second.isEmpty());
    Playback().Play();
    now += 0.2;
    Playback().Frame();
    ASSERT_NE(Screen(), StaticPicture());
    const auto whilePlaying = copied();
    EXPECT_TRUE(Playback().Playing());
    EXPECT_EQ(whilePlaying.first, still.first);
    EXPECT_EQ(whilePlaying.second, still.second);
}

TEST_F(PlaybackTest, TheChosenSpeedIsKeptInTheSettings)
{
    CreateAtDesignSize();
    form->close();
    // Never chosen: the file has no word of it.
    EXPECT_FALSE(ReadSettingsFile().contains("PlaybackSpeed"));

    Create();
    Playback().SpeedEntry(5).trigger(); // 5x
    EXPECT_EQ(Playback().Speed(), 5.0);
    EXPECT_EQ(PlaybackSpeedSetting, 5.0);
    form->close();
    EXPECT_TRUE(ReadSettingsFile().contains("[View]\r\nPlaybackSpeed=5\r\n")) << ReadSettingsFile().toStdString();

    PlaybackSpeedSetting = 1.0;
    Create();
    EXPECT_EQ(Playback().Speed(), 5.0);
    for (std::size_t i = 0; i < PlaybackSpeeds.size(); ++i)
        EXPECT_EQ(Playback().SpeedEntry(i).isChecked(), i == 5);

    // A speed the menu does not offer, written by hand, plays as written, with no entry checked.
    form.reset();
    WriteSettingsFile("[View]\r\nPlaybackSpeed=3\r\n");
    Create();
    EXPECT_EQ(Playback().Speed(), 3.0);
    for (std::size_t i = 0; i < PlaybackSpeeds.size(); ++i)
        EXPECT_FALSE(Playback().SpeedEntry(i).isChecked());
}

TEST_F(PlaybackTest, AListenerHearsTheStartWithItsSpeedAndTheStopWithItsTime)
{
    const struct {
        std::uint8_t language;
        char separator;
        double speed;
        const char *started, *stopped;
    } table[] = {
        {0, '.', 1.0, "Playing at 1x", "Stopped at t = 2.35 s"},
        {0, '.', 0.5, "Playing at 0.5x", "Stopped at t = 1.17 s"},
        {1, ',', 0.2, "Wiedergabe mit 0,2x", "Angehalten bei t = 0,47 s"},
        {1, ',', 10.0, "Wiedergabe mit 10x", "Angehalten bei t = 10,00 s"}, // the run's end
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.started);
        Language = row.language;
        DecimalSeparator = row.separator;
        CreateAtDesignSize();
        FakeClockAndMarks();
        auto* announcer = form->findChild<Announcer*>();
        ASSERT_NE(announcer, nullptr);
        QSignalSpy told(announcer, &Announcer::Told);
        Playback().ChooseSpeed(row.speed);
        Playback().Play();
        ASSERT_EQ(told.size(), 1);
        EXPECT_EQ(told[0][0].toString().toStdString(), row.started);
        now += 2.35;
        Playback().Frame();
        if (Playback().ShownSample() == LastComputedSample())
            Playback().Frame(); // stops by itself
        else
            QTest::keyClick(&form->ImageGraph, Qt::Key_Escape);
        EXPECT_FALSE(Playback().Playing());
        ASSERT_EQ(told.size(), 2);
        EXPECT_EQ(told[1][0].toString().toStdString(), row.stopped);
        form.reset();
    }
}

} // namespace
} // namespace pendrava::testing
