// VERSIONINFO: the fixed part, one StringFileInfo language block and the VarFileInfo
// translation.
#pragma once

#include "script.h"
#include "token_cursor.h"

namespace rc2cpp {

// The cursor stands after "id VERSIONINFO".
VersionInfo parseVersionInfo(TokenCursor& cursor);

}  // namespace rc2cpp
