// Icons from the program's resources. Handles are shared and live as long as the program.
#pragma once

#include "framework/wintypes.h"

namespace platform {
// Null when the resources have no such icon.
HICON LoadIconResource(UINT id);
}  // namespace platform
