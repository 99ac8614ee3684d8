/*
 * Parses the values that statements are made of: numbers, ids, styles and strings. The narrower
 * number parsers all go through parseNumber() with their own limits, so the range is checked
 * before the cast to a smaller type. Names are looked up in the symbol tables, and an unknown one
 * is an error.
 */
#include "expressions.h"

#include "symbols.h"
#include "utf8.h"

#include <limits>

namespace rc2cpp {

// Both limits are inclusive. A name such as a standard id is held to the same range as a literal
// number.
std::int64_t parseNumber(TokenCursor& cursor, std::int64_t min, std::int64_t max)
{
    const Token& token = cursor.peek();
    std::int64_t value = 0;
    if (token.kind == TokenKind::Number) {
        value = token.number;
    } else if (token.kind == TokenKind::Identifier) {
        const auto standard = standardIdentifier(token.text);
        if (!standard)
            cursor.fail("unknown identifier '" + token.text + "'");
        value = *standard;
    } else {
        cursor.fail("expected a number");
    }
    if (value < min || value > max)
        cursor.fail("value " + std::to_string(value) + " out of range");
    // Taken only after the checks, so that a failure is raised while the cursor still stands at
    // the offending token.
    cursor.take();
    return value;
}

int parseId(TokenCursor& cursor)
{
    // The lower limit is IDC_STATIC, which is -1 in Win32, because controls that need no id of
    // their own use it.
    return static_cast<int>(parseNumber(cursor, IDC_STATIC, std::numeric_limits<WORD>::max()));
}

// Dialog templates store positions and sizes as 16-bit numbers.
int parseCoordinate(TokenCursor& cursor)
{
    return static_cast<int>(parseNumber(cursor, std::numeric_limits<std::int16_t>::min(),
                                        std::numeric_limits<std::int16_t>::max()));
}

WORD parseWord(TokenCursor& cursor)
{
    return static_cast<WORD>(parseNumber(cursor, 0, std::numeric_limits<WORD>::max()));
}

DWORD parseDword(TokenCursor& cursor)
{
    return static_cast<DWORD>(parseNumber(cursor, 0, std::numeric_limits<DWORD>::max()));
}

namespace {

DWORD parseStyleTerm(TokenCursor& cursor)
{
    const Token& token = cursor.peek();
    if (token.kind == TokenKind::Number)
        return cursor.take().number;
    if (token.kind != TokenKind::Identifier)
        cursor.fail("expected a style");
    const auto value = styleValue(token.text);
    if (!value)
        cursor.fail("unknown style name '" + token.text + "'");
    cursor.take();
    return *value;
}

}  // namespace

DWORD parseStyle(TokenCursor& cursor, DWORD defaults)
{
    DWORD style = defaults;
    // At least one term is required, and each '|' must be followed by another, so "WS_CHILD |"
    // with nothing after it fails.
    do {
        style |= parseStyleTerm(cursor);
    } while (cursor.takePunctuation('|'));
    return style;
}

std::string parseTextUtf8(TokenCursor& cursor)
{
    if (cursor.peek().kind != TokenKind::String)
        cursor.fail("expected a string");
    std::string text;
    // Adjacent literals are joined as in C: "ab" "cd" gives abcd. An empty literal is accepted,
    // but a missing one is not.
    while (cursor.peek().kind == TokenKind::String)
        text += cursor.take().text;
    return text;
}

std::u16string parseText(TokenCursor& cursor)
{
    // Each literal was checked as UTF-8 when it was read, so the whole is too.
    return utf8ToUtf16(parseTextUtf8(cursor)).value();
}

}  // namespace rc2cpp
