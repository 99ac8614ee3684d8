/*
 * Turns UTF-16 text into quoted UTF-8 for failure messages, one code point at a time; the list
 * form quotes each element through the single-text form.
 */
#include "tests/support/check.h"

namespace check {

std::string Show(std::u16string_view text)
{
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // A surrogate pair spans two units, so the index advances here too: D83D DE00 gives
        // 0x10000 + 0xF400 + 0x200 = 0x1F600.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size()) c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out + "\"";
}

std::string Show(const std::vector<std::u16string>& texts)
{
    std::string out = "{";
    // An empty list shows as {}, distinct from {""} for one empty text.
    for (std::size_t i = 0; i < texts.size(); ++i) out += (i ? ", " : "") + Show(texts[i]);
    return out + "}";
}

}  // namespace check
