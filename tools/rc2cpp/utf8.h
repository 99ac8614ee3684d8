// UTF-8, the script's encoding, to the UTF-16 of the program's texts.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rc2cpp {

// nullopt when the bytes are not well-formed UTF-8 (overlong forms and surrogates included).
std::optional<std::u16string> utf8ToUtf16(std::string_view bytes);

}  // namespace rc2cpp
