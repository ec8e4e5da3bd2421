/*
 * Keeps tones and system sounds in two separate lists, so the order between a tone and a system
 * sound is not recorded.
 */
#pragma once
// A sound sink that only records, for tests: installs itself for its lifetime.
#include "platform/Sound.h"

#include <vector>

namespace pendrava {

class RecordingSoundSink : public SoundSink {
public:
    struct Tone {
        unsigned frequencyHz;
        unsigned durationMs;
        bool operator==(const Tone&) const = default;
    };

    RecordingSoundSink() : previous_(CurrentSoundSink()) { SetSoundSink(this); }
    // Puts back the sink found at construction, whatever is installed by now, so nested sinks must
    // end in the reverse order of their creation.
    ~RecordingSoundSink() override { SetSoundSink(previous_); }
    RecordingSoundSink(const RecordingSoundSink&) = delete;
    RecordingSoundSink& operator=(const RecordingSoundSink&) = delete;

    void Beep(unsigned frequencyHz, unsigned durationMs) override { beeps.push_back({frequencyHz, durationMs}); }
    void MessageBeep(unsigned type) override { messageBeeps.push_back(type); }

    void Clear()
    {
        beeps.clear();
        messageBeeps.clear();
    }

    std::vector<Tone> beeps;
    std::vector<unsigned> messageBeeps;

private:
    SoundSink* previous_;
};

} // namespace pendrava
