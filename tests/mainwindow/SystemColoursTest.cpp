// The window in the desktop's colour schemes: every text of the column reads on what lies behind it,
// and a pressed law button stands plainly apart from the raised ones, in a light, a dark and a
// high-contrast scheme, measured on grabs of the real controls. A scheme is chosen when a program
// starts, so each is measured in a child process of its own.
#include "FormMainFixture.h"

#include "mainwindow/Controls.h"
#include "mainwindow/FormMain.h"
#include "mainwindow/SystemColours.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace pendrava {
namespace {

class SystemColoursTest : public testing::FormMainFixture {};

// ---- the colour rules, as a table ------------------------------------------------------------------

TEST(SystemColours, ContrastRatioIsTheLuminanceRatioOfTheTwoColours)
{
    EXPECT_NEAR(ContrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(Qt::white, Qt::black), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(QColor(119, 119, 119), Qt::white), 4.48, 0.01);
    EXPECT_NEAR(ContrastRatio(QColor(212, 208, 200), QColor(212, 208, 200)), 1.0, 1e-9);
}

TEST(SystemColours, TheTextTakesAColourThatReadsOnTheFace)
{
    const struct {
        const char* name;
        QColor button, windowText, buttonText;
        QColor expectedText;
    } rows[] = {
        // The scheme's window text wherever it reads on the face.
        {"light", QColor(239, 239, 239), Qt::black, Qt::black, Qt::black},
        {"dark", QColor(53, 53, 53), QColor(238, 238, 236), QColor(238, 238, 236), QColor(238, 238, 236)},
        // A window text meant for another background: the button text that goes with the face.
        {"mixed", QColor(40, 40, 40), QColor(30, 30, 30), QColor(250, 250, 250), QColor(250, 250, 250)},
        // Neither reads: white or black, whichever reads better.
        {"neither", QColor(60, 60, 60), QColor(70, 70, 70), QColor(50, 50, 50), Qt::white},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QPalette palette;
        palette.setColor(QPalette::Button, row.button);
        palette.setColor(QPalette::WindowText, row.windowText);
        palette.setColor(QPalette::ButtonText, row.buttonText);
        EXPECT_EQ(ButtonFace(palette), row.button);
        EXPECT_EQ(TextOnFace(palette), row.expectedText);
        // The pressed face lies between the face and the text, a quarter of the way.
        const QColor pressed = PressedFace(palette);
        EXPECT_NEAR(pressed.red(), row.button.red() + (row.expectedText.red() - row.button.red()) / 4.0, 1.0);
        EXPECT_GE(ContrastRatio(row.expectedText, pressed), 4.5);
    }
}

TEST_F(SystemColoursTest, TheWindowFollowsTheDesktopWhenItSwitchesItsScheme)
{
    CreateAtDesignSize();
    const QPalette before = QApplication::palette();
    QPalette dark(QColor(53, 53, 53), QColor(42, 42, 42));
    dark.setColor(QPalette::WindowText, QColor(238, 238, 236));
    dark.setColor(QPalette::ButtonText, QColor(238, 238, 236));
    QApplication::setPalette(dark);
    QCoreApplication::processEvents();
    const QImage image = form->grab().toImage();
    // The face at the window's bottom right, below the column, and the ink of the mass label.
    EXPECT_EQ(image.pixelColor(form->width() - 10, form->height() - 10), QColor(53, 53, 53));
    EXPECT_EQ(form->Label_Mass.palette().color(QPalette::WindowText), QColor(238, 238, 236));
    // And back again.
    QApplication::setPalette(before);
    QCoreApplication::processEvents();
    const QImage back = form->grab().toImage();
    EXPECT_EQ(back.pixelColor(form->width() - 10, form->height() - 10), ButtonFace(before));
    EXPECT_EQ(form->Label_Mass.palette().color(QPalette::WindowText), TextOnFace(before));
}

// clang-format off
TEST_F(SystemColoursTest, TheRestoreArrowShowsOnADarkFaceAndStaysAsDrawnOnALightOne)
{
    CreateAtDesignSize();
    const QImage drawn = RestoreDefaultsPicture().toImage().convertToFormat(QImage::Format_ARGB32);
    const auto arrow = [this] {
        return form->SpeedButtonRestoreDefaults.icon().pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32);
    };
    // The light scheme keeps the picture pixel for pixel.
    EXPECT_EQ(arrow(), drawn);
    // clang-format on

