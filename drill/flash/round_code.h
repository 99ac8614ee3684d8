// Round codes: a short text that makes a round again, settings and terms alike. The format
// is versioned and written down in docs/round-codes.md; a code once given keeps its round.
#pragma once

#include "drill/flash/settings.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace flash {

// Of each pair that reads alike one is left out (0 O Q, 1 I L, 2 Z, 5 S, 8 B, 6 G, U V),
// so a code read out or copied from a board cannot be mistaken.
inline constexpr std::u16string_view kCodeAlphabet = u"23456789ACDEFHJKMNPRTVWXY";

// The largest seed a code can carry for these settings: levels carry 32 bits, custom rounds 13.
std::uint32_t MaxSeed(const Settings& settings);

// settings in range, seed at most MaxSeed(settings).
std::u16string MakeRoundCode(const Settings& settings, std::uint32_t seed);

struct CodeReading {
    bool ok = false;
    Settings settings;
    std::uint32_t seed = 0;
    std::u16string message;  // why the code was refused, in the window's words
};

// Letters in either case, spaces around the code ignored.
CodeReading ReadRoundCode(std::u16string_view text);

}  // namespace flash
