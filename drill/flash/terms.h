// The terms of a round, drawn from a generator of our own so that a seed gives the same
// terms on every platform and in every later version (docs/round-codes.md).
#pragma once

#include "drill/flash/settings.h"

#include <cstdint>
#include <vector>

namespace flash {

// SplitMix64 (Steele, Lea and Flood, 2014): the state steps by 0x9E3779B97F4A7C15 and each
// output is the state through the finaliser below. Small, fast, and fully specified.
class SplitMix64 {
public:
    explicit SplitMix64(std::uint64_t seed) : m_state(seed) {}
    std::uint64_t Next();
    // Uniform in [0, bound), bound > 0: outputs below 2^64 mod bound are drawn again.
    std::uint64_t Below(std::uint64_t bound);

private:
    std::uint64_t m_state;
};

struct Round {
    Settings settings;
    std::uint32_t seed = 0;
    std::vector<std::int64_t> terms;  // signed: a negative term is taken away
    std::int64_t total = 0;
};

// Each term has the settings' number of digits (1 to 9 for one digit), is never equal in
// magnitude to the one before, and with subtraction on is negative half the time it can be:
// never first, and never taking the running total below zero.
Round DrawRound(const Settings& settings, std::uint32_t seed);

}  // namespace flash
