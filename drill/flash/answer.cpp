/*
 * Turns the typed text into a number or a message for the pupil, and keeps the counts of a
 * session. Reading stops at the first character that is no digit or that makes the number too
 * long.
 */
#include "drill/flash/answer.h"

#include "drill/flash/text.h"

#include <algorithm>

namespace flash {

namespace {
constexpr std::size_t kMaxAnswerDigits = 18;  // leading zeros aside; well past any total, inside 64 bits
}

AnswerReading ReadAnswer(std::u16string_view text)
{
    text = Trimmed(text);
    if (text.empty()) return {false, 0, u"请先输入答案。"};
    std::int64_t value = 0;
    std::size_t digits = 0;
    for (char16_t c : text) {
        const int d = DigitValue(c);
        if (d < 0) return {false, 0, u"答案只能是数字。"};
        // Leading zeros leave value and digits at 0, so "007" has one digit. Testing before the
        // multiplication keeps value below 10^18.
        if ((value != 0 || d != 0) && ++digits > kMaxAnswerDigits) return {false, 0, u"这个数太大了：答案不会超过 18 位。"};
        value = value * 10 + d;
    }
    return {true, value, {}};
}

void Score::Count(bool correct)
{
    ++asked;
    if (correct) {
        ++right;
        bestStreak = std::max(bestStreak, ++streak);
    } else {
        // A miss ends the current streak; bestStreak keeps its peak.
        streak = 0;
    }
}

}  // namespace flash
