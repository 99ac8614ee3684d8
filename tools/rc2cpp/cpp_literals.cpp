#include "cpp_literals.h"

#include <algorithm>
#include <cstdio>

namespace rc2cpp {

namespace {

// Short lines keep diffs and editors happy; 64 bytes are at most 256 characters escaped.
constexpr std::size_t kBytesPerLine = 64;

bool isPrintableAscii(char32_t c)
{
    return c >= 0x20 && c < 0x7F;
}

// Quotes and backslashes need escapes; '?' does too, since "??=" would warn as a trigraph.
std::string_view simpleEscape(char32_t c)
{
    switch (c) {
    case '"': return "\\\"";
    case '\\': return "\\\\";
    case '?': return "\\?";
    case '\n': return "\\n";
    case '\t': return "\\t";
    default: return {};
    }
}

bool isOctalDigit(char c)
{
    return c >= '0' && c <= '7';
}

// The shortest octal escape, unless a digit follows: an octal escape takes up to three
// digits, so that digit would join it.
void appendOctal(std::string& out, unsigned char byte, bool nextIsOctalDigit)
{
    out += '\\';
    if (byte >= 0100 || nextIsOctalDigit)
        out += static_cast<char>('0' + (byte >> 6));
    if (byte >= 010 || nextIsOctalDigit)
        out += static_cast<char>('0' + ((byte >> 3) & 7));
    out += static_cast<char>('0' + (byte & 7));
}

void appendByte(std::string& out, unsigned char byte, bool nextIsOctalDigit)
{
    if (const std::string_view escape = simpleEscape(byte); !escape.empty())
        out += escape;
    else if (isPrintableAscii(byte))
        out += static_cast<char>(byte);
    else
        appendOctal(out, byte, nextIsOctalDigit);
}

}  // namespace

std::string formatted(const char* format, unsigned value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

std::string utf16Literal(std::u16string_view text)
{
    std::string out = "u\"";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        const bool pairStart = c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
        if (pairStart) {
            const char32_t codePoint = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
            out += formatted("\\U%08X", codePoint);
        } else if (const std::string_view escape = simpleEscape(c); !escape.empty()) {
            out += escape;
        } else if (isPrintableAscii(c)) {
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7F) {
            // Control characters may not be written as \u in C++20.
            out += formatted("\\%03o", c);
        } else {
            out += formatted("\\u%04X", c);
        }
    }
    out += '"';
    return out;
}

std::string byteLiteral(std::string_view bytes, std::string_view indent)
{
    std::string out;
    out.reserve(bytes.size() * 3);
    std::size_t lineBegin = 0;
    do {
        const std::size_t lineEnd = std::min(bytes.size(), lineBegin + kBytesPerLine);
        if (lineBegin > 0)
            out += '\n';
        out += indent;
        out += '"';
        for (std::size_t i = lineBegin; i < lineEnd; ++i)
            appendByte(out, static_cast<unsigned char>(bytes[i]), i + 1 < lineEnd && isOctalDigit(bytes[i + 1]));
        out += '"';
        lineBegin = lineEnd;
    } while (lineBegin < bytes.size());
    return out;
}

}  // namespace rc2cpp
