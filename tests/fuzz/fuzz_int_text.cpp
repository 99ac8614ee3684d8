// The integer reader against the model of its rule, on any text.
#include "leading_int_model.h"
#include "fuzz_text.h"

#include "framework/int_text.h"

#include <cstdio>
#include <cstdlib>

namespace {
// Decodes the bytes to text, has the framework's reader and the model read it, and aborts on a
// disagreement; the reader's outcome is first mapped to the model's enum, since the two are
// separate types.
fuzz_model::Reading::Outcome Mapped(platform::IntReading::Outcome outcome)
{
    switch (outcome) {
    case platform::IntReading::Read: return fuzz_model::Reading::Read;
    case platform::IntReading::NoInteger: return fuzz_model::Reading::NoInteger;
    case platform::IntReading::OutOfRange: break;
    }
    return fuzz_model::Reading::OutOfRange;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::u16string text = fuzz_text::FromBytes(data, size);
    const platform::IntReading got = platform::ReadLeadingInt(text);
    const fuzz_model::Reading want = fuzz_model::ReadLeadingInt(text);
    // Values must agree for out-of-range numbers too, where the model gives INT_MIN or INT_MAX;
    // with no integer the value is not compared.
    if (Mapped(got.outcome) != want.outcome || (want.outcome != fuzz_model::Reading::NoInteger && got.value != want.value)) {
        std::fprintf(stderr, "reader: outcome %d value %d; model: outcome %d value %d\n", int(got.outcome), got.value,
                     int(want.outcome), want.value);
        std::abort();
    }
    return 0;
}
