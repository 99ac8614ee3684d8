/*
 * Adds each record to its level's tally and, if its day is on the chart, to that day's point, then
 * copies out the tallies in index order. Streaks and last days follow the order of the records,
 * not their times.
 */
#include "drill/progress/stats.h"

#include "drill/flash/levels.h"

#include <algorithm>

namespace progress {

namespace {
struct Tally {
    LevelRow row;
    int streak = 0;
};
}  // namespace

Progress ComputeProgress(std::span<const RoundRecord> history, std::int64_t lastDay)
{
    const std::size_t custom = flash::Levels().size();  // the custom rounds' tally, after the levels'
    std::vector<Tally> tallies(custom + 1);
    Progress progress;
    progress.days.resize(kChartDays);
    // Both ends count: a lastDay of 100 gives days 71 to 100.
    const std::int64_t firstDay = lastDay - (kChartDays - 1);
    for (int i = 0; i < kChartDays; ++i) progress.days[std::size_t(i)].day = firstDay + i;

    for (const RoundRecord& r : history) {
        const bool isCustom = r.settings.level == flash::kCustom;
        Tally& t = tallies[isCustom ? custom : std::size_t(r.settings.level)];
        const std::int64_t day = LocalDay(r.time);
        ++t.row.played;
        t.row.lastDay = day;
        if (r.right) {
            ++t.row.right;
            t.row.bestStreak = std::max(t.row.bestStreak, ++t.streak);
        } else {
            t.streak = 0;
        }
        // The tally above already has this round; only the chart leaves it out, which keeps the
        // index below in range.
        if (day < firstDay || day > lastDay) continue;
        DayPoint& point = progress.days[std::size_t(day - firstDay)];
        ++point.played;
        if (!r.right) continue;
        ++point.right;
        if (!isCustom && (!point.highestPassed || r.settings.level > *point.highestPassed)) point.highestPassed = r.settings.level;
    }

    for (std::size_t i = 0; i <= custom; ++i) {
        // Leaving out unplayed rows keeps LevelRow::ShareRight from dividing by zero.
        if (tallies[i].row.played == 0) continue;
        tallies[i].row.level = i == custom ? flash::kCustom : int(i);
        progress.levels.push_back(tallies[i].row);
    }
    return progress;
}

}  // namespace progress
