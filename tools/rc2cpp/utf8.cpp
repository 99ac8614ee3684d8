/*
 * Decodes UTF-8 one code point at a time and appends each as one or two UTF-16 units. The first
 * malformed sequence ends the conversion with nullopt, so no partial text gets out; empty input
 * gives an empty string.
 */
#include "utf8.h"

namespace rc2cpp {

namespace {

struct Decoded {
    char32_t codePoint;
    std::size_t length;
};

// The code point starting at bytes[at], or nullopt when the sequence is malformed.
std::optional<Decoded> decodeOne(std::string_view bytes, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(bytes[at]);
    if (lead < 0x80)
        return Decoded{lead, 1};

    std::size_t length = 0;
    char32_t codePoint = 0;
    char32_t smallest = 0;
    // The lead byte's high bits give the length, its low bits the first part of the value;
    // smallest is the least code point that needs that length. A stray continuation byte matches
    // no case.
    if ((lead & 0xE0) == 0xC0) {
        length = 2, codePoint = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, codePoint = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, codePoint = lead & 0x07, smallest = 0x10000;
    } else {
        return std::nullopt;
    }
    if (at + length > bytes.size())
        return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(bytes[at + i]);
        if ((next & 0xC0) != 0x80)
            return std::nullopt;
        // Each continuation byte adds six bits: E5 AE 8B grows from 0x5 to 0x16E to 0x5B8B.
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    if (codePoint < smallest || codePoint > 0x10FFFF || surrogate)
        return std::nullopt;
    return Decoded{codePoint, length};
}

void appendUtf16(std::u16string& out, char32_t codePoint)
{
    if (codePoint < 0x10000) {
        out += static_cast<char16_t>(codePoint);
        return;
    }
    // The 20 bits left are split in two: 0x1F600 becomes 0xF600, then the pair 0xD83D 0xDE00.
    codePoint -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (codePoint >> 10));
    out += static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF));
}

}  // namespace

std::optional<std::u16string> utf8ToUtf16(std::string_view bytes)
{
    std::u16string out;
    for (std::size_t at = 0; at < bytes.size();) {
        const auto decoded = decodeOne(bytes, at);
        if (!decoded)
            return std::nullopt;
        appendUtf16(out, decoded->codePoint);
        at += decoded->length;
    }
    return out;
}

}  // namespace rc2cpp
