// A home folder whose name is no UTF-8 (a Latin-1 "jörg"): the settings go below that very folder,
// named by the file system's bytes, and are written and read back there.
#include "settings/Settings.h"

#include "platform/Locale.h"
#include "platform/RecordingMessageBox.h"
#include "simulation/Oscillator.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace pendrava {
namespace {

// Gives each test an empty home folder inside a fresh temporary one, and afterwards puts back the
// environment variables and resets the global settings that the tests change.
class ByteNamedFolder : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The byte F6 followed by r is no valid UTF-8, so a detour through QString as UTF-8 could
        // not keep the name. The path therefore stays in a std::string and reaches mkdir as bytes.
        home = dir.path().toStdString() + "/j\xF6rg";
        ASSERT_EQ(::mkdir(home.c_str(), 0700), 0);
        // The values are saved by position, so this list and the one in TearDown must name the
        // variables in the same order.
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "APPDATA"}) {
            const char* value = std::getenv(name);
            saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    void TearDown() override
    {
        int i = 0;
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "APPDATA"}) {
            const auto& value = saved[static_cast<std::size_t>(i++)];
            value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
        }
        SettingsFilePath.clear();
        WindowPlacement = {};
        SetDefaultParameters();
    }

    // The names in the temporary folder, as bytes.
    std::vector<std::string> Entries() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path().toStdString()))
            names.push_back(entry.path().filename().native());
        return names;
    }

    QTemporaryDir dir;
    std::string home;
    std::vector<std::optional<std::string>> saved;
};

TEST_F(ByteNamedFolder, SettingsGoBelowTheFolderAsTheEnvironmentNamesIt)
{
    const std::string expected = home + "/.config/Corvanta/Pendrava/pendrava.ini";
    EXPECT_EQ(SettingsFileLocation("/usr/bin/pendrava", "", "", home), expected);
    // The folders exist although the fixture made only the home folder: asking for the location
    // creates them.
    EXPECT_TRUE(std::filesystem::is_directory(home + "/.config/Corvanta/Pendrava"));
    // A configuration folder given as the third argument wins over the home folder and gets no
    // .config below it.
    EXPECT_EQ(SettingsFileLocation("/usr/bin/pendrava", "", home + "/config", "/nowhere"),
              home + "/config/Corvanta/Pendrava/pendrava.ini");
    EXPECT_EQ(SettingsFileLocation("/usr/bin/pendrava", home, "", "/nowhere"),
              home + "/Corvanta/Pendrava/pendrava.ini");
    // No folder beside it with another name.
    EXPECT_EQ(Entries(), std::vector<std::string>{"j\xF6rg"});
}

TEST_F(ByteNamedFolder, SettingsAreWrittenAndReadBackThere)
{
    ::setenv("HOME", home.c_str(), 1);
    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("APPDATA");
    // Takes its folder from the environment, so the three variables are set first.
    LocateSettingsFile();
    ASSERT_TRUE(SettingsFilePath.starts_with(home + "/.config/Corvanta/Pendrava/")) << SettingsFilePath;

    RecordingMessageBox boxes;
    OscillatorParameters.D = 25.0;
    WindowPlacement = {30, 40, 700, 500, 0};
    WriteSettings();
    EXPECT_TRUE(boxes.calls.empty());
    EXPECT_TRUE(std::filesystem::is_regular_file(SettingsFilePath));
    EXPECT_EQ(Entries(), std::vector<std::string>{"j\xF6rg"});

    // Overwrites the parameters in memory, so that the 25.0 expected below has to come from the
    // file.
    SetDefaultParameters();
    ReadSettings();
    EXPECT_EQ(OscillatorParameters.D, 25.0);
    EXPECT_EQ(WindowPlacement.Left, 30);

    // A second write replaces the file in its place.
    OscillatorParameters.D = 26.0;
    WriteSettings();
    SetDefaultParameters();
    ReadSettings();
    EXPECT_EQ(OscillatorParameters.D, 26.0);
    // Counts the folder's entries; one means that no temporary or backup copy stayed beside the
    // settings file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home + "/.config/Corvanta/Pendrava"),
                            std::filesystem::directory_iterator()),
              1);
}

} // namespace
} // namespace pendrava
