// Splits one file into tokens: names, numbers, strings with their escapes resolved, and
// the signs , | { } ( ) #. Comments and white space are dropped.
#pragma once

#include "token.h"

#include <vector>

namespace rc2cpp {

// Ends with a TokenKind::End token. Throws ScriptError.
std::vector<Token> lex(const SourceFile& file);

}  // namespace rc2cpp
