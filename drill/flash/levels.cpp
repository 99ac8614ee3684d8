#include "drill/flash/levels.h"

#include "drill/flash/settings.h"

#include <array>
#include <cmath>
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

std::u16string Number(int n)
{
    std::u16string text;
    do text.insert(text.begin(), char16_t(u'0' + n % 10));
    while ((n /= 10) > 0);
    return text;
}
}  // namespace

std::span<const Level> Levels() { return kLevels; }

std::u16string LevelName(const Level& level)
{
    std::u16string seconds = Number(level.wholeMs / 1000);
    if (const int ms = level.wholeMs % 1000; ms != 0) {
        seconds += u'.';
        seconds += char16_t(u'0' + ms / 100);
        seconds += char16_t(u'0' + ms / 10 % 10);
        if (ms % 10 != 0) seconds += char16_t(u'0' + ms % 10);
    }
    return Number(level.digits) + u" 位 " + Number(level.terms) + u" 口 " + seconds + u" 秒";
}

double Difficulty(const Level& level)
{
    const double perTerm = level.wholeMs / 1000.0 / level.terms;
    return level.terms * level.digits * std::ldexp(1.0, level.digits - 1) / (perTerm * perTerm);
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

bool InRange(const Settings& s)
{
    if (s.level != kCustom) return s.level >= 0 && std::size_t(s.level) < kLevels.size() && s == LevelSettings(s.level);
    return s.digits >= kMinDigits && s.digits <= kMaxDigits && s.terms >= kMinTerms && s.terms <= kMaxTerms &&
           s.flashMs >= kMinFlashMs && s.flashMs <= kMaxFlashMs && s.gapMs >= kMinGapMs && s.gapMs <= kMaxGapMs;
}

}  // namespace flash
