/*
 * Reads the text of a settings field into an int, or into a message that names the field and its
 * range. Both readers trim the text, build the number digit by digit under a ceiling, and check
 * the range last, so a malformed field and one out of range get different messages.
 */
#include "drill/flash/custom_fields.h"

#include "drill/flash/text.h"

#include <algorithm>
#include <string>

namespace flash {

namespace {
// Far above any range here, so a long string of digits is out of range, not an overflow.
constexpr long long kCeiling = 1'000'000'000;

std::u16string Between(std::u16string_view what, const std::u16string& low, const std::u16string& high, std::u16string_view unit)
{
    return std::u16string(what) + u"要在 " + low + u" 到 " + high + std::u16string(unit) + u"之间。";
}
}  // namespace

FieldReading ReadWholeField(std::u16string_view text, int min, int max, std::u16string_view what)
{
    text = Trimmed(text);
    long long value = 0;
    for (char16_t c : text) {
        if (DigitValue(c) < 0) {
            // Digits never make the value negative, so −1 marks a character that is none and leads
            // to the format message below.
            value = -1;
            break;
        }
        value = std::min(kCeiling, value * 10 + DigitValue(c));
    }
    if (text.empty() || value < 0) return {false, 0, std::u16string(what) + u"请填整数，如 " + Decimal(min) + u"。"};
    if (value < min || value > max) return {false, 0, Between(what, Decimal(min), Decimal(max), u" ")};
    return {true, int(value), {}};
}

FieldReading ReadSecondsField(std::u16string_view text, int minMs, int maxMs, std::u16string_view what)
{
    text = Trimmed(text);
    const FieldReading bad{false, 0, std::u16string(what) + u"请填秒数，如 0.60。"};
    long long whole = 0, thousandths = 0;
    int decimals = 0, digits = 0;
    bool point = false, roundUp = false;
    for (char16_t c : text) {
        // A full stop, a full-width one or the ideographic one serves as the decimal point. A
        // second one goes on to DigitValue like any other character.
        if ((c == u'.' || c == 0xFF0E || c == 0x3002) && !point) {
            point = true;
            continue;
        }
        const int d = DigitValue(c);
        if (d < 0) return bad;
        ++digits;
        if (!point) whole = std::min(kCeiling, whole * 10 + d);
        else if (++decimals <= 3) thousandths = thousandths * 10 + d;
        else if (decimals == 4) roundUp = d >= 5;
    }
    // Refuses blank text and a lone point, while ".5" and "5." pass.
    if (digits == 0) return bad;
    // Pads to three decimals: "0.6" has 6 thousandths so far and needs 600.
    for (; decimals < 3; ++decimals) thousandths *= 10;
    const long long ms = whole * 1000 + thousandths + (roundUp ? 1 : 0);
    if (ms < minMs || ms > maxMs) return {false, 0, Between(what, SecondsText(minMs), SecondsText(maxMs), u" 秒")};
    return {true, int(ms), {}};
}

}  // namespace flash
