// What the trainer writes of a round: the ready beats, a term as it flashes and as it is
// listed after, the result, and how the round is timed.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace flash {

// "●", "● ●", "● ● ●": the beats of the count-in shown so far, from 1.
std::u16string ReadyBeats(int shown);
// A term on the display: "8", "−12".
std::u16string TermShown(std::int64_t term);
// The terms and their total as the result lists them: "65 + 93 − 12 = 146".
std::u16string TermsListed(std::span<const std::int64_t> terms, std::int64_t total);
// "对了！正确答案是 27。" or "不对。正确答案是 27。", then the terms listed on a line of their own.
std::u16string ResultText(bool right, std::span<const std::int64_t> terms, std::int64_t total);
// How the rounds are timed, for the teacher: rounded to the screen's frames (`refreshMilliHz`,
// 0 when the screen does not tell it), and how far the last round slid behind a busy machine.
std::u16string TimingText(int refreshMilliHz, std::int64_t lastSlideUs);

}  // namespace flash
