// The history of answered rounds: one line per round, tab-separated UTF-8, as written down in
// docs/history-format.md. The store appends the lines; this writes and reads them.
#pragma once

#include "drill/flash/settings.h"
#include "drill/progress/local_time.h"
#include "drill/progress/mode.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace progress {

struct RoundRecord {
    LocalTime time;  // when the answer was given, on the pupil's clock
    Mode mode = Mode::Look;
    flash::Settings settings;  // flash::LevelSettings(level) or in-range flash::CustomSettings(...)
    std::string code;          // the round's code as flash::MakeRoundCode gave it, in its ASCII letters
    std::int64_t answer = 0;   // as flash::ReadAnswer read it
    bool right = false;
    int answerMs = 0;  // from "？" shown to the answer given
    friend bool operator==(const RoundRecord&, const RoundRecord&) = default;
};

// What a new history file starts with: the versioned first line, then the columns' names for a
// spreadsheet; both lines ended. Readers skip every line that starts with '#'.
std::string_view HistoryHeader();

// One record's line, without its end. The time valid (IsValid), the answer time not negative.
std::string FormatRecord(const RoundRecord& record);

struct HistoryReading {
    std::vector<RoundRecord> records;  // in the file's order
    std::size_t unreadable = 0;        // lines skipped: torn, foreign, not UTF-8, a bad field
};

// Never throws on any bytes; linear in their length. LF or CRLF line ends; a last line without
// an end is read like any other, so a torn one counts as unreadable and a whole one is kept.
// Blank lines and '#' lines are skipped without being counted.
HistoryReading ReadHistory(std::string_view bytes);

}  // namespace progress
