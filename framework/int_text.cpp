/*
 * Parses a leading decimal number in one pass, clamping as it goes.
 */
#include "framework/int_text.h"

#include <climits>

namespace platform {
namespace {
constexpr std::size_t kMaxCharacters = 63;

bool IsBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
}
}  // namespace

IntReading ReadLeadingInt(std::u16string_view text)
{
    // The cut comes first, so leading blanks use up the 63 characters too.
    text = text.substr(0, kMaxCharacters);
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';

    const std::size_t firstDigit = i;
    long long magnitude = 0;
    bool overflow = false;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        magnitude = magnitude * 10 + (text[i] - u'0');
        // The limit is 2147483648, one above INT_MAX, because that magnitude is valid after a
        // minus sign; without one, the INT_MAX check below rejects it.
        if (magnitude > -(long long)INT_MIN) {
            overflow = true;
            magnitude = -(long long)INT_MIN;
        }
    }
    // A lone sign also ends here.
    if (i == firstDigit) return {IntReading::NoInteger, 0};
    const long long value = negative ? -magnitude : magnitude;
    if (overflow || value > INT_MAX || value < INT_MIN)
        return {IntReading::OutOfRange, negative ? INT_MIN : INT_MAX};
    return {IntReading::Read, int(value)};
}

}  // namespace platform
