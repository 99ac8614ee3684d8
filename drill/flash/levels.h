// The graded levels of the flash trainer, easiest first.
#pragma once

#include <span>
#include <string>

namespace flash {

struct Level {
    int digits;   // per term
    int terms;
    int wholeMs;  // the time of all its terms together, as the grade exams state it
};

// Ordered by the memory-sports measure n·m·2^(m−1)/t², t the seconds per term.
std::span<const Level> Levels();
// "3 位 15 口 1.60 秒": digits, terms and the whole time.
std::u16string LevelName(const Level& level);
// "第 20 级：3 位 15 口 1.60 秒": the level's number in the table and its name.
std::u16string NumberedLevelName(int index);

}  // namespace flash
