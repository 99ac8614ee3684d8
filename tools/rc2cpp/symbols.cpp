/*
 * Resolves the constant names a script uses to numbers, through two fixed tables: one of styles,
 * one of standard identifiers. Both public functions hand their table to the same lookup, which
 * compares names exactly, case included, and answers nullopt for a name the table lacks. The
 * tables are constexpr, so nothing has to be set up before the first call.
 */
#include "symbols.h"

#include <algorithm>
#include <utility>

namespace rc2cpp {

namespace {

// Spelling each name once keeps the name and its value in wintypes.h from drifting apart.
// clang-format off
#define RC2CPP_NAMED(name) std::pair<std::string_view, DWORD>{#name, name}

// The macro turns its argument into the name and uses it again as the value:
// RC2CPP_NAMED(WS_CHILD) becomes {"WS_CHILD", WS_CHILD}.
constexpr std::pair<std::string_view, DWORD> kStyles[] = {
    RC2CPP_NAMED(WS_POPUP), RC2CPP_NAMED(WS_CHILD), RC2CPP_NAMED(WS_VISIBLE),
    RC2CPP_NAMED(WS_DISABLED), RC2CPP_NAMED(WS_CAPTION), RC2CPP_NAMED(WS_BORDER),
    RC2CPP_NAMED(WS_SYSMENU), RC2CPP_NAMED(WS_GROUP), RC2CPP_NAMED(WS_TABSTOP), RC2CPP_NAMED(WS_THICKFRAME),
    RC2CPP_NAMED(WS_MINIMIZEBOX), RC2CPP_NAMED(WS_MAXIMIZEBOX), RC2CPP_NAMED(WS_EX_APPWINDOW),
    RC2CPP_NAMED(DS_SETFONT), RC2CPP_NAMED(DS_MODALFRAME), RC2CPP_NAMED(DS_3DLOOK),
    RC2CPP_NAMED(DS_CENTER),
    RC2CPP_NAMED(SS_LEFT), RC2CPP_NAMED(SS_CENTER), RC2CPP_NAMED(SS_RIGHT), RC2CPP_NAMED(SS_ICON),
    RC2CPP_NAMED(SS_NOPREFIX), RC2CPP_NAMED(SS_CENTERIMAGE), RC2CPP_NAMED(SS_NOTIFY),
    RC2CPP_NAMED(ES_LEFT), RC2CPP_NAMED(ES_CENTER), RC2CPP_NAMED(ES_RIGHT),
    RC2CPP_NAMED(ES_AUTOHSCROLL), RC2CPP_NAMED(ES_NUMBER),
    RC2CPP_NAMED(BS_PUSHBUTTON), RC2CPP_NAMED(BS_GROUPBOX), RC2CPP_NAMED(BS_CENTER), RC2CPP_NAMED(BS_AUTOCHECKBOX),
    RC2CPP_NAMED(CBS_DROPDOWNLIST), RC2CPP_NAMED(WS_VSCROLL),
};
// clang-format on

#undef RC2CPP_NAMED

// The version resource's usual name; the framework's code never needs it, so it lives here.
constexpr int VS_VERSION_INFO = 1;

constexpr std::pair<std::string_view, int> kStandardIdentifiers[] = {
    {"IDC_STATIC", IDC_STATIC},
    {"VS_VERSION_INFO", VS_VERSION_INFO},
};

// Value and N are deduced from the table, so a new entry needs no change here.
template <typename Value, std::size_t N>
std::optional<Value> lookUp(const std::pair<std::string_view, Value> (&table)[N], std::string_view name)
{
    // A linear search on the pair's name; the first of two equal names would win.
    const auto found = std::ranges::find(table, name, &std::pair<std::string_view, Value>::first);
    if (found == std::end(table))
        return std::nullopt;
    return found->second;
}

}  // namespace

std::optional<DWORD> styleValue(std::string_view name)
{
    return lookUp(kStyles, name);
}

std::optional<int> standardIdentifier(std::string_view name)
{
    return lookUp(kStandardIdentifiers, name);
}

}  // namespace rc2cpp
