// What one flash round asks: a level of the table, or the custom settings.
#pragma once

namespace flash {

// The custom settings' ranges; a round code carrying a value outside them is refused.
constexpr int kMinDigits = 1, kMaxDigits = 5;
constexpr int kMinTerms = 2, kMaxTerms = 30;
constexpr int kMinFlashMs = 100, kMaxFlashMs = 5000;
constexpr int kMinGapMs = 0, kMaxGapMs = 2000;

// How a round is given: flashed (看), read out (听), or both at once (看+听).
enum class Mode { Look, Listen, LookAndListen };
constexpr int kModeCount = 3;

struct Settings {
    int level = 0;  // index into Levels(), or kCustom
    int digits = 1;
    int terms = 4;
    int flashMs = 1000;  // custom: each term's flash; a level flashes each term for its share of the whole time
    int gapMs = 0;       // custom: the blank between two terms; a level has none
    bool subtract = false;
    Mode mode = Mode::Look;  // not the round's terms or times: how they reach the pupil
    friend bool operator==(const Settings&, const Settings&) = default;
};
constexpr int kCustom = -1;

// A level's settings, or the custom ones given, as one round plays them, flashed.
Settings LevelSettings(int level);
Settings CustomSettings(int digits, int terms, int flashMs, int gapMs, bool subtract);

}  // namespace flash
