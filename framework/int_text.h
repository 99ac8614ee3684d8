// Reading a whole number the way a "%d" conversion reads the start of a text.
#pragma once

#include <string_view>

namespace platform {

struct IntReading {
    enum Outcome { Read,
                   NoInteger,
                   OutOfRange } outcome;
    // Read: the value; OutOfRange: the nearest 32-bit value, so any range check rejects it.
    int value;
};

// Looks at no more than the first 63 characters: blanks, an optional sign, then digits;
// whatever follows the digits is ignored.
IntReading ReadLeadingInt(std::u16string_view text);

}  // namespace platform
