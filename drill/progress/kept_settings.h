// The trainer's last choice, kept between runs in a small text file: versioned `key=value`
// lines, written down in docs/history-format.md. The store replaces the file; this writes and
// reads its bytes.
#pragma once

#include "drill/flash/settings.h"
#include "drill/progress/mode.h"

#include <string>
#include <string_view>

namespace progress {

// The defaults are the trainer's first choice: the first level, and custom fields a pupil can
// start from.
constexpr int kMaxVolume = 3;  // 静音, 小, 中, 大

struct KeptSettings {
    int level = 0;  // index into flash::Levels(), or flash::kCustom
    int digits = 2;
    int terms = 5;
    int flashMs = 700;
    int gapMs = 100;
    bool subtract = false;
    Mode mode = Mode::Look;
    int volume = 2;         // 0 silent to kMaxVolume
    bool tickLook = true;   // the tick at each flash in 看; a voice is enough in 看+听
    bool tickBoth = false;  // in 看+听
    friend bool operator==(const KeptSettings&, const KeptSettings&) = default;
    // The round the choice plays: the level's, or the custom fields'.
    flash::Settings Chosen() const;
};

// The whole file, every line ended. Values in their ranges.
std::string FormatKeptSettings(const KeptSettings& settings);

struct KeptReading {
    KeptSettings settings;
    bool ok = true;          // read as written; otherwise `message` says what was put back
    std::u16string message;  // in the window's words
};

// No bytes (no file yet) give the defaults silently. A file that is not ours, or not UTF-8,
// gives all the defaults; a value out of its range is brought into it, one that cannot be read
// gives that key's default; each is said. Keys this version does not know are ignored; a key
// left out keeps its default silently. Never throws.
KeptReading ReadKeptSettings(std::string_view bytes);

}  // namespace progress
