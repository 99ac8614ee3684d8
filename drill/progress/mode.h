// The round's mode as the history and the settings file write it.
#pragma once

#include "drill/flash/settings.h"

#include <optional>
#include <string_view>

namespace progress {

using Mode = flash::Mode;

// The mode as the history and the settings file write it, in UTF-8: 看, 听, 看+听.
std::string_view ModeText(Mode mode);
std::optional<Mode> ReadMode(std::string_view text);

}  // namespace progress
