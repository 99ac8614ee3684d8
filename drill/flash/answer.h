// The pupil's answer, read from its field, and the score of a session.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace flash {

struct AnswerReading {
    bool ok = false;
    std::int64_t value = 0;
    std::u16string message;  // why the answer was not read
};

// Digits only (ASCII or full-width, as a Chinese input method types them), blanks around
// them ignored; a round's total is never negative, so a sign is not a number here.
AnswerReading ReadAnswer(std::u16string_view text);

struct Score {
    int right = 0;
    int asked = 0;  // a round stopped before its answer is not counted
    int streak = 0;
    int bestStreak = 0;

    void Count(bool correct);
};

}  // namespace flash
