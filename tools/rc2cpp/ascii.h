// ASCII character tests shared by the lexer and the tokens: scripts spell their keywords
// and punctuation in ASCII whatever the locale.
#pragma once

#include <algorithm>
#include <string_view>

namespace rc2cpp {

inline bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

inline char lowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Keywords ignore case, as the resource compiler's do.
inline bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, {}, lowerAscii, lowerAscii);
}

}  // namespace rc2cpp
