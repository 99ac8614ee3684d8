/*
 * Converts a mode to its written text and back through one table.
 */
#include "drill/progress/mode.h"

#include <array>

namespace progress {

namespace {
// Indexed by Mode's numeric value, so the order must match the enumerators.
constexpr std::array<std::string_view, 3> kModeTexts{"看", "听", "看+听"};
}

std::string_view ModeText(Mode mode) { return kModeTexts[std::size_t(mode)]; }

std::optional<Mode> ReadMode(std::string_view text)
{
    for (std::size_t i = 0; i < kModeTexts.size(); ++i)
        if (text == kModeTexts[i]) return Mode(i);
    return std::nullopt;
}

}  // namespace progress
