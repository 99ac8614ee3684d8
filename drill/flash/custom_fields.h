// The custom settings' fields as a pupil reads and types them: whole numbers, and times in
// seconds ("0.60"), each with its own message when it cannot be used.
#pragma once

#include <string>
#include <string_view>

namespace flash {

struct FieldReading {
    bool ok = false;
    int value = 0;  // the number, or the time in milliseconds
    std::u16string message;
};

// A whole number from `min` to `max`; `what` names the field in the message ("每口位数").
FieldReading ReadWholeField(std::u16string_view text, int min, int max, std::u16string_view what);
// Seconds with up to three decimals (more are rounded to the millisecond), `minMs` to `maxMs`.
FieldReading ReadSecondsField(std::u16string_view text, int minMs, int maxMs, std::u16string_view what);

}  // namespace flash
