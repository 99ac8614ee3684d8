// The flash trainer's two readers on any text: the round code and the answer. Every code
// accepted plays a round in range and is made again as the same text; every answer accepted
// is the number its digits say.
#include "fuzz_text.h"

#include "drill/flash/answer.h"
#include "drill/flash/levels.h"
#include "drill/flash/round_code.h"
#include "drill/flash/schedule.h"
#include "drill/flash/terms.h"
#include "drill/flash/text.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
// Aborting is what makes the fuzzer count an input as a failure and keep it; the text says which
// rule was broken.
[[noreturn]] void Finding(const char* what)
{
    std::fprintf(stderr, "reader: %s\n", what);
    std::abort();
}

// An accepted code is followed all the way: its settings and seed are checked for range, the code
// is made again from them, the round is drawn and its terms checked, and the round's schedule is
// played to the end. A refused code only needs a message.
void CheckCode(std::u16string_view text)
{
    const flash::CodeReading r = flash::ReadRoundCode(text);
    if (!r.ok) {
        if (r.message.empty()) Finding("a code refused without a message");
        return;
    }
    flash::Settings s = r.settings;
    if (s.mode != flash::Mode::Look && s.mode != flash::Mode::Listen && s.mode != flash::Mode::LookAndListen)
        Finding("a code accepted with no mode");
    // Done on a copy, because the comparison with LevelSettings below covers the mode too. The
    // later steps use r.settings with the mode that was read.
    s.mode = flash::Mode::Look;  // the mode is any of them; the rest as a flashed round's
    // A custom code is held to the limits of each setting, while a numbered level must match its
    // own settings exactly. The level is tested for being negative before the cast, which would
    // turn it into a huge index.
    const bool inRange = s.level == flash::kCustom
                             ? s.digits >= flash::kMinDigits && s.digits <= flash::kMaxDigits && s.terms >= flash::kMinTerms &&
                                   s.terms <= flash::kMaxTerms && s.flashMs >= flash::kMinFlashMs && s.flashMs <= flash::kMaxFlashMs &&
                                   s.gapMs >= flash::kMinGapMs && s.gapMs <= flash::kMaxGapMs
                             : s.level >= 0 && std::size_t(s.level) < flash::Levels().size() && s == flash::LevelSettings(s.level);
    if (!inRange || r.seed > flash::MaxSeed(s)) Finding("a code accepted out of range");
    // The reader takes blanks around a code and small letters, but a code is made in capitals, so
    // the text is brought to that form before comparing.
    std::u16string typed(flash::Trimmed(text));
    for (char16_t& c : typed)
        if (c >= u'a' && c <= u'z') c = char16_t(c - u'a' + u'A');
    const std::u16string made = flash::MakeRoundCode(r.settings, r.seed);
    if (made != typed || made.size() < 10 || made.size() > 13) Finding("a code made again is not the text read");

    const flash::Round round = flash::DrawRound(r.settings, r.seed);
    std::int64_t total = 0, previous = 0;
    for (std::int64_t t : round.terms) {
        const std::int64_t m = t < 0 ? -t : t;
        // A term may not have the size of the one before it, so 5 then -5 is refused, and as
        // previous starts at 0 the first term cannot be 0. A negative term needs subtraction
        // switched on and a total that is not 0.
        if (m == previous || (t < 0 && (total == 0 || !r.settings.subtract))) Finding("a term against the rules");
        total += t;
        if (total < 0) Finding("a running total below zero");
        previous = m;
    }
    if (int(round.terms.size()) != r.settings.terms || total != round.total) Finding("a round's terms or total wrong");

    flash::Player player(flash::MakeSchedule(r.settings, 60000));
    // Woken late now and then: every change still comes, one a wake-up.
    std::size_t changes = 0;
    // Wake-ups come 0, 7000 or 14000 after the due time in turn. Each must bring exactly one
    // change, and the count is capped: a round of 5 terms may take at most 14.
    for (std::int64_t now = 0; !player.Finished(); now = player.NextDue() + std::int64_t(changes % 3) * 7000) {
        if (!player.Advance(now) || ++changes > 3 + 2 * std::size_t(r.settings.terms) + 1) Finding("a round that does not end");
        // Leaves before the loop's step, which would ask a finished player for its next due time.
        if (player.Finished()) break;
    }
}

// Works the number out again independently of the reader, digit by digit, and compares the two.
void CheckAnswer(std::u16string_view text)
{
    const flash::AnswerReading r = flash::ReadAnswer(text);
    if (!r.ok) {
        if (r.message.empty()) Finding("an answer refused without a message");
        return;
    }
    std::int64_t value = 0;
    for (char16_t c : flash::Trimmed(text)) {
        // Full-width digits, which start at 0xFF10, count like ordinary ones, so １2 is 12.
        // Anything else falls outside 0 to 9 and is a finding.
        const int d = c >= 0xFF10 ? c - 0xFF10 : c - u'0';
        if (d < 0 || d > 9) Finding("an answer accepted with a character not a digit");
        value = value * 10 + d;
        if (value < 0) Finding("an answer accepted past 64 bits");
    }
    if (value != r.value) Finding("an answer read as another number");
}
}  // namespace

// The same text goes to both readers, and nothing is kept between calls, so a failing input fails
// again on its own.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::u16string text = fuzz_text::FromBytes(data, size);
    CheckCode(text);
    CheckAnswer(text);
    return 0;
}
