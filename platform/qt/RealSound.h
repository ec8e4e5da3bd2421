#pragma once
// The sounds on a real machine: the tone through ALSA, the system's event sounds through the sound
// theme (libcanberra). Where neither can play, the window system's bell stands in, so the user still
// hears something and nothing blocks or prints. A stream (the curve heard) plays on a thread of its own
// through ALSA; where it cannot, it is silent: it was asked for, so no bell stands in for it.
#include "platform/Sound.h"

#include <memory>

struct ca_context;

namespace pendrava {

class RealSoundSink : public SoundSink {
public:
    RealSoundSink();
    ~RealSoundSink() override;
    RealSoundSink(const RealSoundSink&) = delete;
    RealSoundSink& operator=(const RealSoundSink&) = delete;

    // A sine tone on the "default" ALSA device; returns when it has been played. Without a device,
    // the bell, at once.
    void Beep(unsigned frequencyHz, unsigned durationMs) override;
    // The sound theme's event for the type (MB_ICONERROR: "dialog-error"); playback goes on in the
    // background. Without a device or the sound, the bell.
    void MessageBeep(unsigned type) override;
    // The samples on the "default" ALSA device, written on a thread of their own in short periods;
    // returns at once. Without a device, nothing.
    void PlayStream(std::span<const std::int16_t> samples, unsigned sampleRate) override;
    // Ends the stream within one period (a few tens of milliseconds) and returns.
    void StopStream() override;
    // Whether a stream is still being written or played.
    bool StreamPlaying() const;

private:
    struct Stream;

    ca_context* eventSounds_ = nullptr;
    std::unique_ptr<Stream> stream_;
};

// The sound theme's event that a message-box type names.
const char* MessageBeepEventId(unsigned type);

// The window system's bell; does nothing without a GUI application.
void WindowSystemBell();

} // namespace pendrava
