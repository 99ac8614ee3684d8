// The names a script may use without defining them: the framework's style constants and
// the standard identifiers.
#pragma once

#include "framework/wintypes.h"

#include <optional>
#include <string_view>

namespace rc2cpp {

std::optional<DWORD> styleValue(std::string_view name);

// IDC_STATIC and VS_VERSION_INFO.
std::optional<int> standardIdentifier(std::string_view name);

}  // namespace rc2cpp
