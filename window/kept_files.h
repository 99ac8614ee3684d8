// The trainer's files in the user's data folder, the words its messages call them by, and the
// pupil's clock the history is written in.
#pragma once

#include "drill/progress/local_time.h"

constexpr const char16_t* kSettingsFileName = u"settings.txt";
constexpr const char16_t* kSettingsFileWhat = u"设置文件";
constexpr const char16_t* kHistoryFileName = u"history.tsv";
constexpr const char16_t* kHistoryFileWhat = u"成绩文件";

// Now on this machine's clock, in its time zone, with the zone's offset from UTC.
progress::LocalTime LocalNow();
