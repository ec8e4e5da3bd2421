// How the window looks: texts inside their controls, the pressed law buttons, the graph at the
// screen's device pixel ratio, and what a paint of the graph costs.
#include "app/Settings.h"
#include "graph/PlotGeometry.h"
#include "mainwindow/FormMain.h"
#include "mainwindow/LanguageTexts.h"
#include "platform/Locale.h"
#include "platform/RecordingMessageBox.h"
#include "platform/RecordingSound.h"
#include "simulation/Oscillator.h"
#include "support/SimulationState.h"

#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace pendrava {
namespace {

class WindowLookTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing::ResetSimulationState();
        DecimalSeparator = '.';
        Language = 0;
        ASSERT_TRUE(folder.isValid());
        qputenv("APPDATA", folder.path().toUtf8());
        previousWorkArea = SetWorkAreaSource([] { return QSize(1920, 1080); });
    }

    void TearDown() override
    {
        form.reset();
        SetWorkAreaSource(previousWorkArea);
        qunsetenv("APPDATA");
        Language = 0;
    }

    // The window at the design size: client area 812 x 626.
    void CreateAtDesignSize()
    {
        QWidget probe;
        probe.resize(300, 200);
        probe.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&probe));
        const QSize outer = QSize(812, 626) + probe.frameGeometry().size() - probe.size();
        const std::string path = SettingsFileLocation(QCoreApplication::applicationFilePath().toStdString(),
                                                      folder.path().toStdString(), "", "");
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("[FormMain]\r\nFormMainLeft=10\r\nFormMainTop=20\r\nFormMainWidth=%1\r\n"
                                  "FormMainHeight=%2\r\n")
                       .arg(outer.width())
                       .arg(outer.height())
                       .toUtf8());
        file.close();
        form.reset(CreateFormMain());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        ASSERT_EQ(form->size(), QSize(812, 626));
    }

    QTemporaryDir folder;
    WorkAreaSource previousWorkArea;
    RecordingSoundSink sound;
    RecordingMessageBox boxes;
    std::unique_ptr<TFormMain> form;
};

// ---- texts inside their controls --------------------------------------------------------------

int TextWidth(const QWidget& control, const QString& text)
{
    return QFontMetrics(control.font()).horizontalAdvance(text);
}

// Every label, unit and caption of the column against the box its control leaves it, for one
// language and the current pair of laws, measured with the fonts the controls actually resolve:
// - the symbols and their subscripts end 3 pixels left of the fields (the gap of "max" in the
//   description); the letter before a subscript ends where the subscript starts, Δ where the t does;
// - the units end 4 pixels inside the client area (the column's own spacing);
// - each label's cell is no higher than the label;
// - a button's caption keeps on its right the margin it has on its left.
void ExpectEveryTextFits(TFormMain& form, const std::string& context)
{
    SCOPED_TRACE(context);
    const int fieldLeft = form.Edit_Mass.x();
    for (QLabel* label : {&form.Label_Mass, &form.Label_FrictionConstant, &form.Label_SpringConstant, &form.Label_tMax,
                          &form.Label_tMax_Subscript, &form.Label_Delta, &form.Label_deltaT, &form.Label_x0,
                          &form.Label_x0_Subscript, &form.Label_v0, &form.Label_v0_Subscript}) {
        SCOPED_TRACE(label->text().toStdString());
        EXPECT_LE(label->x() + TextWidth(*label, label->text()), fieldLeft - 3);
        EXPECT_LE(QFontMetrics(label->font()).height(), label->height());
    }
    const struct {
        QLabel* symbol;
        QLabel* next;
    } pairs[] = {{&form.Label_tMax, &form.Label_tMax_Subscript},
                 {&form.Label_Delta, &form.Label_deltaT},
                 {&form.Label_x0, &form.Label_x0_Subscript},
                 {&form.Label_v0, &form.Label_v0_Subscript}};
    for (const auto& pair : pairs) {
        SCOPED_TRACE(pair.symbol->text().toStdString());
        EXPECT_LE(pair.symbol->x() + TextWidth(*pair.symbol, pair.symbol->text().trimmed()), pair.next->x());
    }
    for (QLabel* unit : {&form.Label_Mass_Unit, &form.Label_FrictionConstant_Unit, &form.Label_SpringConstant_Unit,
                         &form.Label_tMax_Unit, &form.Label_deltaT_Unit, &form.Label_x0_Unit, &form.Label_v0_Unit}) {
        SCOPED_TRACE(unit->text().toStdString());
        EXPECT_LE(unit->x() + TextWidth(*unit, unit->text()), form.width() - 4);
        EXPECT_LE(QFontMetrics(unit->font()).height(), unit->height());
    }
    for (SpeedButton* button : {&form.SpeedButtonFrictionPower0, &form.SpeedButtonFrictionPower1,
                                &form.SpeedButtonFrictionPower2, &form.SpeedButtonElongationPower1,
                                &form.SpeedButtonElongationPower2, &form.SpeedButtonElongationPower3,
                                &form.SpeedButtonRestoreDefaults}) {
        SCOPED_TRACE(button->text().toStdString());
        const int picture = button->icon().isNull() ? 0 : 16 + button->Spacing;
        EXPECT_LE(button->Margin + picture + TextWidth(*button, button->text()), button->width() - button->Margin);
        EXPECT_LE(QFontMetrics(button->font()).height(), button->height());
    }
}

