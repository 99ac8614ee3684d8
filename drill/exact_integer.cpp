/*
 * Does its arithmetic in base 2^32, limb by limb from the least significant, with 64-bit
 * intermediates passing the overflow upward. A carry out of the fourth limb is dropped, so results
 * wrap modulo 2^128.
 */
#include "drill/exact_integer.h"

#include <algorithm>

ExactInteger& ExactInteger::operator+=(std::uint32_t addend)
{
    std::uint64_t carry = addend;
    for (std::uint32_t& limb : m_limbs) {
        const std::uint64_t sum = std::uint64_t(limb) + carry;
        limb = std::uint32_t(sum);
        carry = sum >> 32;
    }
    return *this;
}

ExactInteger& ExactInteger::operator*=(std::uint32_t factor)
{
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : m_limbs) {
        // Fits 64 bits even at the extremes: (2^32 − 1)² + (2^32 − 1) is below 2^64.
        const std::uint64_t product = std::uint64_t(limb) * factor + carry;
        limb = std::uint32_t(product);
        carry = product >> 32;
    }
    return *this;
}

std::u16string ExactInteger::ToDecimal() const
{
    // The division uses up a copy. Its loop runs at least once, so zero gives "0" and not an empty
    // string.
    Limbs rest = m_limbs;
    std::u16string digits;
    do {
        // Divide by ten from the top limb down; the remainder is the next digit.
        std::uint64_t remainder = 0;
        for (auto limb = rest.rbegin(); limb != rest.rend(); ++limb) {
            // The remainder is at most 9, so the quotient by ten fits a limb again.
            const std::uint64_t value = (remainder << 32) | *limb;
            *limb = std::uint32_t(value / 10);
            remainder = value % 10;
        }
        digits += char16_t(u'0' + remainder);
    } while (rest != Limbs{});
    std::reverse(digits.begin(), digits.end());
    return digits;
}
