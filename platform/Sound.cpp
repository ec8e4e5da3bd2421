/*
 * Each sound function forwards to the one installed sink and does nothing while the pointer is
 * null. SetSoundSink only swaps the pointer, so a sink must be replaced before it is destroyed.
 */
#include "platform/Sound.h"

namespace pendrava {

namespace {
SoundSink* installedSink = nullptr;
}

void SetSoundSink(SoundSink* sink) { installedSink = sink; }
SoundSink* CurrentSoundSink() { return installedSink; }

void Beep(unsigned frequencyHz, unsigned durationMs)
{
    if (installedSink)
        installedSink->Beep(frequencyHz, durationMs);
}

void MessageBeep(unsigned type)
{
    if (installedSink)
        installedSink->MessageBeep(type);
}

void PlayStream(std::span<const std::int16_t> samples, unsigned sampleRate)
{
    if (installedSink)
        installedSink->PlayStream(samples, sampleRate);
}

void StopStream()
{
    if (installedSink)
        installedSink->StopStream();
}

} // namespace pendrava
