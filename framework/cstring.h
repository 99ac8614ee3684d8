// CString: an immutable-buffer, reference-counted UTF-16 string. Copies share the
// buffer; every change builds a new one, so a copy never sees another's edits.
#pragma once

#include "framework/wintypes.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

class CString;
namespace platform {
long UseCount(const CString& text);
}

class CString {
public:
    CString() = default;
    CString(const char16_t* text);  // NOLINT: implicit, as string literals are passed everywhere
    CString(std::u16string_view text);
    explicit CString(std::u16string text);

    bool IsEmpty() const { return View().empty(); }
    const char16_t* GetString() const;
    operator const char16_t*() const { return GetString(); }  // NOLINT: as the framework's LPCTSTR
    std::u16string_view View() const { return m_data ? std::u16string_view(*m_data) : std::u16string_view(); }

    // Loads string resource `id`; false (and empty) when there is none.
    BOOL LoadString(UINT id);

    // printf-style formatting with %d (any integer), %s (a string) and %%.
    using FormatArg = std::variant<long long, unsigned long long, std::u16string_view>;
    template <class... Args>
    void Format(const char16_t* format, const Args&... args)
    {
        FormatArgs(format, {ToFormatArg(args)...});
    }
    void FormatArgs(std::u16string_view format, const std::vector<FormatArg>& args);

    CString& operator+=(const CString& other);
    friend bool operator==(const CString& a, const CString& b) { return a.View() == b.View(); }
    friend bool operator==(const CString& a, const char16_t* b) { return a.View() == std::u16string_view(b); }

private:
    friend long platform::UseCount(const CString& text);

    template <class T>
    static FormatArg ToFormatArg(const T& value)
    {
        if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) return (long long)value;
        else if constexpr (std::is_integral_v<T>) return (unsigned long long)value;
        else return std::u16string_view(value);
    }
    static FormatArg ToFormatArg(const CString& value) { return value.View(); }

    std::shared_ptr<const std::u16string> m_data;
};

// Decimal text of a number, as "%d" writes it.
CString DecimalText(long long value);
