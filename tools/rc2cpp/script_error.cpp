#include "script_error.h"

#include "utf8.h"

#include <string_view>

namespace rc2cpp {
namespace {

constexpr std::size_t kStatementShown = 160;  // bytes of the statement kept in the message

std::size_t sequenceLength(unsigned char lead)
{
    return lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                                          : lead >= 0xF0 && lead <= 0xF4   ? 4
                                                                           : 1;
}

// The message goes to a build log: one line of well-formed UTF-8. Line breaks become spaces,
// other control characters and bytes that are not UTF-8 are written as \xNN.
std::string readable(std::string_view text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const std::size_t length = sequenceLength(c);
        if (c >= 0x80 && length > 1 && i + length <= text.size() && utf8ToUtf16(text.substr(i, length))) {
            out.append(text.substr(i, length));
            i += length;
            continue;
        }
        if (c == '\n' || c == '\r' || c == '\t') out += ' ';
        else if (c >= 0x20 && c < 0x7F) out += char(c);
        else out += std::string("\\x") + kHex[c >> 4] + kHex[c & 0xF];
        ++i;
    }
    return out;
}

std::string shortened(const std::string& statement)
{
    if (statement.size() <= kStatementShown) return statement;
    std::size_t end = kStatementShown;
    // Not inside a character.
    while (end > 0 && (static_cast<unsigned char>(statement[end]) & 0xC0) == 0x80) --end;
    return statement.substr(0, end) + "...";
}

}  // namespace

ScriptError::ScriptError(const std::string& path, int line, const std::string& what,
                         const std::string& statement)
    : std::runtime_error(readable(path + ":" + std::to_string(line) + ": error: " + what + " in: " + shortened(statement)))
{
}

}  // namespace rc2cpp
