#include "window/kept_files.h"

#include <algorithm>
#include <ctime>

progress::LocalTime LocalNow()
{
    // The offset is the local fields read as UTC, less the real UTC time: standard C on both
    // platforms, where the broken-down offset field is POSIX's alone.
    const std::time_t now = std::time(nullptr);
    const std::tm local = *std::localtime(&now);
    progress::LocalTime t;
    t.year = local.tm_year + 1900;
    t.month = local.tm_mon + 1;
    t.day = local.tm_mday;
    t.hour = local.tm_hour;
    t.minute = local.tm_min;
    t.second = std::min(local.tm_sec, 59);  // a leap second as the one before it
    t.offsetMinutes = int((progress::UtcSeconds(t) - std::int64_t(now)) / 60);
    return t;
}
