// A non-negative integer wide enough for any question's result: a product of eight
// numbers below 1000 needs 80 bits. Portable: no compiler's 128-bit type is needed.
#pragma once

#include <array>
#include <cstdint>
#include <string>

class ExactInteger {
public:
    ExactInteger() = default;
    explicit ExactInteger(std::uint32_t value) : m_limbs{value, 0, 0, 0} {}

    bool IsZero() const { return m_limbs == Limbs{}; }
    ExactInteger& operator+=(std::uint32_t addend);
    ExactInteger& operator*=(std::uint32_t factor);
    friend bool operator==(const ExactInteger&, const ExactInteger&) = default;

    std::u16string ToDecimal() const;

private:
    using Limbs = std::array<std::uint32_t, 4>;  // least significant first
    Limbs m_limbs{};
};