TEST_F(WindowLookTest, EveryTextOfBothLanguagesAndEveryLawFitsItsControl)
{
    for (const std::uint8_t language : {0, 1}) {
        Language = language;
        CreateAtDesignSize();
        ASSERT_EQ(form->SpeedButtonRestoreDefaults.text().toStdString(),
                  TextsFor(language).CaptionRestoreDefaults);
        for (const int friction : {0, 1, 2})
            for (const int spring : {1, 2, 3}) {
                form->FrictionGroup().button(friction)->click();
                form->ElongationGroup().button(spring)->click();
                ExpectEveryTextFits(*form, "language " + std::to_string(language) + ", friction law " +
                                               std::to_string(friction) + ", spring law " + std::to_string(spring));
            }
        form.reset();
    }
}

TEST_F(WindowLookTest, TheFontsResolveToTheMeasuredFace)
{
    CreateAtDesignSize();
    // The face the sizes were measured with; another would need measuring anew.
    EXPECT_EQ(QFontInfo(form->Label_Mass.font()).family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(QFontInfo(form->Label_tMax_Subscript.font()).family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(QFontInfo(form->SpeedButtonRestoreDefaults.font()).family(), QStringLiteral("Liberation Sans"));
}

// ---- the pressed law buttons ------------------------------------------------------------------

// The mean lightness of a row of a button's picture, over its middle half.
double RowLightness(const QImage& image, int y)
{
    double sum = 0;
    int count = 0;
    for (int x = image.width() / 4; x < image.width() * 3 / 4; ++x, ++count)
        sum += image.pixelColor(x, y).lightness();
    return sum / count;
}

// The mean lightness of a column over the middle half of its height.
double ColumnLightness(const QImage& image, int x)
{
    double sum = 0;
    int count = 0;
    for (int y = image.height() / 4; y < image.height() * 3 / 4; ++y, ++count)
        sum += image.pixelColor(x, y).lightness();
    return sum / count;
}

// A lowered button has its shadow on the top and left and its light on the bottom and right: the
// outer two rows and columns of each side, compared, tell whether it is sunken.
struct Edges {
    double topMinusBottom;
    double leftMinusRight;
};

Edges EdgeContrast(QWidget& button)
{
    const QImage image = button.grab().toImage();
    const int w = image.width(), h = image.height();
    return {(RowLightness(image, 0) + RowLightness(image, 1)) - (RowLightness(image, h - 1) + RowLightness(image, h - 2)),
            (ColumnLightness(image, 0) + ColumnLightness(image, 1)) -
                (ColumnLightness(image, w - 1) + ColumnLightness(image, w - 2))};
}

TEST_F(WindowLookTest, APressedLawButtonIsPlainlySunkenInALightAndADarkPalette)
{
    CreateAtDesignSize();
    const QPalette light = form->SpeedButtonFrictionPower0.palette();
    const QPalette dark(QColor(53, 53, 53), QColor(42, 42, 42));
    const struct {
        const char* name;
        QPalette palette;
    } palettes[] = {{"light", light}, {"dark", dark}};
    for (const auto& row : palettes) {
        SCOPED_TRACE(row.name);
        for (SpeedButton* button : {&form->SpeedButtonFrictionPower0, &form->SpeedButtonElongationPower3})
            button->setPalette(row.palette);
        form->FrictionGroup().button(0)->click();
        ASSERT_TRUE(form->SpeedButtonFrictionPower0.isChecked());
        ASSERT_FALSE(form->SpeedButtonElongationPower3.isChecked());
        const Edges down = EdgeContrast(form->SpeedButtonFrictionPower0);
        const Edges up = EdgeContrast(form->SpeedButtonElongationPower3);
        // Down: the top and left edges are clearly darker than the bottom and right ones (two rows of
        // lightness summed; 60 is a difference a user sees at a glance). Up: not so.
        EXPECT_LT(down.topMinusBottom, -60);
        EXPECT_LT(down.leftMinusRight, -60);
        EXPECT_GT(up.topMinusBottom, -20);
        EXPECT_GT(up.leftMinusRight, -20);
        // And the same button changes as clearly when it comes up.
        form->FrictionGroup().button(1)->click();
        const Edges released = EdgeContrast(form->SpeedButtonFrictionPower0);
        EXPECT_GT(released.topMinusBottom - down.topMinusBottom, 60);
    }
}

} // namespace
} // namespace pendrava
