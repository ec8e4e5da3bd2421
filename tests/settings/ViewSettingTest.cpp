// The graph's view and the playback's speed, kept in a section of their own: the file of a user who
// never chose either stays as it always was, and an old file reads as before.
#include "settings/IniFile.h"
#include "settings/Settings.h"
#include "platform/Locale.h"
#include "simulation/Oscillator.h"

#include <gtest/gtest.h>

namespace pendrava {
namespace {

class ViewSetting : public testing::Test {
protected:
    void SetUp() override { DecimalSeparator = '.'; }
    void TearDown() override
    {
        GraphViewSetting = 0;
        PlaybackSpeedSetting = 1.0;
        MeasurementsPanelVisible = true;
        WindowPlacement = {};
        SetDefaultParameters();
    }
};

TEST_F(ViewSetting, WrittenInItsOwnSectionOnceChosen)
{
    IniFile untouched;
    WriteSettingsTo(untouched);
    const std::string today = untouched.Text();
    EXPECT_EQ(today.find("View"), std::string::npos);

    IniFile chosen;
    GraphViewSetting = 3;
    WriteSettingsTo(chosen);
    EXPECT_EQ(chosen.Text(), today + "[View]\r\nGraph=3\r\n\r\n");

    PlaybackSpeedSetting = 0.5;
    WriteSettingsTo(chosen);
    EXPECT_EQ(chosen.Text(), today + "[View]\r\nGraph=3\r\nPlaybackSpeed=0.5\r\n\r\n");

    // Back to the defaults: the keys stay, with their values.
    GraphViewSetting = 0;
    PlaybackSpeedSetting = 1.0;
    WriteSettingsTo(chosen);
    EXPECT_EQ(chosen.Text(), today + "[View]\r\nGraph=0\r\nPlaybackSpeed=1\r\n\r\n");
}

TEST_F(ViewSetting, ReadFromItsSectionWithTheDefaultsForAnythingOutOfRange)
{
    const struct {
        const char* file;
        std::int32_t view;
        double speed;
        double m;
    } cases[] = {
        {"[FormMain]\r\nFormMainLeft=3\r\n\r\n[Parameters]\r\nm=2\r\n", 0, 1.0, 2}, // an old file
        {"[Parameters]\r\nm=3\r\n[View]\r\nGraph=2\r\nPlaybackSpeed=0.2\r\n", 2, 0.2, 3},
        {"[view]\r\ngraph=1\r\nplaybackspeed=10\r\n", 1, 10.0, 1},
        {"[View]\r\nGraph=4\r\nPlaybackSpeed=11\r\n", 0, 1.0, 1},
        {"[View]\r\nGraph=-1\r\nPlaybackSpeed=0.05\r\n", 0, 1.0, 1},
        {"[View]\r\nGraph=x\r\nPlaybackSpeed=fast\r\n", 0, 1.0, 1},
        {"[View]\r\nPlaybackSpeed=NAN\r\n", 0, 1.0, 1},
        {"[Parameters]\r\nGraph=3\r\n", 0, 1.0, 1}, // not its section
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        GraphViewSetting = 3 - c.view;
        PlaybackSpeedSetting = 7;
        IniFile ini;
        ini.SetText(c.file);
        ReadSettingsFrom(ini);
        EXPECT_EQ(GraphViewSetting, c.view);
        EXPECT_EQ(PlaybackSpeedSetting, c.speed);
        EXPECT_EQ(OscillatorParameters.m, c.m);
    }
}

} // namespace
} // namespace pendrava
