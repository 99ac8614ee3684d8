// C++ literals that keep the generated file ASCII and fast to compile.
#pragma once

#include <string>
#include <string_view>

namespace rc2cpp {

// printf-style formatting of one unsigned number, for escapes and hexadecimal constants.
std::string formatted(const char* format, unsigned value);

// u"..." with every character outside printable ASCII escaped (\uXXXX, \UXXXXXXXX).
std::string utf16Literal(std::u16string_view text);

// The bytes as adjacent "..." pieces, one per line, each line indented by indent. The
// pieces are escaped so that every byte comes back as it was and no ?? trigraph appears.
std::string byteLiteral(std::string_view bytes, std::string_view indent);

}  // namespace rc2cpp
