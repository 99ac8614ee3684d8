/*
 * Packs a round's settings and seed into one integer and writes it in base 25, between a head
 * character and a check character. The head gives the version and whether the round is a level or
 * custom, and these fix the length and the layout of the body. Reading goes the other way and
 * refuses at the first fault: characters, version, length, check, then the fields. Pack and the
 * shifts in ReadRoundCode must agree bit for bit, or codes already given would make other rounds.
 */
#include "drill/flash/round_code.h"

#include "drill/flash/levels.h"
#include "drill/flash/text.h"

namespace flash {

namespace {
constexpr std::uint64_t kRadix = kCodeAlphabet.size();
constexpr int kCustomSeedBits = 13;
// Version 1 has no mode, so a flashed round's code is as it always was; version 2 puts the
// mode a round is heard in above version 1's body.
constexpr int kLatestVersion = 2;
// A level body is 5 bits of level above 32 of seed; a custom body is 33 bits of settings above 13
// of seed. Eight characters hold 25^8, about 1.53·10^11, just above 2^37; ten hold about
// 9.5·10^13, above 2^46.
constexpr int kLevelBits = 37, kCustomBits = 46;  // version 1's bodies

// A version's head: level rounds even, custom rounds odd.
constexpr int Head(int version, bool custom) { return 2 * (version - 1) + (custom ? 1 : 0); }
// Head, body, check: version 2's mode takes one more body character.
constexpr std::size_t Length(int version, bool custom) { return (custom ? 12 : 10) + (version == 1 ? 0 : 1); }

// The character's place in the alphabet, which is its base-25 digit, or −1 if it has none.
int ValueOf(char16_t c)
{
    if (c >= u'a' && c <= u'z') c = char16_t(c - u'a' + u'A');
    const std::size_t at = kCodeAlphabet.find(c);
    return at == std::u16string_view::npos ? -1 : int(at);
}

// Luhn mod N over the values, the last of them doubled: catches every single wrong
// character and every swap of two neighbours but one pair.
int CheckValue(const std::u16string& values)
{
    std::uint64_t sum = 0, factor = 2;
    for (auto it = values.rbegin(); it != values.rend(); ++it) {
        const std::uint64_t addend = factor * std::uint64_t(*it);
        // Adds the two base-25 digits of the addend: 20 doubled is 40, which counts as 1 + 15 =
        // 16.
        sum += addend / kRadix + addend % kRadix;
        factor = 3 - factor;
    }
    // What brings the sum up to a multiple of 25; the outer remainder turns 25 into 0. For the
    // single value 20 the sum is 16 and the check 9.
    return int((kRadix - sum % kRadix) % kRadix);
}

// The fields are joined without masking, so one out of range would spill into its neighbour: a
// custom seed above 8191 would change the subtract bit.
std::uint64_t Pack(const Settings& s, std::uint32_t seed)
{
    const std::uint64_t mode = std::uint64_t(s.mode);
    if (s.level != kCustom) return mode << kLevelBits | std::uint64_t(s.level) << 32 | seed;
    // From the top: digits, 5 bits of terms, 13 of flash time, 11 of gap, 1 for subtraction. The
    // seed goes below them and the mode above.
    std::uint64_t v = std::uint64_t(s.digits);
    v = v << 5 | std::uint64_t(s.terms);
    v = v << 13 | std::uint64_t(s.flashMs);
    v = v << 11 | std::uint64_t(s.gapMs);
    v = v << 1 | (s.subtract ? 1u : 0u);
    return mode << kCustomBits | v << kCustomSeedBits | seed;
}

std::u16string OutOfRange(const char16_t* what, std::uint64_t value, int lo, int hi)
{
    return u"题码里的" + std::u16string(what) + u"（" + Decimal(std::int64_t(value)) + u"）超出范围：应在 " + Decimal(lo) +
           u" 到 " + Decimal(hi) + u" 之间。";
}

CodeReading Refused(std::u16string message) { return CodeReading{false, {}, 0, std::move(message)}; }
}  // namespace

std::uint32_t MaxSeed(const Settings& settings)
{
    return settings.level == kCustom ? (1u << kCustomSeedBits) - 1 : 0xFFFFFFFFu;
}

std::u16string MakeRoundCode(const Settings& settings, std::uint32_t seed)
{
    const bool custom = settings.level == kCustom;
    const int version = settings.mode == Mode::Look ? 1 : 2;
    // Holds digit values, not text, until the end; a zero is an ordinary value here and is written
    // as '2'.
    std::u16string values(Length(version, custom) - 1, u'\0');
    values[0] = char16_t(Head(version, custom));
    std::uint64_t body = Pack(settings, seed);
    // Fills from the last place back to index 1, leaving the head alone. Small bodies keep their
    // leading zeros, so the length stays fixed.
    for (std::size_t i = values.size() - 1; i > 0; --i, body /= kRadix) values[i] = char16_t(body % kRadix);
    // The check covers the head too, as it does when read.
    values += char16_t(CheckValue(values));
    std::u16string code;
    for (char16_t v : values) code += kCodeAlphabet[v];
    return code;
}

CodeReading ReadRoundCode(std::u16string_view text)
{
    text = Trimmed(text);
    if (text.empty()) return Refused(u"请输入题码。");
    std::u16string values;
    for (char16_t c : text) {
        const int v = ValueOf(c);
        if (v < 0) {
            // The loop goes by UTF-16 units, so half a surrogate pair or a control character would
            // spoil the message; "?" stands in for it.
            const std::u16string shown = c < 0x20 || (c >= 0xD800 && c <= 0xDFFF) ? u"?" : std::u16string(1, c);
            return Refused(u"题码里不会有“" + shown + u"”：题码只用数字 2–9 和字母 ACDEFHJKMNPRTVWXY。");
        }
        values += char16_t(v);
    }
    // Undoes Head: 0 and 1 are version 1, 2 and 3 version 2. The version is settled first because
    // a later one may have another length.
    const int version = values[0] / 2 + 1;
    if (version > kLatestVersion)
        return Refused(u"这个题码是第 " + Decimal(version) + u" 版的格式，本程序只读第 1 到 " + Decimal(kLatestVersion) +
                       u" 版：请更新 Sumflash。");
    const bool custom = values[0] % 2 == 1;
    const std::size_t length = Length(version, custom);
    if (values.size() != length)
        return Refused(u"这个题码应有 " + Decimal(std::int64_t(length)) + u" 个字符，现在是 " + Decimal(std::int64_t(values.size())) + u" 个。");
    // Needs the exact length, since the last value is taken as the check.
    if (CheckValue(values.substr(0, length - 1)) != values.back())
        return Refused(u"题码的校验位不对：可能抄错了一个字符。");
    std::uint64_t body = 0;
    for (std::size_t i = 1; i + 1 < length; ++i) body = body * kRadix + values[i];

    Mode mode = Mode::Look;
    if (version == 2) {
        const std::uint64_t m = body >> (custom ? kCustomBits : kLevelBits);
        // 看 is written in version 1 only: one code for each round.
        if (m == 0 || m >= std::uint64_t(kModeCount)) return Refused(u"题码有误：这不是 Sumflash 给出的题码。");
        mode = Mode(m);
        // Drops the mode, so that both versions are read alike from here on.
        body &= (std::uint64_t(1) << (custom ? kCustomBits : kLevelBits)) - 1;
    }
    CodeReading reading{true, {}, 0, {}};
    if (!custom) {
        const std::uint64_t level = body >> 32;
        // Eight characters can hold slightly more than 37 bits; such a body also gives a level too
        // high and is refused here.
        if (level >= Levels().size())
            return Refused(u"题码里的级别（第 " + Decimal(std::int64_t(level + 1)) + u" 级）不存在：级别只有第 1 到 " + Decimal(std::int64_t(Levels().size())) + u" 级。");
        reading.settings = LevelSettings(int(level));
        reading.settings.mode = mode;
        // The cast keeps the low 32 bits, cutting off the level.
        reading.seed = std::uint32_t(body);
        return reading;
    }
    // Ten characters can hold more than 46 bits. Version 2's body has been masked already, so this
    // concerns version 1.
    if (body >> kCustomBits != 0) return Refused(u"题码有误：这不是 Sumflash 给出的题码。");
    // MaxSeed looks at nothing but the level, so any custom settings give the 13-bit mask.
    reading.seed = std::uint32_t(body & MaxSeed(CustomSettings(1, 2, 100, 0, false)));
    body >>= kCustomSeedBits;
    const bool subtract = (body & 1) != 0;
    // With the seed gone, subtraction is bit 0, the gap starts at bit 1, the flash time at 12, the
    // terms at 25 and the digits at 30, in the reverse order of Pack.
    const std::uint64_t gap = body >> 1 & 0x7FF, flashMs = body >> 12 & 0x1FFF, terms = body >> 25 & 0x1F, digits = body >> 30;
    if (digits < kMinDigits || digits > kMaxDigits) return Refused(OutOfRange(u"每口位数", digits, kMinDigits, kMaxDigits));
    if (terms < kMinTerms || terms > kMaxTerms) return Refused(OutOfRange(u"口数", terms, kMinTerms, kMaxTerms));
    if (flashMs < kMinFlashMs || flashMs > kMaxFlashMs) return Refused(OutOfRange(u"每口时间（毫秒）", flashMs, kMinFlashMs, kMaxFlashMs));
    if (gap > kMaxGapMs) return Refused(OutOfRange(u"间隔（毫秒）", gap, kMinGapMs, kMaxGapMs));
    reading.settings = CustomSettings(int(digits), int(terms), int(flashMs), int(gap), subtract);
    reading.settings.mode = mode;
    return reading;
}

}  // namespace flash
