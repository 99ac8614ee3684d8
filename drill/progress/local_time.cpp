/*
 * Converts between calendar fields and day or second counts, and checks the fields. Both
 * directions pass through day numbers: LocalTimeAt adds the offset before splitting off the day,
 * and UtcSeconds takes it away after joining the fields.
 */
#include "drill/progress/local_time.h"

namespace progress {

namespace {
constexpr std::int64_t kSecondsPerDay = 86400;

// Rounds down where C++ division rounds towards zero, so times before 1970 fall on the right day:
// -1 second is day -1 at 23:59:59, not day 0.
constexpr std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

constexpr bool IsLeap(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

constexpr int DaysInMonth(int year, int month)
{
    constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : days[month - 1];
}
}  // namespace

// The era arithmetic of H. Hinnant's "chrono-Compatible Low-Level Date Algorithms": 400-year
// eras of 146 097 days, each year counted from March so that the leap day falls last.
std::int64_t DayNumber(const Date& date)
{
    // January and February belong to the year before, as years here start in March.
    const std::int64_t y = std::int64_t(date.year) - (date.month <= 2);
    const std::int64_t era = FloorDiv(y, 400);
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (date.month + (date.month > 2 ? -3 : 9)) + 2) / 5 + date.day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // The last number shifts day 0 from 0000-03-01 to 1970-01-01. For that date era is 4, yoe 369,
    // doy 306 and doe 135080, so 584388 + 135080 - 719468 gives 0.
    return era * 146097 + doe - 719468;
}

Date DateOfDay(std::int64_t day)
{
    const std::int64_t z = day + 719468;
    const std::int64_t era = FloorDiv(z, 146097);
    const std::int64_t doe = z - era * 146097;
    // Takes the leap days out of doe before dividing by 365, so the last day of a leap year stays
    // in its year.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int d = int(doy - (153 * mp + 2) / 5 + 1);
    const int m = int(mp < 10 ? mp + 3 : mp - 9);
    return Date{int(yoe + era * 400 + (m <= 2)), m, d};
}

LocalTime LocalTimeAt(std::int64_t utcSeconds, int offsetMinutes)
{
    const std::int64_t local = utcSeconds + std::int64_t(offsetMinutes) * 60;
    const std::int64_t day = FloorDiv(local, kSecondsPerDay);
    const int ofDay = int(local - day * kSecondsPerDay);
    const Date date = DateOfDay(day);
    return LocalTime{date.year, date.month, date.day, ofDay / 3600, ofDay / 60 % 60, ofDay % 60, offsetMinutes};
}

std::int64_t UtcSeconds(const LocalTime& time)
{
    return LocalDay(time) * kSecondsPerDay + time.hour * 3600 + time.minute * 60 + time.second -
           std::int64_t(time.offsetMinutes) * 60;
}

std::int64_t LocalDay(const LocalTime& time) { return DayNumber(Date{time.year, time.month, time.day}); }

bool IsValid(const LocalTime& t)
{
    // The month is tested before DaysInMonth, which uses it as an array index.
    return t.year >= 0 && t.year <= 9999 && t.month >= 1 && t.month <= 12 && t.day >= 1 &&
           t.day <= DaysInMonth(t.year, t.month) && t.hour >= 0 && t.hour < 24 && t.minute >= 0 && t.minute < 60 &&
           t.second >= 0 && t.second < 60 && t.offsetMinutes >= -kMaxOffsetMinutes && t.offsetMinutes <= kMaxOffsetMinutes;
}

}  // namespace progress
