/*
 * Writes integers and times as UTF-16 text in integer arithmetic, so 1605 ms becomes 1.605 without
 * floating-point rounding.
 */
#include "drill/flash/text.h"

#include <charconv>

namespace flash {

std::u16string Decimal(std::int64_t value)
{
    // The longest 64-bit value takes 20 characters, sign included.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return std::u16string(digits, end);
}

std::u16string SecondsText(int ms)
{
    std::u16string text = Decimal(ms / 1000);
    const int fraction = ms % 1000;
    if (fraction == 0) return text;
    text += u'.';
    text += char16_t(u'0' + fraction / 100);
    text += char16_t(u'0' + fraction / 10 % 10);
    if (fraction % 10) text += char16_t(u'0' + fraction % 10);
    return text;
}

}  // namespace flash
