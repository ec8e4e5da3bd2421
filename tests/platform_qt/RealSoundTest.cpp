#include "platform/qt/RealSound.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <alsa/asoundlib.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace pendrava {
namespace {

// Everything written to fd 2 while the action runs.
template <class Action>
std::string CaptureStderr(Action action)
{
    std::FILE* sink = std::tmpfile();
    if (!sink)
        return "(no temporary file)";
    std::fflush(stderr);
    const int saved = dup(2);
    dup2(fileno(sink), 2);
    action();
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    std::string captured;
    std::rewind(sink);
    for (int c; (c = std::fgetc(sink)) != EOF;)
        captured += static_cast<char>(c);
    std::fclose(sink);
    return captured;
}

// These machines have no sound device: both sounds must fall back to the bell, return, and stay quiet.
TEST(RealSoundSink, WithoutDeviceReturnsAndPrintsNothing)
{
    int returned = 0;
    const std::string printed = CaptureStderr([&] {
        RealSoundSink sink;
        sink.Beep(1000, 100);
        ++returned;
        sink.MessageBeep(MB_ICONERROR);
        ++returned;
        sink.Beep(1000, 100);
        sink.MessageBeep(MB_ICONERROR);
        sink.MessageBeep(MB_OK);
        ++returned;
    });
    EXPECT_EQ(returned, 3);
    EXPECT_EQ(printed, "");
}

// Waits, a few seconds at most, until the sink's stream has ended.
bool StreamEnds(const RealSoundSink& sink)
{
    for (int i = 0; i < 500 && sink.StreamPlaying(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return !sink.StreamPlaying();
}

std::vector<std::int16_t> Tone(std::size_t count)
{
    std::vector<std::int16_t> samples(count);
    for (std::size_t i = 0; i < count; ++i)
        samples[i] = static_cast<std::int16_t>((i * 997) % 20000) - 10000;
    return samples;
}

// Without a device a stream is silent: no bell stands in, nothing is printed, it ends at once and
// stopping it (or replacing it) returns.
TEST(RealSoundSink, AStreamWithoutDeviceIsSilentAndStops)
{
    const std::vector<std::int16_t> samples = Tone(48000 * 10);
    bool ended = false;
    const std::string printed = CaptureStderr([&] {
        RealSoundSink sink;
        sink.PlayStream(samples, 48000);
        ended = StreamEnds(sink);
        sink.PlayStream(samples, 48000);
        sink.PlayStream(samples, 48000);
        sink.StopStream();
        sink.StopStream();
        EXPECT_FALSE(sink.StreamPlaying());
        sink.PlayStream({}, 48000);
        EXPECT_FALSE(sink.StreamPlaying());
    });
    EXPECT_TRUE(ended);
    EXPECT_EQ(printed, "");
}

// ALSA's configuration read from a home of the test's own, for as long as it lasts.
class AlsaHome {
public:
    explicit AlsaHome(const QString& asoundrc)
    {
        if (const char* home = std::getenv("HOME"))
            previous_ = home;
        QFile file(QDir(dir_.path()).filePath(".asoundrc"));
        valid_ = dir_.isValid() && file.open(QIODevice::WriteOnly) && file.write(asoundrc.toUtf8()) > 0;
        file.close();
        setenv("HOME", dir_.path().toLocal8Bit().constData(), 1);
        snd_config_update_free_global(); // read anew at the next open
    }
    ~AlsaHome()
    {
        if (previous_)
            setenv("HOME", previous_->c_str(), 1);
        else
            unsetenv("HOME");
        snd_config_update_free_global();
    }
    AlsaHome(const AlsaHome&) = delete;
    AlsaHome& operator=(const AlsaHome&) = delete;

    bool Valid() const { return valid_; }
    QString Path(const char* name) const { return QDir(dir_.path()).filePath(QString::fromLatin1(name)); }

private:
    QTemporaryDir dir_;
    std::optional<std::string> previous_;
    bool valid_ = false;
};

std::vector<std::int16_t> ReadSamples(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    std::vector<std::int16_t> samples(static_cast<std::size_t>(bytes.size()) / 2);
    if (!samples.empty()) // a stream stopped at once may leave the file empty
        std::memcpy(samples.data(), bytes.constData(), samples.size() * 2);
    return samples;
}

// A device that writes what it is given into a file: the stream reaches it whole, sample for sample.
TEST(RealSoundSink, AStreamReachesTheDeviceSampleForSample)
{
    QTemporaryDir out;
    const QString raw = QDir(out.path()).filePath("stream.raw");
    AlsaHome home(QStringLiteral("pcm.!default { type file; file \"%1\"; format raw; slave.pcm \"null\" }\n").arg(raw));
    ASSERT_TRUE(home.Valid());
    const std::vector<std::int16_t> samples = Tone(48000 / 2);
    {
        RealSoundSink sink;
        sink.PlayStream(samples, 48000);
        EXPECT_TRUE(StreamEnds(sink));
    }
    EXPECT_EQ(ReadSamples(raw), samples);

    // Stopped at once, it ends, and the device holds no more than the stream's beginning.
    {
        RealSoundSink sink;
        sink.PlayStream(Tone(48000 * 10), 48000);
        sink.StopStream();
        EXPECT_FALSE(sink.StreamPlaying());
    }
    const std::vector<std::int16_t> stopped = ReadSamples(raw);
    const std::vector<std::int16_t> all = Tone(48000 * 10);
    ASSERT_LE(stopped.size(), all.size());
    EXPECT_TRUE(std::equal(stopped.begin(), stopped.end(), all.begin()));
}

TEST(MessageBeepEventId, NamesTheThemeEventOfEachType)
{
    EXPECT_STREQ(MessageBeepEventId(MB_ICONERROR), "dialog-error");
    EXPECT_STREQ(MessageBeepEventId(MB_ICONERROR | 0x01), "dialog-error"); // buttons do not change the sound
    EXPECT_STREQ(MessageBeepEventId(0x30), "dialog-warning");
    EXPECT_STREQ(MessageBeepEventId(0x40), "dialog-information");
    EXPECT_STREQ(MessageBeepEventId(0x20), "dialog-question");
    EXPECT_STREQ(MessageBeepEventId(MB_OK), "bell");
}

} // namespace
} // namespace pendrava
