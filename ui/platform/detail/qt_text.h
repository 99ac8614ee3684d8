// Text between the framework's CString and Qt's QString; both are UTF-16.
#pragma once

#include "ui/platform/cstring.h"

#include <QString>

namespace platform::detail {

inline QString ToQString(const CString& text)
{
    const auto view = text.View();
    return QString::fromUtf16(view.data(), qsizetype(view.size()));
}

inline CString ToCString(const QString& text)
{
    return CString(text.toStdU16String());
}

}  // namespace platform::detail
