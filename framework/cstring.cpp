/*
 * Builds, formats and joins shared UTF-16 strings. The constructors leave the buffer pointer null
 * for empty text and the readers turn null back into an empty string, so callers never have to
 * tell the two apart. Loading, formatting and appending finish their result before assigning it to
 * the object, so other copies keep the old text.
 */
#include "framework/cstring.h"

#include "framework/backend.h"
#include "framework/testing.h"

#include <charconv>

namespace {
template <class Integer>
CString Decimal(Integer value)
{
    // The largest unsigned 64-bit value has 20 digits and the smallest signed one 19 plus a minus,
    // so the conversion cannot run out of room.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return CString(std::u16string(digits, end));
}
}  // namespace

long platform::UseCount(const CString& text)
{
    return text.m_data.use_count();
}

CString::CString(const char16_t* text) : CString(std::u16string_view(text ? text : u"")) {}

CString::CString(std::u16string_view text)
{
    if (!text.empty()) m_data = std::make_shared<const std::u16string>(text);
}

CString::CString(std::u16string text)
{
    if (!text.empty()) m_data = std::make_shared<const std::u16string>(std::move(text));
}

const char16_t* CString::GetString() const
{
    return m_data ? m_data->c_str() : u"";
}

BOOL CString::LoadString(UINT id)
{
    const auto text = platform::backend::LoadResourceString(id);
    *this = CString(text ? std::u16string_view(*text) : std::u16string_view());
    return !IsEmpty();
}

void CString::FormatArgs(std::u16string_view format, const std::vector<FormatArg>& args)
{
    // Built apart from the object because an argument may view this string's own buffer, as in
    // s.Format(u"%s!", s).
    std::u16string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char16_t c = format[i];
        if (c != u'%' || i + 1 == format.size()) {
            out += c;
            continue;
        }
        const char16_t conversion = format[++i];
        if (conversion == u'%') {
            out += u'%';
            continue;
        }
        // Such a conversion uses up no argument: "%x %d" with 5 gives "%x 5".
        if ((conversion != u'd' && conversion != u's') || next == args.size()) {
            // Unknown or unmatched conversions are written as they stand.
            out += u'%';
            out += conversion;
            continue;
        }
        const FormatArg& arg = args[next++];
        // The stored type of the argument picks the output, not the letter: %d given a string
        // writes the string.
        if (const auto* s = std::get_if<std::u16string_view>(&arg)) out += *s;
        else if (const auto* n = std::get_if<long long>(&arg)) out += DecimalText(*n).View();
        else out += Decimal(std::get<unsigned long long>(arg)).View();
    }
    *this = CString(std::move(out));
}

CString& CString::operator+=(const CString& other)
{
    if (other.IsEmpty()) return *this;
    if (IsEmpty()) return *this = other;
    std::u16string joined(View());
    joined += other.View();
    return *this = CString(std::move(joined));
}

CString DecimalText(long long value)
{
    return Decimal(value);
}
