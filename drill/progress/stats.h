// What the 成绩 window shows of the history: a row per level played, and the last days as a
// chart. One pass over the records.
#pragma once

#include "drill/progress/history.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace progress {

struct LevelRow {
    int level = 0;  // index into flash::Levels(), or flash::kCustom: all custom rounds in one row
    int played = 0;
    int right = 0;
    int bestStreak = 0;        // most right in a row among this row's rounds, in history order
    std::int64_t lastDay = 0;  // the local day (LocalDay) of the row's last round in the history
    double ShareRight() const { return double(right) / played; }
};

struct DayPoint {
    std::int64_t day = 0;  // a local day number
    int played = 0;
    int right = 0;
    // The highest level (its index) with a right answer that day; custom rounds are no level.
    std::optional<int> highestPassed;
    std::optional<double> ShareRight() const
    {
        if (played == 0) return std::nullopt;
        return double(right) / played;
    }
};

constexpr int kChartDays = 30;

struct Progress {
    std::vector<LevelRow> levels;  // the levels played, easiest first, then the custom row if any
    std::vector<DayPoint> days;    // kChartDays of them, oldest first, ending on the day asked for
};

// `lastDay` is the chart's last day, normally today's LocalDay. A round counts on the day its
// own clock showed.
Progress ComputeProgress(std::span<const RoundRecord> history, std::int64_t lastDay);

}  // namespace progress
