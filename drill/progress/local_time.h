// Local date and time as the history writes them: the fields the caller's clock gave, with the
// UTC offset they were taken at, and the calendar arithmetic between those and epoch seconds.
#pragma once

#include <cstdint>

namespace progress {

struct LocalTime {
    int year = 1970, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
    int offsetMinutes = 0;  // east of UTC: +480 for 北京时间
    friend bool operator==(const LocalTime&, const LocalTime&) = default;
};

// Offsets as ISO 8601 writes them, ±hh:mm, hours below 24.
constexpr int kMaxOffsetMinutes = 23 * 60 + 59;

struct Date {
    int year = 1970, month = 1, day = 1;
    friend bool operator==(const Date&, const Date&) = default;
};

// Days since 1970-01-01 in the proleptic Gregorian calendar, and back.
std::int64_t DayNumber(const Date& date);
Date DateOfDay(std::int64_t day);

// The local time `offsetMinutes` east of UTC at a UTC epoch second, and back.
LocalTime LocalTimeAt(std::int64_t utcSeconds, int offsetMinutes);
std::int64_t UtcSeconds(const LocalTime& time);

// The local calendar day, as a day number: the day the pupil saw on the clock.
std::int64_t LocalDay(const LocalTime& time);

// A real day of its month, a time of day without leap seconds, a four-digit year and an offset
// that ±hh:mm can write.
bool IsValid(const LocalTime& time);

}  // namespace progress
