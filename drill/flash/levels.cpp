#include "drill/flash/levels.h"

#include "drill/flash/settings.h"
#include "drill/flash/text.h"

#include <array>
#include <string>

namespace flash {

namespace {
// The marks of the Japanese flash anzan grade exams (2 digits 6 terms in 9 s, 3 digits 6 terms
// in 5 s, 3 digits 15 terms in 3 s at the top grade) and the world record of the flash event
// (3 digits, 15 terms in 1.60 s); the steps between them are the term counts and times that
// abacus schools drill, placed by the difficulty score of the memory-sports flash-number
// discipline, n·m·2^(m−1)/t². A test keeps the order.
constexpr std::array kLevels{
    Level{1, 4, 4000},   Level{1, 5, 4000},   Level{2, 6, 9000},   Level{1, 5, 3000},
    Level{2, 6, 6000},   Level{1, 10, 6000},  Level{3, 3, 3000},   Level{2, 10, 7000},
    Level{3, 6, 5000},   Level{2, 15, 10000}, Level{3, 6, 4000},   Level{3, 10, 6000},
    Level{2, 15, 6000},  Level{3, 10, 4000},  Level{3, 15, 5000},  Level{3, 15, 4000},
    Level{3, 15, 3000},  Level{3, 15, 2000},  Level{3, 15, 1800},  Level{3, 15, 1600},
};
}  // namespace

std::span<const Level> Levels() { return kLevels; }

std::u16string LevelName(const Level& level)
{
    return Decimal(level.digits) + u" 位 " + Decimal(level.terms) + u" 口 " + SecondsText(level.wholeMs) + u" 秒";
}

Settings LevelSettings(int level)
{
    const Level& l = kLevels.at(std::size_t(level));
    return Settings{level, l.digits, l.terms, 0, 0, false};
}

Settings CustomSettings(int digits, int terms, int flashMs, int gapMs, bool subtract)
{
    return Settings{kCustom, digits, terms, flashMs, gapMs, subtract};
}

std::u16string NumberedLevelName(int index)
{
    return u"第 " + Decimal(index + 1) + u" 级：" + LevelName(Levels()[std::size_t(index)]);
}

}  // namespace flash
