/*
 * Measures speech in samples and fits it to a round's timing. FitRound tries the rates from slow
 * to fast, setting the longest possible term plus a pause against the slot from TermSlot, and
 * TooFastText words a failed fit. SayEquals then places the closing word in the schedule and holds
 * the answer back until it has been said.
 */
#include "drill/listen/voice.h"

#include "drill/flash/levels.h"
#include "drill/flash/text.h"

#include <algorithm>

namespace listen {

namespace {
constexpr std::int64_t kUsPerS = 1'000'000, kNsPerS = 1'000'000'000;

std::int64_t Samples(const Voice& voice, Rate rate, std::span<const Clip> clips)
{
    std::int64_t n = 0;
    for (Clip c : clips) n += std::int64_t(voice.Of(rate, c).size());
    return n;
}

// Rounds up for num of zero or more and den above zero.
std::int64_t CeilDiv(std::int64_t num, std::int64_t den) { return (num + den - 1) / den; }

// The longest term of `digits` digits as said, in samples: every magnitude, and 减 before it
// when the round subtracts.
std::int64_t LongestTerm(const Voice& voice, Rate rate, int digits, bool subtract)
{
    // A reference into the voice's mutable cache, so the assignment at the end fills it even
    // through a const Voice. Lengths above zero are not worked out again: the clips must be loaded
    // before the first fit. digits must be 1 to kMaxDigits, as it picks the entry.
    std::int64_t& known = voice.longest[std::size_t(rate)][std::size_t(digits - 1)][subtract ? 1 : 0];
    if (known > 0) return known;
    std::int64_t lo = 1;
    for (int i = 1; i < digits; ++i) lo *= 10;
    const std::int64_t hi = lo * 10 - 1;
    std::int64_t longest = 0;
    for (std::int64_t n = lo == 1 ? 1 : lo; n <= hi; ++n) {
        longest = std::max(longest, Samples(voice, rate, TermClips(n)));
        if (subtract) longest = std::max(longest, Samples(voice, rate, TermClips(-n)));
    }
    return known = longest;
}
}  // namespace

std::vector<std::int16_t> Utterance(const Voice& voice, Rate rate, std::span<const Clip> clips)
{
    std::vector<std::int16_t> out;
    out.reserve(std::size_t(Samples(voice, rate, clips)));
    for (Clip c : clips) out.insert(out.end(), voice.Of(rate, c).begin(), voice.Of(rate, c).end());
    return out;
}

std::int64_t UtteranceUs(const Voice& voice, Rate rate, std::span<const Clip> clips)
{
    return CeilDiv(Samples(voice, rate, clips) * kUsPerS, voice.sampleRate);
}

Slot TermSlot(const flash::Settings& s)
{
    if (s.level == flash::kCustom) return {(s.flashMs + s.gapMs) * std::int64_t(1000), 1};
    // Kept as a fraction, since 10 s over 3 terms is no whole number of microseconds; FitRound
    // multiplies by den instead of dividing.
    return {flash::Levels()[std::size_t(s.level)].wholeMs * std::int64_t(1000), s.terms};
}

Fit FitRound(const flash::Settings& settings, const Voice& voice)
{
    const Slot slot = TermSlot(settings);
    const bool subtract = settings.level == flash::kCustom && settings.subtract;
    Fit fit;
    for (Rate rate : {Rate::Slow, Rate::Normal, Rate::Fast}) {
        const std::int64_t needUs = CeilDiv(LongestTerm(voice, rate, settings.digits, subtract) * kUsPerS, voice.sampleRate) + kMinPauseUs;
        fit.shortestSlotUs = needUs;
        if (needUs * slot.den <= slot.num) {
            fit.ok = true;
            fit.rate = rate;
            return fit;
        }
    }
    return fit;  // at the fast rate, the least it needs
}

std::u16string TooFastText(const flash::Settings& settings, const Fit& fit)
{
    const Slot slot = TermSlot(settings);
    // Rounded up to the hundredth of a second a teacher would set.
    const int needMs = int(CeilDiv(fit.shortestSlotUs, 10'000) * 10);
    const int haveMs = int((slot.num / slot.den + 5'000) / 10'000 * 10);  // to the hundredth, as shown
    const std::u16string digits = flash::Decimal(settings.digits);
    if (settings.level != flash::kCustom)
        return u"这一级每口只有 " + flash::SecondsText(haveMs) + u" 秒，读不完 " + digits + u" 位数：读出来每口至少要 " +
               flash::SecondsText(needMs) + u" 秒。请选“看”，或用自定义放慢。";
    return u"每口时间加间隔是 " + flash::SecondsText(haveMs) + u" 秒，读不完 " + digits + u" 位数：读出来至少要 " +
           flash::SecondsText(needMs) + u" 秒。";
}

// Call this before building a Player, which takes its schedule by value and would not see a later
// change to answerAt.
Spoken SayEquals(flash::Schedule& schedule, std::int64_t equalsUs)
{
    const std::vector<std::int64_t>& on = schedule.onsets;
    // The last two onsets give the spacing: 3 s and 4 s put 等于 at 5 s. With fewer than two, the
    // planned answer time stands in.
    const std::size_t n = on.size();
    // Where a next term would come: the slot after the last, on the grid the onsets are on.
    Spoken spoken{n >= 2 ? 2 * on[n - 1] - on[n - 2] : schedule.answerAt};
    std::int64_t answer = spoken.equalsAt + equalsUs;
    if (const int mHz = schedule.refreshMilliHz) {
        // Up to a whole frame, so the answer never cuts into the word, then back to the nearest
        // microsecond: at 60000 mHz, 5,010,000 µs is 300.6 frames, so frame 301, at 5,016,667 µs.
        const std::int64_t frames = CeilDiv(answer * mHz, kNsPerS);
        answer = (frames * kNsPerS + mHz / 2) / mHz;
    }
    schedule.answerAt = std::max(schedule.answerAt, answer);
    return spoken;
}

}  // namespace listen
