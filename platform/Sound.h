#pragma once
// The two sounds of the program: the short tone for refused or repaired input, and the system's
// error sound for a computation that overflowed. Both go to one installable sink; until one is
// installed they are silent. Beside them, a longer stream of samples (the curve heard) that plays in
// the background until it ends or is stopped.
#include <cstdint>
#include <span>

namespace pendrava {

constexpr unsigned MB_OK = 0x00;
constexpr unsigned MB_ICONERROR = 0x10;

class SoundSink {
public:
    virtual ~SoundSink() = default;
    // Plays a tone and returns when it has ended.
    virtual void Beep(unsigned frequencyHz, unsigned durationMs) = 0;
    // Plays the system sound of the given message-box type and returns.
    virtual void MessageBeep(unsigned type) = 0;
    // Starts playing mono 16-bit samples at the rate in the background, in place of a stream still
    // playing, and returns at once; the sink keeps its own copy. Silent where nothing can play it.
    virtual void PlayStream(std::span<const std::int16_t> samples, unsigned sampleRate)
    {
        (void)samples;
        (void)sampleRate;
    }
    // Ends the stream playing, if any, at once.
    virtual void StopStream() {}
};

// Installs the sink that receives every sound from now on (nullptr: silence). Not owned.
void SetSoundSink(SoundSink* sink);
SoundSink* CurrentSoundSink();

void Beep(unsigned frequencyHz, unsigned durationMs);
void MessageBeep(unsigned type);
void PlayStream(std::span<const std::int16_t> samples, unsigned sampleRate);
void StopStream();

} // namespace pendrava
