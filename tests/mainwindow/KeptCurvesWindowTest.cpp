// Kept curves in the window: the context menu's two entries, the curves they keep under the next
// calculations, the copy that shows them, and a restart that begins with the current run alone.
#include "FormMainFixture.h"
#include "graph/Renderer.h"
#include "graph/qt/PainterCanvas.h"
#include "mainwindow/KeptRuns.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTimer>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace pendrava::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class KeptCurvesWindow : public FormMainFixture {
protected:
    KeptCurveEntries& Entries()
    {
        auto* entries = form->PopupMenu.findChild<KeptCurveEntries*>();
        EXPECT_NE(entries, nullptr);
        return *entries;
    }

    // Types a value into a field and presses Enter, which recalculates at once.
    void Calculate(ParameterEdit& edit, const QString& text)
    {
        edit.setText(text);
        QTest::keyClick(&edit, Qt::Key_Return);
    }

    // The screen's bitmap as the renderer draws the current run with these kept ones.
    QImage Drawn(std::span<const ComparedRun> kept) const
    {
        QImage image(form->ImageGraph.Bitmap.size(), form->ImageGraph.Bitmap.format());
        image.fill(Qt::white);
        {
            PainterCanvas canvas(image);
            DrawGraph(canvas, 1.0, kept);
        }
        return image;
    }

    static int PixelsOf(const QImage& image, QRgb colour)
    {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixel(x, y) == colour;
        return count;
    }

    static inline const QRgb Blue = qRgb(0, 114, 178);
};

TEST_F(KeptCurvesWindow, TheEntriesFollowTheMenusOthersInBothLanguages)
{
    for (std::uint8_t language : {0, 1}) {
        SCOPED_TRACE(int(language));
        Language = language;
        CreateAtDesignSize();
        const QList<QAction*> actions = form->PopupMenu.actions();
        // Copy, Help, Measurements, then the two entries for kept curves; the playback's two, the
        // curve as sound, the read-out's jumps, the whole curve and the views' section follow.
        ASSERT_EQ(actions.size(), 15);
        EXPECT_EQ(actions[0], &form->PopupMenuCopy);
        EXPECT_EQ(actions[1], &form->PopupMenuHelp);
        EXPECT_EQ(actions[3], &Entries().KeepCurve());
        EXPECT_EQ(actions[4], &Entries().ClearKeptCurves());
        EXPECT_EQ(actions[3]->text(), language ? "Kurve behalten" : "Keep curve");
        EXPECT_EQ(actions[4]->text(), language ? "Behaltene Kurven entfernen" : "Clear kept curves");
        // Nothing is kept: keeping would do something, clearing would not.
        EXPECT_TRUE(actions[3]->isEnabled());
        EXPECT_FALSE(actions[4]->isEnabled());
        form.reset();
    }
}

TEST_F(KeptCurvesWindow, TheNextCalculationsDrawOverTheKeptCurve)
{
    CreateAtDesignSize();
    const QImage alone = form->ImageGraph.Bitmap.copy();
    Entries().KeepCurve().trigger();
    ASSERT_EQ(Entries().Kept().Runs().size(), 1u);
    // The current run is kept now: keeping it again would do nothing.
    EXPECT_FALSE(Entries().KeepCurve().isEnabled());
    EXPECT_TRUE(Entries().ClearKeptCurves().isEnabled());

    Calculate(form->Edit_FrictionConstant, "3.00");
    EXPECT_EQ(OscillatorParameters.k, 3.0);
    EXPECT_TRUE(Entries().KeepCurve().isEnabled());
    const QImage& screen = form->ImageGraph.Bitmap;
    EXPECT_EQ(screen, Drawn(Entries().Kept().Runs()));
    EXPECT_GT(PixelsOf(screen, Blue), 300);
    EXPECT_NE(screen, Drawn({}));
    EXPECT_EQ(PixelsOf(alone, Blue), 0);
    EXPECT_TRUE(sound.beeps.empty());
    EXPECT_TRUE(boxes.calls.empty());
}

TEST_F(KeptCurvesWindow, KeepsFiveAtMostDroppingTheOldestAndClears)
{
    CreateAtDesignSize();
    for (const char* mass : {"1.00", "2.00", "3.00", "4.00", "5.00", "6.00"}) {
        Calculate(form->Edit_Mass, mass);
        Entries().KeepCurve().trigger();
    }
    const std::span<const ComparedRun> kept = Entries().Kept().Runs();
    ASSERT_EQ(kept.size(), MaxKeptRuns);
    std::vector<double> masses;
    std::vector<std::int32_t> styles;
    for (const ComparedRun& run : kept) {
        masses.push_back(run.parameters.m);
        styles.push_back(run.style);
    }
    EXPECT_THAT(masses, ElementsAre(2, 3, 4, 5, 6));
    // The newest took the style the oldest left free, so each curve keeps its look.
    EXPECT_THAT(styles, ElementsAre(1, 2, 3, 4, 0));

    Entries().ClearKeptCurves().trigger();
    EXPECT_TRUE(Entries().Kept().Empty());
    EXPECT_FALSE(Entries().ClearKeptCurves().isEnabled());
    EXPECT_EQ(form->ImageGraph.Bitmap, Drawn({}));
}

