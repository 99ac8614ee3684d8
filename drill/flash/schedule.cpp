/*
 * MakeSchedule works out when each beat, term, blank and the answer is due, in microseconds from
 * the round's start, and Player steps through them as the caller's clock advances. Times stay
 * exact fractions until At rounds each one by itself, so rounding errors do not add up from term
 * to term. When a step comes too late, the player moves all the later ones back by a shared slide,
 * so terms are not shortened to catch up.
 */
#include "drill/flash/schedule.h"

#include "drill/flash/levels.h"

#include <algorithm>
#include <utility>

namespace flash {

namespace {
constexpr std::int64_t kNsPerS = 1'000'000'000;  // a frame is 10^9 / mHz microseconds

// Rounds to the nearest whole number, halves up, for a num that is not negative and a positive
// den.
std::int64_t RoundDiv(std::int64_t num, std::int64_t den) { return (2 * num + den) / (2 * den); }

// The time num / den µs, rounded to the nearest microsecond or the nearest frame.
std::int64_t At(std::int64_t num, std::int64_t den, int mHz)
{
    if (mHz == 0) return RoundDiv(num, den);
    // Counts whole frames first, then turns them back into time: at 60000 mHz, 110000 µs is 6.6
    // frames, so 7, which is 116667 µs.
    const std::int64_t frame = RoundDiv(num * mHz, den * kNsPerS);
    return RoundDiv(frame * kNsPerS, mHz);
}
}  // namespace

Schedule MakeSchedule(const Settings& settings, int refreshMilliHz)
{
    Schedule s;
    // A refresh rate outside the accepted range counts as unknown.
    s.refreshMilliHz = refreshMilliHz >= kMinRefreshMilliHz && refreshMilliHz <= kMaxRefreshMilliHz ? refreshMilliHz : 0;
    // A term's slot and flash as num / den µs: a level shares its whole time out exactly.
    std::int64_t den = 1, slot = 0, flash = 0;
    if (settings.level == kCustom) {
        slot = (settings.flashMs + settings.gapMs) * std::int64_t(1000);
        flash = settings.flashMs * std::int64_t(1000);
    } else {
        // The whole time stays undivided over the number of terms: 15 terms in 1.60 s have slots
        // of 1600000/15 µs. A level has no gap, so its flash fills the slot.
        den = settings.terms;
        slot = flash = Levels()[std::size_t(settings.level)].wholeMs * std::int64_t(1000);
    }
    // Three slots, or the minimum if that is longer; the minimum is multiplied by den to be in the
    // same fraction.
    const std::int64_t countIn = std::max(3 * slot, kMinCountInUs * den);
    // The beats fall at 0, one third and two thirds of the count-in, and the first term at its
    // end.
    for (int k = 0; k < 3; ++k) s.beats[std::size_t(k)] = At(k * countIn, 3 * den, s.refreshMilliHz);
    for (int i = 0; i < settings.terms; ++i) {
        s.onsets.push_back(At(countIn + i * slot, den, s.refreshMilliHz));
        s.offsets.push_back(At(countIn + i * slot + flash, den, s.refreshMilliHz));
    }
    // Taken from the exact end of the last flash, not from its rounded offset.
    s.answerAt = At(countIn + (settings.terms - 1) * slot + flash + kTailBlankUs * den, den, s.refreshMilliHz);
    return s;
}

// Lays the steps out in the order they are due, since Advance looks no further than the next one.
Player::Player(Schedule schedule) : m_schedule(std::move(schedule))
{
    for (int k = 0; k < 3; ++k) m_steps.push_back({m_schedule.beats[std::size_t(k)], {View::Ready, k}});
    const std::size_t n = m_schedule.onsets.size();
    for (std::size_t i = 0; i < n; ++i) {
        m_steps.push_back({m_schedule.onsets[i], {View::Term, int(i)}});
        // With no gap (or one rounded away) the next term takes the place at once.
        if (i + 1 == n || m_schedule.offsets[i] < m_schedule.onsets[i + 1])
            m_steps.push_back({m_schedule.offsets[i], {View::Blank, int(i)}});
    }
    m_steps.push_back({m_schedule.answerAt, {View::Answer, 0}});
}

// Reads the step at m_next unchecked, so Advance asks Finished() first.
std::int64_t Player::NextDue() const { return m_steps[m_next].due + m_slide; }

std::int64_t Player::ToleranceUs() const
{
    const int mHz = m_schedule.refreshMilliHz;
    return mHz == 0 ? kUnknownFrameUs : RoundDiv(kNsPerS, mHz);
}

void Player::SlideBy(std::int64_t late)
{
    // Lateness of up to one frame is let pass, and later steps keep their times.
    if (late <= ToleranceUs()) return;
    const int mHz = m_schedule.refreshMilliHz;
    // Rounded up to whole frames, so later steps stay on frame boundaries: at 60000 mHz, 20000 µs
    // late slides by 2 frames, 33333 µs.
    m_slide += mHz == 0 ? late : RoundDiv((late * mHz + kNsPerS - 1) / kNsPerS * kNsPerS, mHz);
}

void Player::Delay(std::int64_t late)
{
    if (!Finished()) SlideBy(late);
}

bool Player::Advance(std::int64_t now)
{
    if (Finished() || now < NextDue()) return false;
    // Slides before moving on, measured against the step now due. One call shows one step, so a
    // late caller still gets every term in turn.
    SlideBy(now - NextDue());
    m_shown = m_steps[m_next++].view;
    return true;
}

}  // namespace flash
