#pragma once
// The settings file: where it lives, and the window placement and the oscillator parameters it keeps
// from one run to the next. Read once while the window is created, written once when it closes.
#include <QSize>

#include <cstdint>
#include <functional>
#include <string>

namespace pendrava {

class IniFile;

struct TWindowPlacement {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Width = 0;      // outer width
    std::int32_t Height = 0;     // outer height
    std::int8_t WindowState = 0; // 0 normal, 1 minimised, 2 maximised
};

// Process-wide. The full path of the settings file (the file system's bytes, as the environment
// names its folder), fixed by LocateSettingsFile.
extern std::string SettingsFilePath;
extern TWindowPlacement WindowPlacement;

// Whether the measurements panel beside the graph is shown; true unless the settings file says
// otherwise (section "Measurements", key "Visible").
extern bool MeasurementsPanelVisible;

// The graph's view (0 elongation, 1 velocity, 2 phase portrait, 3 energy) and the playback's speed
// (simulated seconds per second, 0.1 to 10), section "View", keys "Graph" and "PlaybackSpeed"; 0 and 1
// unless the file says otherwise, and a value out of range is taken as the default.
extern std::int32_t GraphViewSetting;
extern double PlaybackSpeedSetting;
inline constexpr double MinPlaybackSpeed = 0.1;
inline constexpr double MaxPlaybackSpeed = 10.0;

// The size of the primary screen's work area (the desktop without panels), asked afresh for every
// clamp. Tests install their own.
using WorkAreaSource = std::function<QSize()>;
// Installs the source (an empty one restores the primary screen's) and returns the previous one.
WorkAreaSource SetWorkAreaSource(WorkAreaSource source);

// The value of the environment variable, or an empty text when it is not set.
std::string ReadEnvironmentVariable(const std::string& name);

// The settings file for an executable and the given environment values: the executable's name with
// ".ini", in appData/Corvanta/Pendrava when appData names a folder, else in
// <configuration folder>/Corvanta/Pendrava (xdgConfigHome when it is an absolute path, else
// home/.config); the folders are created when missing. Next to the executable when the folder
// cannot be had.
std::string SettingsFileLocation(const std::string& executablePath, const std::string& appData,
                                 const std::string& xdgConfigHome, const std::string& home);

// Fixes SettingsFilePath for the running executable and the process's environment.
void LocateSettingsFile();

// Fills WindowPlacement, clamped to the work area, and OscillatorParameters from the file. Values
// that are missing or do not convert take their defaults, and so does everything when the file
// cannot be read at all.
void ReadSettings();
// The reading of ReadSettings from a file's contents already at hand.
void ReadSettingsFrom(const IniFile& ini);

// Stores WindowPlacement and OscillatorParameters in the file, keeping its other sections and keys.
// A failure is reported in an error box; never throws.
void WriteSettings();
// The writing of WriteSettings into a file's contents, in memory: the keys of the window placement,
// then the reals and the law codes. Raises what IniFile raises.
void WriteSettingsTo(IniFile& ini);

} // namespace pendrava
