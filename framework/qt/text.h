// Text from the framework's UTF-16 views into Qt's strings.
#pragma once

#include <QString>

#include <string_view>

namespace platform::detail {

inline QString ToQString(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), qsizetype(text.size()));
}

}  // namespace platform::detail
