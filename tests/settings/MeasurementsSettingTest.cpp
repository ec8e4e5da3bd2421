// Whether the measurements panel is shown, kept in a section of its own: the file of a user who never
// hid the panel stays as it always was, and an old file reads as before.
#include "settings/IniFile.h"
#include "settings/Settings.h"
#include "platform/Locale.h"
#include "simulation/Oscillator.h"

#include <gtest/gtest.h>

namespace pendrava {
namespace {

class MeasurementsSetting : public testing::Test {
protected:
    void SetUp() override { DecimalSeparator = '.'; }
    void TearDown() override
    {
        MeasurementsPanelVisible = true;
        WindowPlacement = {};
        SetDefaultParameters();
    }
};

TEST_F(MeasurementsSetting, WrittenInItsOwnSectionOnceThePanelWasHidden)
{
    IniFile shown;
    MeasurementsPanelVisible = true;
    WriteSettingsTo(shown);
    const std::string today = shown.Text();
    EXPECT_EQ(today.find("Measurements"), std::string::npos);

    IniFile hidden;
    MeasurementsPanelVisible = false;
    WriteSettingsTo(hidden);
    EXPECT_EQ(hidden.Text(), today + "[Measurements]\r\nVisible=0\r\n\r\n");

    // Shown again: the key stays, with the new value; the other sections are untouched.
    MeasurementsPanelVisible = true;
    WriteSettingsTo(hidden);
    EXPECT_EQ(hidden.Text(), today + "[Measurements]\r\nVisible=1\r\n\r\n");
}

TEST_F(MeasurementsSetting, ReadFromItsSectionAndShownByDefault)
{
    const struct {
        const char* file;
        bool visible;
        double m;
    } cases[] = {
        {"[FormMain]\r\nFormMainLeft=3\r\n\r\n[Parameters]\r\nm=2\r\n", true, 2}, // an old file
        {"[Parameters]\r\nm=3\r\n[Measurements]\r\nVisible=0\r\n", false, 3},
        {"[measurements]\r\nvisible=0x0\r\n", false, 1},
        {"[Measurements]\r\nVisible=1\r\n", true, 1},
        {"[Measurements]\r\nVisible=no\r\n", true, 1}, // no number: the default
        {"[Parameters]\r\nVisible=0\r\n", true, 1},    // not its section
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        MeasurementsPanelVisible = !c.visible;
        IniFile ini;
        ini.SetText(c.file);
        ReadSettingsFrom(ini);
        EXPECT_EQ(MeasurementsPanelVisible, c.visible);
        EXPECT_EQ(OscillatorParameters.m, c.m);
    }
}

} // namespace
} // namespace pendrava
