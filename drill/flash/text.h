// What the trainer's readers and writers share: the blanks a typed field may have around its
// text, the digits an input method types, and the one writer of numbers and of seconds.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace flash {

constexpr bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == 0x00A0 || c == 0x3000; }

constexpr std::u16string_view Trimmed(std::u16string_view text)
{
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// 0–9 for an ASCII or a full-width digit (as a Chinese input method types them), else -1.
constexpr int DigitValue(char16_t c)
{
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= 0xFF10 && c <= 0xFF19) return c - 0xFF10;
    return -1;
}

std::u16string Decimal(std::int64_t value);
// Milliseconds as a pupil reads seconds: whole ones bare ("4"), else with two decimals or
// three when the milliseconds need them ("0.70", "1.60", "1.605").
std::u16string SecondsText(int ms);

}  // namespace flash