    const QPalette before = QApplication::palette();
    QPalette dark(QColor(53, 53, 53), QColor(55, 55, 55));
    dark.setColor(QPalette::WindowText, QColor(238, 238, 236));
    dark.setColor(QPalette::ButtonText, QColor(238, 238, 236));
    QApplication::setPalette(dark);
    QCoreApplication::processEvents();
    const QImage onDark = arrow();
    QApplication::setPalette(before);

    // On the dark face every drawn pixel stands out (the fixed blue gave 1.2:1), with the same shape.
    ASSERT_EQ(onDark.size(), drawn.size());
    int inked = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            const QRgb pixel = onDark.pixel(x, y);
            EXPECT_EQ(qAlpha(pixel), qAlpha(drawn.pixel(x, y))) << x << "," << y;
            if (qAlpha(pixel) == 0)
                continue;
            ++inked;
            EXPECT_GE(ContrastRatio(QColor(qRed(pixel), qGreen(pixel), qBlue(pixel)), QColor(55, 55, 55)), 3.0)
                << x << "," << y;
        }
    EXPECT_GT(inked, 20);
}

TEST(SystemColours, APictureThatStandsOutIsLeftAsItIsAndOneThatDoesNotTakesTheText)
{
    QImage image(2, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(0, 0, 160, 255));   // deep blue
    image.setPixel(1, 0, qRgba(255, 255, 0, 128)); // half-transparent yellow
    const QPixmap picture = QPixmap::fromImage(image);
    QPalette light(QColor(239, 239, 239), QColor(239, 239, 239));
    light.setColor(QPalette::WindowText, Qt::black);
    EXPECT_EQ(PictureOnFace(picture, light).toImage().convertToFormat(QImage::Format_ARGB32).pixel(0, 0),
              qRgba(0, 0, 160, 255));
    QPalette dark(QColor(55, 55, 55), QColor(55, 55, 55));
    dark.setColor(QPalette::WindowText, QColor(238, 238, 236));
    const QImage onDark = PictureOnFace(picture, dark).toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(onDark.pixel(0, 0), qRgba(238, 238, 236, 255));
    EXPECT_EQ(onDark.pixel(1, 0), qRgba(255, 255, 0, 128)); // yellow stands out on the dark face already
}

// ---- measured on the real controls -----------------------------------------------------------------

// The commonest colour of an area: the background the text stands on.
QRgb Background(const QImage& image, const QRect& area)
{
    std::map<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y) | 0xFF000000u];
    QRgb commonest = 0;
    int most = -1;
    for (const auto& [colour, count] : counts)
        if (count > most) {
            most = count;
            commonest = colour;
        }
    return commonest;
}

// The contrast of a text against its background: the strongest ink pixel of the area against the
// commonest colour (a glyph's stems reach the full ink even where its edges are smoothed).
double TextContrast(const QImage& image, const QRect& area)
{
    const QColor background = QColor::fromRgb(Background(image, area));
    double strongest = 1.0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            strongest = std::max(strongest, ContrastRatio(QColor::fromRgb(image.pixel(x, y)), background));
    return strongest;
}

// In the child: the contrast of every label, unit, caption and field text, and the faces of a raised
// and a pressed law button, on a grab of the window as the scheme paints it.
TEST_F(SystemColoursTest, DISABLED_ReportTheColoursOfTheScheme)
{
    CreateAtDesignSize();
    form->FrictionGroup().button(0)->click(); // µ·m·g pressed, k·v and k·v² raised
    form->Edit_Mass.deselect();
    QCoreApplication::processEvents();
    const QImage image = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const auto report = [&](const char* kind, const QString& name, const QRect& area) {
        std::printf("COLOURS %s %s %.2f\n", kind, name.toUtf8().replace(' ', '_').constData(),
                    TextContrast(image, area.intersected(image.rect())));
    };
    // The window's own labels, and apart from them those of the measurements panel (which of them
    // show depends on the run), each where it lies in the window.
    for (QLabel* label : form->findChildren<QLabel*>())
        if (label->isVisible() && !label->text().trimmed().isEmpty())
            report(label->parentWidget() == form.get() ? "text" : "panel", label->text().trimmed(),
                   QRect(label->mapTo(form.get(), QPoint(0, 0)), label->size()));
    for (SpeedButton* button : form->findChildren<SpeedButton*>())
        report(button->isChecked() ? "pressed" : "raised", button->text(), button->geometry().adjusted(3, 3, -3, -3));
    for (QLineEdit* edit : form->findChildren<QLineEdit*>())
        if (edit->isVisible())
            report("field", edit->text(), edit->geometry().adjusted(3, 3, -3, -3));
    const auto face = [&](QWidget& button) {
        return qGray(Background(image, button.geometry().adjusted(3, 3, -3, -3)));
    };
    std::printf("COLOURS faces %d %d\n", face(form->SpeedButtonFrictionPower1), face(form->SpeedButtonFrictionPower0));
    std::fflush(stdout);
}

