// The trainer's own sounds, synthesised here (no recording of anyone's): a tick for each
// flash and a cue each for a right and a wrong answer. Mono 16-bit samples.
#pragma once

#include <cstdint>
#include <vector>

namespace listen {

// A short, bright click: a pupil hears where each flash begins without it covering a voice.
std::vector<std::int16_t> Tick(int sampleRate);
// Two notes rising a fifth: right.
std::vector<std::int16_t> RightCue(int sampleRate);
// A low note falling: wrong.
std::vector<std::int16_t> WrongCue(int sampleRate);

// The volume steps the trainer offers, 0 silent to 3, as a gain.
double VolumeGain(int step);
// `samples` at `gain`, saturating.
std::vector<std::int16_t> Scaled(const std::vector<std::int16_t>& samples, double gain);

}  // namespace listen
