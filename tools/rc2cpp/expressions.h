// The values inside statements: numbers and identifiers, style expressions with |, and
// texts made of adjacent string literals.
#pragma once

#include "token_cursor.h"
#include "framework/wintypes.h"

#include <cstdint>
#include <string>

namespace rc2cpp {

// A number, or a standard identifier such as IDC_STATIC, within [min, max].
std::int64_t parseNumber(TokenCursor& cursor, std::int64_t min, std::int64_t max);

int parseId(TokenCursor& cursor);
int parseCoordinate(TokenCursor& cursor);
WORD parseWord(TokenCursor& cursor);
DWORD parseDword(TokenCursor& cursor);

// Terms joined by |, each a style name or number, added to the statement's defaults.
DWORD parseStyle(TokenCursor& cursor, DWORD defaults = 0);

// Adjacent string literals (#defined names included) joined into one text.
std::string parseTextUtf8(TokenCursor& cursor);
std::u16string parseText(TokenCursor& cursor);

}  // namespace rc2cpp
