// When a round shows what: every time in microseconds from the round's start, each one
// computed from the start (never from the time before it), so rounding never accumulates.
#pragma once

#include "drill/flash/settings.h"

#include <array>
#include <cstdint>
#include <vector>

namespace flash {

constexpr std::int64_t kMinCountInUs = 1'000'000;  // the ready sign lasts at least this
constexpr std::int64_t kTailBlankUs = 500'000;     // blank after the last term, before the answer
constexpr int kMinRefreshMilliHz = 20'000, kMaxRefreshMilliHz = 1'000'000;

struct Schedule {
    std::array<std::int64_t, 3> beats{};  // the count-in's three beats, over 3 terms' time or 1 s, whichever is longer
    std::vector<std::int64_t> onsets;     // term i is shown from onsets[i] ...
    std::vector<std::int64_t> offsets;    // ... until offsets[i]
    std::int64_t answerAt = 0;            // the answer is asked
    int refreshMilliHz = 0;               // the frame rate the times were rounded to; 0 for none
};

// refreshMilliHz: the screen's refresh rate in thousandths of a hertz (59940 for 59.94 Hz),
// or 0 when the platform does not tell it; a rate outside 20 to 1000 Hz counts as 0. With a
// rate, every time is rounded to the nearest frame counted from the round's start.
Schedule MakeSchedule(const Settings& settings, int refreshMilliHz);

// What the display shows.
struct View {
    enum Kind { Nothing, Ready, Term, Blank, Answer };
    Kind kind = Nothing;
    int index = 0;  // the beat (0 to 2) or the term
    friend bool operator==(const View&, const View&) = default;
};

// Plays a schedule against a clock it is told. A change shown late by up to a frame is
// absorbed by the flash it ends or begins: the rest keeps to the round's start, so a busy
// machine's usual lateness neither drifts the round nor shortens a flash by more than a
// frame. A change later than that slides the rest of the round by its lateness (rounded up
// to whole frames when the schedule has a rate), once, so a stall never shortens a flash
// or closes a gap. Changes are taken one per call, so after a stall no term is skipped and
// none comes in a burst.
class Player {
public:
    static constexpr std::int64_t kUnknownFrameUs = 16'667;  // with no rate told: a 60 Hz frame, the commonest

    explicit Player(Schedule schedule);
    std::int64_t ToleranceUs() const;  // one frame of the schedule's rate

    // now: microseconds since the round's start. Shows the next change if it is due;
    // true when the view changed.
    bool Advance(std::int64_t now);
    View Shown() const { return m_shown; }
    bool Finished() const { return m_next == m_steps.size(); }
    std::int64_t NextDue() const;  // when the next change is due; only while not finished
    std::int64_t Slide() const { return m_slide; }
    // The next change cannot come before `late` past its due time (a sound cannot start
    // sooner): the rest slides as it would for a change shown that late.
    void Delay(std::int64_t late);

private:
    void SlideBy(std::int64_t late);
    struct Step {
        std::int64_t due;
        View view;
    };
    Schedule m_schedule;
    std::vector<Step> m_steps;
    std::size_t m_next = 0;
    std::int64_t m_slide = 0;
    View m_shown;
};

}  // namespace flash
