// The checks of the suites that run on both backends, from one source. Cases register by
// name; a failed check reports and ends its case. In the Qt build each case is a row of one
// Qt Test function and failures are Qt Test's (check_main_qt.cpp); Qt Test does not exist
// for mingw, so the Windows build runs the cases itself (check_main_win32.cpp).
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace check {

struct Case {
    const char* name;
    void (*run)();
};

inline std::vector<Case>& Cases()
{
    static std::vector<Case> cases;
    return cases;
}

struct Registrar {
    Registrar(const char* name, void (*run)()) { Cases().push_back({name, run}); }
};

// Reports a failure of the running case; defined by each build's main.
void Fail(const char* file, int line, const std::string& what);

// The table row a case is checking now, named in its failures.
inline std::string& CurrentRow()
{
    static std::string row;
    return row;
}

struct Row {
    explicit Row(std::string name) { CurrentRow() = std::move(name); }
    ~Row() { CurrentRow().clear(); }
};

std::string Show(std::u16string_view text);  // as UTF-8, quoted
inline std::string Show(const char16_t* text) { return Show(std::u16string_view(text)); }
inline std::string Show(const std::u16string& text) { return Show(std::u16string_view(text)); }
inline std::string Show(bool value) { return value ? "true" : "false"; }
inline std::string Show(const std::string& text) { return "\"" + text + "\""; }
std::string Show(const std::vector<std::u16string>& texts);  // as a list of quoted texts
template <class T>
    requires std::is_arithmetic_v<T>
std::string Show(T value)
{
    return std::to_string(value);
}

}  // namespace check

#define CHECK_CASE(name)                                            \
    static void name();                                             \
    static const ::check::Registrar name##_registrar(#name, &name); \
    static void name()

#define CHECK(condition)                                                       \
    do {                                                                       \
        if (!(condition)) {                                                    \
            ::check::Fail(__FILE__, __LINE__, "CHECK(" #condition ") failed"); \
            return;                                                            \
        }                                                                      \
    } while (0)

#define CHECK_EQ(actual, expected)                                                                             \
    do {                                                                                                       \
        const auto& actual_ = (actual);                                                                        \
        const auto& expected_ = (expected);                                                                    \
        if (!(actual_ == expected_)) {                                                                         \
            ::check::Fail(__FILE__, __LINE__,                                                                  \
                          #actual " is " + ::check::Show(actual_) + ", expected " + ::check::Show(expected_)); \
            return;                                                                                            \
        }                                                                                                      \
    } while (0)
