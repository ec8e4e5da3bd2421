/*
 * Sounds sent through the free functions of platform/Sound.h end up in public vectors and a
 * counter, which a test reads directly. The constructor remembers the sink installed before it and
 * the destructor puts that one back, so nested recorders must end in reverse order.
 */
#pragma once
// A sound sink that only records, for tests: installs itself for its lifetime.
#include "platform/Sound.h"

#include <cstdint>
#include <span>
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
    ~RecordingSoundSink() override { SetSoundSink(previous_); }
    RecordingSoundSink(const RecordingSoundSink&) = delete;
    RecordingSoundSink& operator=(const RecordingSoundSink&) = delete;

    void Beep(unsigned frequencyHz, unsigned durationMs) override { beeps.push_back({frequencyHz, durationMs}); }
    void MessageBeep(unsigned type) override { messageBeeps.push_back(type); }
    void PlayStream(std::span<const std::int16_t> samples, unsigned sampleRate) override
    {
        // The span only views the caller's samples, so they are copied to stay readable after the
        // call.
        streams.push_back({{samples.begin(), samples.end()}, sampleRate});
    }
    void StopStream() override { ++streamStops; }

    // Empties the records but leaves the sink installed, so later sounds count from zero.
    void Clear()
    {
        beeps.clear();
        messageBeeps.clear();
        streams.clear();
        streamStops = 0;
    }

    struct Stream {
        std::vector<std::int16_t> samples;
        unsigned sampleRate;
    };

    std::vector<Tone> beeps;
    std::vector<unsigned> messageBeeps;
    std::vector<Stream> streams; // each PlayStream's samples
    int streamStops = 0;         // StopStream calls

private:
    SoundSink* previous_;
};

} // namespace pendrava
