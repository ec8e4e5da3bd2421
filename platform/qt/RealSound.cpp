#include "platform/qt/RealSound.h"

#include <QApplication>

#include <alsa/asoundlib.h>
#include <canberra.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <thread>
#include <vector>

namespace pendrava {

namespace {

constexpr unsigned SampleRate = 48000;
constexpr unsigned RampFrames = SampleRate / 200; // 5 ms fades keep the tone from clicking
constexpr double Amplitude = 0.5 * 32767;

// ALSA reports a missing card on stderr before it returns the error; the caller handles the error.
void QuietAlsaError(const char*, int, const char*, int, const char*, ...) {}

void SilenceAlsa()
{
    // Process-wide, and we are ALSA's only user, so it is set once and left in place.
    static const bool silenced = [] {
        snd_lib_error_set_handler(QuietAlsaError);
        return true;
    }();
    (void)silenced;
}

struct PcmCloser {
    void operator()(snd_pcm_t* pcm) const { snd_pcm_close(pcm); }
};

// Plays the tone and returns true, or returns false at once when the device cannot play.
bool PlayTone(unsigned frequencyHz, unsigned durationMs)
{
    snd_pcm_t* opened = nullptr;
    // Non-blocking open: a device held by another program fails instead of waiting for it.
    if (snd_pcm_open(&opened, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0)
        return false;
    std::unique_ptr<snd_pcm_t, PcmCloser> pcm(opened);
    if (snd_pcm_set_params(pcm.get(), SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1, SampleRate, 1, 50000) < 0)
        return false;
    // Once open, writing waits for room and draining for the last sample: the call lasts as long as the tone.
    if (snd_pcm_nonblock(pcm.get(), 0) < 0)
        return false;

    const std::uint64_t total = std::uint64_t{SampleRate} * durationMs / 1000;
    const std::uint64_t ramp = std::min<std::uint64_t>(RampFrames, total / 2);
    const double step = 2 * std::numbers::pi * frequencyHz / SampleRate;
    std::array<std::int16_t, 1024> chunk;
    for (std::uint64_t done = 0; done < total;) {
        const auto count = static_cast<std::size_t>(std::min<std::uint64_t>(chunk.size(), total - done));
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint64_t n = done + i;
            const std::uint64_t edge = std::min(n, total - 1 - n);
            const double gain = edge < ramp ? static_cast<double>(edge) / ramp : 1.0;
            chunk[i] =
                static_cast<std::int16_t>(std::lround(Amplitude * gain * std::sin(step * static_cast<double>(n))));
        }
        std::size_t written = 0;
        while (written < count) {
            snd_pcm_sframes_t result = snd_pcm_writei(pcm.get(), chunk.data() + written, count - written);
            if (result < 0) {
                // An underrun or a suspend is recovered; anything else ends the tone.
                if (snd_pcm_recover(pcm.get(), static_cast<int>(result), 1) < 0)
                    return false;
                continue;
            }
            written += static_cast<std::size_t>(result);
        }
        done += count;
    }
    snd_pcm_drain(pcm.get());
    return true;
}

constexpr unsigned StreamLatencyUs = 100000;     // the device's buffer: how far writing runs ahead
constexpr int StreamWaitMs = 20;                 // the longest wait for room: a stop is seen as soon
constexpr std::size_t StreamPeriodFrames = 1024; // the most written at once
constexpr auto StreamTailPoll = std::chrono::milliseconds(10);

} // namespace

// The samples and the worker writing them; `stop` asks the worker to end, `done` tells it has.
struct RealSoundSink::Stream {
    std::vector<std::int16_t> samples;
    unsigned rate = 0;
    std::atomic<bool> stop{false};
    std::atomic<bool> done{false};
    std::thread worker;
};

namespace {

// Writes the stream to the device, never blocking for longer than StreamWaitMs at a time, and plays
// it out; ends early when asked to stop. Returns at once where no device can play it.
void WriteStream(const std::vector<std::int16_t>& samples, unsigned rate, const std::atomic<bool>& stop)
{
    snd_pcm_t* opened = nullptr;
    if (snd_pcm_open(&opened, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0)
        return;
    std::unique_ptr<snd_pcm_t, PcmCloser> pcm(opened);
    if (snd_pcm_set_params(pcm.get(), SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1, rate, 1, StreamLatencyUs) <
        0)
        return;
    // The device stays non-blocking: a full buffer is waited for in short waits that look at `stop`.
    std::size_t written = 0;
    while (written < samples.size() && !stop) {
        const std::size_t count = std::min(StreamPeriodFrames, samples.size() - written);
        const snd_pcm_sframes_t result = snd_pcm_writei(pcm.get(), samples.data() + written, count);
        if (result == -EAGAIN) {
            snd_pcm_wait(pcm.get(), StreamWaitMs);
        } else if (result < 0) {
            // An underrun or a suspend is recovered; anything else ends the stream.
            if (snd_pcm_recover(pcm.get(), static_cast<int>(result), 1) < 0)
                return;
        } else {
            written += static_cast<std::size_t>(result);
        }
    }
    if (stop) {
        snd_pcm_drop(pcm.get());
        return;
    }
    // A stream shorter than the buffer has not started by itself.
    if (snd_pcm_state(pcm.get()) == SND_PCM_STATE_PREPARED)
        snd_pcm_start(pcm.get());
    // The tail the device holds plays out; once it has, the device runs dry and stops.
    while (!stop && snd_pcm_state(pcm.get()) == SND_PCM_STATE_RUNNING) {
        snd_pcm_sframes_t delay = 0;
        if (snd_pcm_delay(pcm.get(), &delay) < 0 || delay <= 0)
            break;
        std::this_thread::sleep_for(StreamTailPoll);
    }
    snd_pcm_drop(pcm.get());
}

} // namespace

const char* MessageBeepEventId(unsigned type)
{
    switch (type & 0xF0) {
    case MB_ICONERROR: return "dialog-error";
    case 0x20: // question
        return "dialog-question";
    case 0x30: // warning
        return "dialog-warning";
    case 0x40: // information
        return "dialog-information";
    default: return "bell";
    }
}

void WindowSystemBell()
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::beep();
}

RealSoundSink::RealSoundSink()
{
    SilenceAlsa();
    if (ca_context_create(&eventSounds_) != CA_SUCCESS)
        eventSounds_ = nullptr;
}

RealSoundSink::~RealSoundSink()
{
    StopStream();
    if (eventSounds_)
        ca_context_destroy(eventSounds_);
}

void RealSoundSink::Beep(unsigned frequencyHz, unsigned durationMs)
{
    if (durationMs == 0)
        return;
    if (!PlayTone(frequencyHz, durationMs))
        WindowSystemBell();
}

void RealSoundSink::MessageBeep(unsigned type)
{
    // canberra opens the device before it returns, so a missing device or sound shows in the result.
    if (!eventSounds_ ||
        ca_context_play(eventSounds_, 0, CA_PROP_EVENT_ID, MessageBeepEventId(type), nullptr) != CA_SUCCESS)
        WindowSystemBell();
}

void RealSoundSink::PlayStream(std::span<const std::int16_t> samples, unsigned sampleRate)
{
    StopStream();
    if (samples.empty() || sampleRate == 0)
        return;
    stream_ = std::make_unique<Stream>();
    stream_->samples.assign(samples.begin(), samples.end());
    stream_->rate = sampleRate;
    Stream& stream = *stream_;
    stream.worker = std::thread([&stream] {
        WriteStream(stream.samples, stream.rate, stream.stop);
        stream.done = true;
    });
}

void RealSoundSink::StopStream()
{
    if (!stream_)
        return;
    stream_->stop = true;
    stream_->worker.join();
    stream_.reset();
}

bool RealSoundSink::StreamPlaying() const { return stream_ && !stream_->done; }

} // namespace pendrava
