// DIALOGEX: the header, STYLE, EXSTYLE, CAPTION and FONT, and the control statements.
#pragma once

#include "script.h"
#include "token_cursor.h"

namespace rc2cpp {

// The cursor stands after "id DIALOGEX".
Dialog parseDialog(TokenCursor& cursor, int id);

}  // namespace rc2cpp
