// An independent statement of how a settings field's text reads as a whole number, for the
// fuzz targets to hold the framework's reader against: it works on the digits as text and
// compares them with the limits' own digits, so no arithmetic is shared with the reader.
#pragma once

#include <climits>
#include <string>
#include <string_view>

namespace fuzz_model {

struct Reading {
    enum Outcome { Read,
                   NoInteger,
                   OutOfRange } outcome;
    int value;
};

inline Reading ReadLeadingInt(std::u16string_view text)
{
    // Only the first 63 characters count.
    if (text.size() > 63) text = text.substr(0, 63);
    std::size_t at = 0;
    // The blanks a "%d" conversion skips: space, tab, newline, vertical tab, form feed, return.
    while (at < text.size() && std::u16string_view(u" \t\n\v\f\r").find(text[at]) != std::u16string_view::npos) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == u'-' || text[at] == u'+')) {
        negative = text[at] == u'-';
        ++at;
    }
    std::string digits;
    while (at < text.size() && text[at] >= u'0' && text[at] <= u'9') digits += char(text[at++]);
    if (digits.empty()) return {Reading::NoInteger, 0};

    // Leading zeros say nothing; compare the rest with the largest magnitude of each sign.
    const std::size_t first = digits.find_first_not_of('0');
    const std::string significant = first == std::string::npos ? "0" : digits.substr(first);
    const std::string limit = negative ? "2147483648" : "2147483647";
    const bool tooLarge = significant.size() > limit.size() || (significant.size() == limit.size() && significant > limit);
    if (tooLarge) return {Reading::OutOfRange, negative ? INT_MIN : INT_MAX};
    if (negative && significant == limit) return {Reading::Read, INT_MIN};
    const int magnitude = std::stoi(significant);
    return {Reading::Read, negative ? -magnitude : magnitude};
}

}  // namespace fuzz_model
