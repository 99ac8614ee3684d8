/*
 * Turns a seed and settings into signed terms and their running total. Signs and magnitudes come
 * from one SplitMix64 stream, so the number and order of draws decide the terms: an extra draw
 * shifts those after it.
 */
#include "drill/flash/terms.h"

#include <algorithm>

namespace flash {

std::uint64_t SplitMix64::Next()
{
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
}

std::uint64_t SplitMix64::Below(std::uint64_t bound)
{
    // Unsigned wrap-around makes 0 - bound equal 2^64 - bound, which leaves the same remainder as
    // 2^64.
    const std::uint64_t threshold = (0 - bound) % bound;
    for (;;) {
        const std::uint64_t r = Next();
        if (r >= threshold) return r % bound;
    }
}

namespace {
// A magnitude in [lo, hi] other than `avoid`.
std::int64_t Magnitude(SplitMix64& random, std::int64_t lo, std::int64_t hi, std::int64_t avoid)
{
    const bool excluded = avoid >= lo && avoid <= hi;
    std::int64_t m = lo + std::int64_t(random.Below(std::uint64_t(hi - lo + 1 - (excluded ? 1 : 0))));
    // The range was drawn one short, so values from avoid up move by one: for 1 to 9 without 4, a
    // drawn 4 becomes 5 and 8 becomes 9.
    if (excluded && m >= avoid) ++m;
    return m;
}
}  // namespace

Round DrawRound(const Settings& settings, std::uint32_t seed)
{
    Round round{settings, seed, {}, 0};
    std::int64_t lo = 1;
    for (int d = 1; d < settings.digits; ++d) lo *= 10;
    const std::int64_t hi = lo == 1 ? 9 : lo * 10 - 1;
    SplitMix64 random(seed);
    std::int64_t previous = 0;
    for (int i = 0; i < settings.terms; ++i) {
        // Subtraction is possible when some magnitude other than the previous one fits the total.
        const std::int64_t most = std::min(hi, round.total);
        const std::int64_t choices = most < lo ? 0 : most - lo + 1 - (previous >= lo && previous <= most ? 1 : 0);
        // The sign is drawn last in the chain, so no draw is spent where subtraction is
        // impossible.
        const bool negative = settings.subtract && i > 0 && choices > 0 && (random.Next() >> 63) != 0;
        const std::int64_t m = Magnitude(random, lo, negative ? most : hi, previous);
        round.terms.push_back(negative ? -m : m);
        round.total += negative ? -m : m;
        previous = m;
    }
    return round;
}

}  // namespace flash
