// A voice: the clips at each speaking rate, and what it can say in a round's time. Every
// length is a count of samples, so a round's times are known exactly before it starts.
#pragma once

#include "drill/flash/schedule.h"
#include "drill/flash/settings.h"
#include "drill/listen/reading.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace listen {

enum class Rate { Slow, Normal, Fast };
constexpr int kRateCount = 3;
constexpr std::size_t kClipCount = std::size_t(Clip::Dengyu) + 1;
// The silence a pupil needs after one term's words before the next's begin.
constexpr std::int64_t kMinPauseUs = 150'000;

struct Voice {
    int sampleRate = 48'000;
    std::array<std::array<std::vector<std::int16_t>, kClipCount>, kRateCount> clips;  // [rate][clip]
    const std::vector<std::int16_t>& Of(Rate rate, Clip clip) const { return clips[std::size_t(rate)][std::size_t(clip)]; }
    // The longest term of each rate, digits and sign in samples, worked out the first time a
    // round asks (90 000 numbers of 5 digits); 0 until then.
    mutable std::array<std::array<std::array<std::int64_t, 2>, flash::kMaxDigits>, kRateCount> longest{};
};

// The clips back to back, and how long that lasts.
std::vector<std::int16_t> Utterance(const Voice& voice, Rate rate, std::span<const Clip> clips);
std::int64_t UtteranceUs(const Voice& voice, Rate rate, std::span<const Clip> clips);  // rounded up

// The time from one term's onset to the next's, exactly: num / den µs.
struct Slot {
    std::int64_t num, den;
};
Slot TermSlot(const flash::Settings& settings);

// Whether a round of these settings can be read out: at the slowest rate at which its longest
// possible term (a subtracted one with 减) and a pause fit the time from one term to the next.
struct Fit {
    bool ok = false;
    Rate rate = Rate::Fast;
    std::int64_t shortestSlotUs = 0;  // the least time per term the voice can say it in
};
Fit FitRound(const flash::Settings& settings, const Voice& voice);
// Why a round cannot be read out, naming the time per term it needs.
std::u16string TooFastText(const flash::Settings& settings, const Fit& fit);

// When 等于 is said (where the next term's onset would be) and, once it has been, the answer
// asked; on the frame grid when the schedule has one.
struct Spoken {
    std::int64_t equalsAt = 0;
};
Spoken SayEquals(flash::Schedule& schedule, std::int64_t equalsUs);

}  // namespace listen
