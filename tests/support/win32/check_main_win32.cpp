// The shared cases run one after another; a fault that escapes a case fails it. The exit
// status is the number of failed cases.
#include "tests/support/check.h"

#include <cstdio>
#include <exception>

namespace {
bool g_failed = false;
}

void check::Fail(const char* file, int line, const std::string& what)
{
    g_failed = true;
    const std::string row = CurrentRow().empty() ? "" : "[" + CurrentRow() + "] ";
    std::printf("   %s:%d: %s%s\n", file, line, row.c_str(), what.c_str());
}

int main()
{
    int failed = 0;
    for (const check::Case& c : check::Cases()) {
        g_failed = false;
        try {
            c.run();
        } catch (const std::exception& e) {
            check::Fail(__FILE__, __LINE__, std::string("exception: ") + e.what());
        } catch (...) {
            check::Fail(__FILE__, __LINE__, "unknown exception");
        }
        std::printf("%s %s\n", g_failed ? "FAIL" : "PASS", c.name);
        std::fflush(stdout);
        failed += g_failed;
    }
    std::printf("%d passed, %d failed\n", int(check::Cases().size()) - failed, failed);
    return failed;
}