// The keyboard reaches the entries as it reaches the menu's others: the menu key on a control without
// a menu of its own (the window system turns it into a context-menu event from the keyboard) opens the
// window's menu, and the arrow keys walk to them.
TEST_F(KeptCurvesWindow, TheKeyboardReachesTheEntries)
{
    CreateAtDesignSize();
    SpeedButton& button = form->SpeedButtonFrictionPower1;
    button.setFocus();
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(4, 4), button.mapToGlobal(QPoint(4, 4)));
    QCoreApplication::sendEvent(&button, &menuKey);
    ASSERT_TRUE(QTest::qWaitFor([this] { return form->PopupMenu.isVisible(); }, 5000));
    for (int i = 0; i < 6 && form->PopupMenu.activeAction() != &Entries().KeepCurve(); ++i)
        QTest::keyClick(&form->PopupMenu, Qt::Key_Down);
    ASSERT_EQ(form->PopupMenu.activeAction(), &Entries().KeepCurve());
    QTest::keyClick(&form->PopupMenu, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !form->PopupMenu.isVisible(); }, 5000));
    EXPECT_EQ(Entries().Kept().Runs().size(), 1u);
}

// Shift+F10 does what the menu key does: the window's menu from a law button, the field's own menu in
// a field.
TEST_F(KeptCurvesWindow, ShiftF10OpensTheMenuOfTheFocusedControl)
{
    CreateAtDesignSize();
    form->SpeedButtonFrictionPower1.setFocus();
    QTest::keyClick(&form->SpeedButtonFrictionPower1, Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_TRUE(QTest::qWaitFor([this] { return form->PopupMenu.isVisible(); }, 5000));
    form->PopupMenu.close();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !form->PopupMenu.isVisible(); }, 5000));

    // The field's menu runs its own event loop until it closes: it is read and closed from there.
    form->Edit_Mass.setFocus();
    const QMenu* fieldMenu = nullptr;
    bool windowMenuShown = true;
    QTimer::singleShot(0, [&] {
        (void)QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 5000);
        fieldMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        windowMenuShown = form->PopupMenu.isVisible();
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    });
    QTest::keyClick(&form->Edit_Mass, Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fieldMenu != nullptr; }, 5000));
    EXPECT_NE(fieldMenu, &form->PopupMenu);
    EXPECT_FALSE(windowMenuShown);
}

TEST_F(KeptCurvesWindow, TheCopyShowsTheKeptCurvesAndTheLegend)
{
    CreateAtDesignSize();
    Entries().KeepCurve().trigger();
    Calculate(form->Edit_FrictionConstant, "3.00");
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText("older content");
    QTest::keyClick(&form->Edit_Mass, Qt::Key_Insert, Qt::ControlModifier);
    const QMimeData* data = clipboard->mimeData();
    ASSERT_NE(data, nullptr);
    const std::string svg = data->data("image/svg+xml").toStdString();
    EXPECT_THAT(svg, HasSubstr("stroke=\"#0072b2\""));
    EXPECT_THAT(svg, HasSubstr(">k = 1.00 N\xC2\xB7s/m</text>"));
    EXPECT_THAT(svg, HasSubstr(">k = 3.00 N\xC2\xB7s/m</text>"));
    // As large as the graph on the screen: 630 x 620 pixels at 96 dpi.
    EXPECT_THAT(svg, HasSubstr("<svg width=\"472.5pt\" height=\"465pt\""));
    const QImage bitmap = qvariant_cast<QImage>(data->imageData());
    EXPECT_EQ(bitmap.convertToFormat(form->ImageGraph.Bitmap.format()), form->ImageGraph.Bitmap);
    EXPECT_GT(PixelsOf(bitmap.convertToFormat(QImage::Format_RGB32), Blue), 300);
}

TEST_F(KeptCurvesWindow, AreNotStoredAndARestartShowsTheCurrentRunAlone)
{
    CreateAtDesignSize();
    const QImage alone = form->ImageGraph.Bitmap.copy();
    form->close();
    const QByteArray withoutKept = ReadSettingsFile();

    CreateAtDesignSize();
    Entries().KeepCurve().trigger();
    Calculate(form->Edit_FrictionConstant, "1.00"); // the same run again, drawn over its kept curve
    Entries().KeepCurve().trigger();
    ASSERT_FALSE(Entries().Kept().Empty());
    form->close();
    EXPECT_EQ(ReadSettingsFile(), withoutKept);

    CreateAtDesignSize();
    EXPECT_TRUE(Entries().Kept().Empty());
    EXPECT_FALSE(Entries().ClearKeptCurves().isEnabled());
    EXPECT_EQ(form->ImageGraph.Bitmap, alone);
}

} // namespace
} // namespace pendrava::testing
