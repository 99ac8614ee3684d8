// Sound for windows that play in step with their timers: a sound resource decoded once, and
// a sound queued on the timers' clock (timer_service.h). The backend's thread does the
// playing; nothing here waits for the device.
#pragma once

#include "framework/backend.h"

#include <string>

namespace platform {

using backend::kSoundRate;
using backend::SoundSamples;

// WAVE resource `id` decoded: 16-bit PCM, mono, at kSoundRate, as the build makes them. Null
// when the resources have none or it is in another format, `why` then saying which.
SoundSamples LoadSoundResource(unsigned id, std::u16string& why);

// Whether sounds can be heard; false once the output is known to be missing or refused,
// `why` then in the system's words. True while it is still opening.
bool SoundAvailable(std::u16string& why);
// Plays `samples` from when TimerClockUs() reaches `startUs`. A sound the output cannot start
// on time starts as soon as it can, or is dropped when that is more than `dropIfLateUs` late
// (-1: never). Returns when its first sample will be heard on the timers' clock; -1 when it
// is dropped or no sound is played.
long long PlaySoundAt(const SoundSamples& samples, long long startUs, long long dropIfLateUs);
void StopSounds();

}  // namespace platform
