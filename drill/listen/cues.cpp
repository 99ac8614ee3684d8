#include "drill/listen/cues.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace listen {

namespace {
constexpr double kFull = 32767.0;

struct Tone {
    double startHz, endHz;  // a glide from one to the other
    double seconds;
    double decayPerSecond;  // how fast it dies away; 0 holds it
    double level;           // of full scale
};

// A tone with a 2 ms rise (so its onset is sharp but clickless) and an exponential decay;
// a few odd harmonics make the wrong cue buzz where the right one rings.
void Append(std::vector<std::int16_t>& out, int rate, const Tone& tone, int harmonics)
{
    const int n = int(tone.seconds * rate);
    const double rise = 0.002 * rate, fall = 0.005 * rate;
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / rate;
        const double hz = tone.startHz + (tone.endHz - tone.startHz) * i / n;
        phase += 2 * std::numbers::pi * hz / rate;
        double wave = 0;
        for (int h = 0; h < harmonics; ++h) wave += std::sin((2 * h + 1) * phase) / (2 * h + 1);
        const double envelope = std::min({1.0, i / rise, (n - i) / fall}) * std::exp(-tone.decayPerSecond * t);
        out.push_back(std::int16_t(std::lround(kFull * tone.level * envelope * wave)));
    }
}
}  // namespace

std::vector<std::int16_t> Tick(int sampleRate)
{
    std::vector<std::int16_t> out;
    Append(out, sampleRate, {2000, 2000, 0.015, 300, 0.5}, 1);
    return out;
}

std::vector<std::int16_t> RightCue(int sampleRate)
{
    std::vector<std::int16_t> out;
    Append(out, sampleRate, {880, 880, 0.12, 6, 0.35}, 1);
    Append(out, sampleRate, {1320, 1320, 0.22, 6, 0.35}, 1);
    return out;
}

std::vector<std::int16_t> WrongCue(int sampleRate)
{
    std::vector<std::int16_t> out;
    Append(out, sampleRate, {220, 165, 0.35, 3, 0.3}, 4);
    return out;
}

double VolumeGain(int step)
{
    // About 10 dB a step: 静音, 小, 中, 大.
    constexpr std::array kGains{0.0, 0.1, 0.32, 1.0};
    return kGains[std::size_t(std::clamp(step, 0, int(kGains.size()) - 1))];
}

std::vector<std::int16_t> Scaled(const std::vector<std::int16_t>& samples, double gain)
{
    std::vector<std::int16_t> out(samples.size());
    std::transform(samples.begin(), samples.end(), out.begin(), [gain](std::int16_t s) {
        return std::int16_t(std::clamp(std::lround(s * gain), -32768L, 32767L));
    });
    return out;
}

}  // namespace listen
