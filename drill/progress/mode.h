// How a round is given: flashed on the screen, read out, or both at once.
#pragma once

#include <optional>
#include <string_view>

namespace progress {

enum class Mode { Look, Listen, LookAndListen };

// The mode as the history and the settings file write it, in UTF-8: 看, 听, 看+听.
std::string_view ModeText(Mode mode);
std::optional<Mode> ReadMode(std::string_view text);

}  // namespace progress
