#include "settings/Settings.h"

#include "settings/IniFile.h"
#include "platform/MessageBox.h"
#include "platform/Sound.h"
#include "simulation/Oscillator.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QString>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

namespace pendrava {

std::string SettingsFilePath;
TWindowPlacement WindowPlacement;
bool MeasurementsPanelVisible = true;
std::int32_t GraphViewSetting = 0;
double PlaybackSpeedSetting = 1.0;

namespace {

constexpr const char* SectionFormMain = "FormMain";
constexpr const char* SectionParameters = "Parameters";
// A section of its own, so that the two sections above keep exactly their keys.
constexpr const char* SectionMeasurements = "Measurements";
constexpr const char* SectionView = "View";

QSize PrimaryScreenWorkArea()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry().size() : QSize(0, 0);
}

WorkAreaSource& InstalledWorkAreaSource()
{
    static WorkAreaSource source = PrimaryScreenWorkArea;
    return source;
}

QSize WorkArea() { return InstalledWorkAreaSource()(); }

// Paths are the file system's bytes, as the environment gives them; no text conversion touches them.
bool DirectoryExists(const std::string& path)
{
    std::error_code error;
    return !path.empty() && std::filesystem::is_directory(path, error);
}

// Creates every missing folder along the path and tells whether the folder is there afterwards.
bool ForceDirectory(const std::string& path)
{
    if (path.empty())
        return false;
    std::error_code error;
    std::filesystem::create_directories(path, error);
    return DirectoryExists(path);
}

std::string WithoutTrailingSlashes(std::string path)
{
    while (!path.empty() && path.back() == '/')
        path.pop_back();
    return path;
}

// The path with the text after the last "." of its file name replaced by extension (which starts
// with the "."), or with extension appended when the file name has no ".".
std::string ChangeFileExt(const std::string& path, const std::string& extension)
{
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    const bool nameHasDot = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    const std::size_t stemEnd = nameHasDot ? dot : path.size();
    return path.substr(0, stemEnd) + extension;
}

std::string ExtractFileName(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

WorkAreaSource SetWorkAreaSource(WorkAreaSource source)
{
    if (!source)
        source = PrimaryScreenWorkArea;
    return std::exchange(InstalledWorkAreaSource(), std::move(source));
}

std::string ReadEnvironmentVariable(const std::string& name)
{
    const char* value = std::getenv(name.c_str());
    return value != nullptr ? std::string(value) : std::string();
}

std::string SettingsFileLocation(const std::string& executablePath, const std::string& appData,
                                 const std::string& xdgConfigHome, const std::string& home)
{
    const std::string besideExecutable = ChangeFileExt(executablePath, ".ini");
    const std::string fileName = ExtractFileName(besideExecutable);

    // A value of slashes only is empty here, and so names no folder.
    const std::string appDataFolder = WithoutTrailingSlashes(appData);
    std::string base;
    if (DirectoryExists(appDataFolder))
        base = appDataFolder;
    // The XDG base directory rules take a relative configuration folder as invalid and ignore it.
    else if (xdgConfigHome.starts_with('/'))
        base = WithoutTrailingSlashes(xdgConfigHome);
    else if (!home.empty())
        base = WithoutTrailingSlashes(home) + "/.config";
    else
        return besideExecutable;

    const std::string folder = base + "/Corvanta/Pendrava";
    return ForceDirectory(folder) ? folder + "/" + fileName : besideExecutable;
}

void LocateSettingsFile()
{
    SettingsFilePath = SettingsFileLocation(QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString(),
                                            ReadEnvironmentVariable("APPDATA"),
                                            ReadEnvironmentVariable("XDG_CONFIG_HOME"),
                                            ReadEnvironmentVariable("HOME"));
}

void ReadSettings()
{
    IniFile ini;
    try {
        ini = IniFile(SettingsFilePath);
    } catch (const IniFileError&) {
        // Nothing of it can be read, so everything takes its default.
    }
    ReadSettingsFrom(ini);
}

void ReadSettingsFrom(const IniFile& ini)
{
    const auto read = [&](const char* key, std::int32_t defaultValue) {
        return ini.ReadInteger(SectionFormMain, key, defaultValue);
    };
    const std::int32_t left = read("FormMainLeft", 0);
    const std::int32_t top = read("FormMainTop", 0);
    WindowPlacement.Width = std::max(std::min(read("FormMainWidth", 800), WorkArea().width()), 0);
    WindowPlacement.Height = std::max(std::min(read("FormMainHeight", 600), WorkArea().height() - 24), 0);
    // The whole window inside the work area, moved by the least that does it: a window closed on a
    // screen that is gone, or below the bottom edge, comes back where it can be seen. At least a
    // title bar's height stays above the bottom edge.
    WindowPlacement.Left = std::max(std::min(left, WorkArea().width() - WindowPlacement.Width), 0);
    WindowPlacement.Top = std::max(std::min(top, WorkArea().height() - std::max(WindowPlacement.Height, 24)), 0);
    const auto state = static_cast<std::int8_t>(static_cast<std::uint8_t>(read("FormMainWindowState", 0) & 0xFF));
    // Only normal, minimised and maximised exist; anything else is taken as normal.
    WindowPlacement.WindowState = (state >= 0 && state <= 2) ? state : 0;

    TOscillatorParameters& p = OscillatorParameters;
    p.m = ini.ReadFloat(SectionParameters, "m", 1.0);
    p.mue = ini.ReadFloat(SectionParameters, "mue", 0.1);
    p.k = ini.ReadFloat(SectionParameters, "k", 1.0);
    p.D = ini.ReadFloat(SectionParameters, "D", 10.0);
    p.tMax = ini.ReadFloat(SectionParameters, "tMax", 10.0);
    p.dt = ini.ReadFloat(SectionParameters, "dt", 0.01);
    p.x0 = ini.ReadFloat(SectionParameters, "x0", 1.0);
    p.v0 = ini.ReadFloat(SectionParameters, "v0", 0.0);
    p.FrictionPower = ini.ReadInteger(SectionParameters, "FrictionPower", 1);
    p.ElongationPower = ini.ReadInteger(SectionParameters, "ElongationPower", 1);

    MeasurementsPanelVisible = ini.ReadInteger(SectionMeasurements, "Visible", 1) != 0;

    const std::int32_t view = ini.ReadInteger(SectionView, "Graph", 0);
    GraphViewSetting = view >= 0 && view <= 3 ? view : 0;
    const double speed = ini.ReadFloat(SectionView, "PlaybackSpeed", 1.0);
    PlaybackSpeedSetting = speed >= MinPlaybackSpeed && speed <= MaxPlaybackSpeed ? speed : 1.0;
}

void WriteSettings()
{
    try {
        // A file that exists but cannot be read is not overwritten: its other sections would be lost.
        IniFile ini(SettingsFilePath);
        WriteSettingsTo(ini);
        ini.UpdateFile();
        return;
    } catch (...) {
        // Reported below; closing goes on either way.
    }
    MessageBox("Die Datei " + SettingsFilePath + "\nkann nicht geschrieben werden.", "Error", MB_ICONERROR);
}

void WriteSettingsTo(IniFile& ini)
{
    ini.WriteInteger(SectionFormMain, "FormMainLeft", WindowPlacement.Left);
    ini.WriteInteger(SectionFormMain, "FormMainTop", WindowPlacement.Top);
    ini.WriteInteger(SectionFormMain, "FormMainWidth", WindowPlacement.Width);
    ini.WriteInteger(SectionFormMain, "FormMainHeight", WindowPlacement.Height);
    ini.WriteInteger(SectionFormMain, "FormMainWindowState", WindowPlacement.WindowState);

    const TOscillatorParameters& p = OscillatorParameters;
    ini.WriteFloat(SectionParameters, "m", p.m);
    ini.WriteFloat(SectionParameters, "mue", p.mue);
    ini.WriteFloat(SectionParameters, "k", p.k);
    ini.WriteFloat(SectionParameters, "D", p.D);
    ini.WriteFloat(SectionParameters, "tMax", p.tMax);
    ini.WriteFloat(SectionParameters, "dt", p.dt);
    ini.WriteFloat(SectionParameters, "x0", p.x0);
    ini.WriteFloat(SectionParameters, "v0", p.v0);
    ini.WriteInteger(SectionParameters, "FrictionPower", p.FrictionPower);
    ini.WriteInteger(SectionParameters, "ElongationPower", p.ElongationPower);

    // Written once the panel has been hidden: until then the file stays as it always was.
    if (!MeasurementsPanelVisible || ini.ReadString(SectionMeasurements, "Visible").has_value())
        ini.WriteInteger(SectionMeasurements, "Visible", MeasurementsPanelVisible ? 1 : 0);

    // Likewise written once a view or a speed has been chosen.
    if (GraphViewSetting != 0 || ini.ReadString(SectionView, "Graph").has_value())
        ini.WriteInteger(SectionView, "Graph", GraphViewSetting);
    if (PlaybackSpeedSetting != 1.0 || ini.ReadString(SectionView, "PlaybackSpeed").has_value())
        ini.WriteFloat(SectionView, "PlaybackSpeed", PlaybackSpeedSetting);
}

} // namespace pendrava
