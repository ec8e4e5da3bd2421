#pragma once
// The two sounds of the program: the short tone for refused or repaired input, and the system's
// error sound for a computation that overflowed. Both go to one installable sink; until one is
// installed they are silent.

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
};

// Installs the sink that receives every sound from now on (nullptr: silence). Not owned.
void SetSoundSink(SoundSink* sink);
SoundSink* CurrentSoundSink();

void Beep(unsigned frequencyHz, unsigned durationMs);
void MessageBeep(unsigned type);

} // namespace pendrava