struct Scheme {
    const char* name;
    std::vector<std::pair<const char*, const char*>> variables;
    bool needsGtk = false;
};

// The child's measurements under the scheme: "text m 12.8" and so on, and "faces raised pressed".
std::string MeasureUnder(const Scheme& scheme, const QString& configHome)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_STYLE_OVERRIDE", "QT_QPA_PLATFORMTHEME", "GTK_THEME"})
        environment.remove(name);
    environment.insert("XDG_CONFIG_HOME", configHome);
    for (const auto& [name, value] : scheme.variables)
        environment.insert(name, value);
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=SystemColoursTest.DISABLED_ReportTheColoursOfTheScheme",
                 "--gtest_also_run_disabled_tests"});
    if (!child.waitForFinished(120000))
        return "child did not finish";
    std::string lines;
    for (const QByteArray& line : child.readAllStandardOutput().split('\n'))
        if (line.startsWith("COLOURS ") || line.contains(": Failure") || line.startsWith("[  FAILED"))
            lines += line.mid(line.startsWith("COLOURS ") ? 8 : 0).toStdString() + "\n";
    return lines;
}

TEST_F(SystemColoursTest, EveryTextReadsAndThePressedButtonStandsApartInLightDarkAndHighContrastSchemes)
{
    // qt6ct's own dark scheme, as its configuration names it.
    QTemporaryDir configHome;
    ASSERT_TRUE(configHome.isValid());
    ASSERT_TRUE(QDir(configHome.path()).mkpath("qt6ct"));
    QFile qt6ct(configHome.path() + "/qt6ct/qt6ct.conf");
    ASSERT_TRUE(qt6ct.open(QIODevice::WriteOnly));
    qt6ct.write("[Appearance]\ncolor_scheme_path=/usr/share/qt6ct/colors/darker.conf\ncustom_palette=true\n"
                "style=Fusion\n");
    qt6ct.close();

    const std::vector<Scheme> schemes = {
        {"light", {{"QT_STYLE_OVERRIDE", "Fusion"}}},
        {"Adwaita-Dark style", {{"QT_STYLE_OVERRIDE", "Adwaita-Dark"}}},
        {"high contrast, light on dark", {{"QT_STYLE_OVERRIDE", "Adwaita-HighContrastInverse"}}},
        {"high contrast, dark on light", {{"QT_STYLE_OVERRIDE", "Adwaita-HighContrast"}}},
        {"qt6ct darker", {{"QT_QPA_PLATFORMTHEME", "qt6ct"}}},
        {"GTK Adwaita:dark", {{"QT_QPA_PLATFORMTHEME", "gtk3"}, {"GTK_THEME", "Adwaita:dark"}}, true},
    };
    // GTK reads its theme from a display: the GTK scheme is measured where the tests have one.
    const bool display = qEnvironmentVariableIsSet("DISPLAY") && QGuiApplication::platformName() == "xcb";
    for (const Scheme& scheme : schemes) {
        if (scheme.needsGtk && !display)
            continue;
        SCOPED_TRACE(scheme.name);
        const std::string measured = MeasureUnder(scheme, configHome.path());
        std::istringstream lines(measured);
        std::string kind, name;
        int texts = 0, panelTexts = 0, fields = 0, captions = 0;
        bool faces = false;
        while (lines >> kind) {
            if (kind == "faces") {
                int raised = 0, pressed = 0;
                lines >> raised >> pressed;
                faces = true;
                // Plainly apart: 40 grey levels at least (a dark scheme had 12 to 28 between them).
                EXPECT_GE(std::abs(raised - pressed), 40) << "raised " << raised << ", pressed " << pressed;
                continue;
            }
            double contrast = 0;
            if (!(lines >> name >> contrast)) {
                ADD_FAILURE() << measured;
                break;
            }
            (kind == "text" ? texts : kind == "panel" ? panelTexts : kind == "field" ? fields : captions) += 1;
            EXPECT_GE(contrast, 4.5) << kind << " " << name;
        }
        // Every label that shows a text (17: dry friction has no unit), the 7 fields and the 7 buttons.
        EXPECT_EQ(texts, 17) << measured;
        EXPECT_GE(panelTexts, 1) << measured;
        EXPECT_EQ(fields, 7) << measured;
        EXPECT_EQ(captions, 7) << measured;
        EXPECT_TRUE(faces) << measured;
    }
}

} // namespace
} // namespace pendrava
