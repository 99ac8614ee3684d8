// Turns fuzz bytes into a field's text. An even first byte maps each further byte to one
// character: ASCII as itself, the rest to characters that look like blanks, signs or digits
// but are not; an odd one reads the bytes as raw UTF-16, lone surrogates and all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>

namespace fuzz_text {

inline std::u16string FromBytes(const std::uint8_t* data, std::size_t size)
{
    // clang-format off
    static constexpr char16_t kLookalikes[] = {
        0x3000, 0x00A0, 0x2007, 0xFEFF, 0xFF10, 0xFF11, 0xFF19, 0x0660, 0x0669, 0x2212, 0xFF0B, 0xFF0D,
        0x00B9, 0x2460, 0x0085, 0x2028, 0xD800, 0xDC00, 0xDBFF, 0xFFFF, 0x0000, 0x4E00, 0x8FDE, 0x00B2,
    };
    // clang-format on
    std::u16string text;
    if (size == 0) return text;
    if (data[0] % 2 == 0) {
        for (std::size_t i = 1; i < size; ++i)
            text += data[i] < 0x80 ? char16_t(data[i]) : kLookalikes[(data[i] - 0x80) % std::size(kLookalikes)];
    } else {
        for (std::size_t i = 1; i + 1 < size; i += 2) text += char16_t(data[i] | data[i + 1] << 8);
    }
    return text;
}

}  // namespace fuzz_text
