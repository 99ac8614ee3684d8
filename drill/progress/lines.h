// The line reading that the history and the settings file share: LF or CRLF ends, a
// byte-order mark that an editor may have put first.
#pragma once

#include <string_view>

namespace progress {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

constexpr std::string_view WithoutByteOrderMark(std::string_view bytes)
{
    if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
    return bytes;
}

// The next line of `bytes` without its end, which is taken off `bytes` with it; the last line
// may have no end.
constexpr std::string_view TakeLine(std::string_view& bytes)
{
    const std::size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    return line;
}

}  // namespace progress
