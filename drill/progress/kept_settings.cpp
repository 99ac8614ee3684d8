/*
 * Turns the settings into `key=value` text and back, repairing what it can while reading. A
 * reading checks the whole text's encoding and its first line, then hands the remaining keys and
 * values one by one to a Reader, which writes straight into the result's settings and message. A
 * bad value costs only its own key, but bad encoding, a bad first line or a line without '=' gives
 * up the whole text. Success is judged at the end by an empty message, so a repair must add words
 * to it.
 */
#include "drill/progress/kept_settings.h"

#include "drill/flash/levels.h"
#include "drill/flash/text.h"
#include "drill/progress/lines.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace progress {

namespace {
constexpr std::string_view kHeaderStart = "# sumflash settings ";
constexpr std::string_view kCustomLevel = "自定义";
constexpr std::int64_t kFar = 1'000'000'000;  // a longer number reads as this, still out of every range

// Well-formed UTF-8: no stray continuation bytes, no overlong forms, no surrogates, nothing
// past U+10FFFF.
bool IsUtf8(std::string_view bytes)
{
    for (std::size_t i = 0; i < bytes.size();) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        // The lead byte alone gives the length. 0x80 to 0xC1 and anything above 0xF4 give 0:
        // continuation bytes, leads that could only start overlong forms, and values past the last
        // code point.
        const std::size_t length = b < 0x80 ? 1 : b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
        // Must come before the reads of bytes[i + k] below, which rely on the whole sequence being
        // there.
        if (length == 0 || bytes.size() - i < length) return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
        const unsigned char second = length > 1 ? static_cast<unsigned char>(bytes[i + 1]) : 0;
        // Limits that only the second byte shows: E0 9F would be overlong, ED A0 would start the
        // surrogate U+D800, F0 8F would be overlong, and F4 90 would be U+110000.
        if ((b == 0xE0 && second < 0xA0) || (b == 0xED && second >= 0xA0) || (b == 0xF0 && second < 0x90) || (b == 0xF4 && second >= 0x90))
            return false;
        i += length;
    }
    return true;
}

constexpr std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// A whole number, a minus sign allowed so that one below a range is brought up to it.
std::optional<std::int64_t> Number(std::string_view text)
{
    const bool negative = text.starts_with('-');
    if (negative) text.remove_prefix(1);
    // Catches a lone minus sign as well as empty text; the loop would let both through as 0.
    if (text.empty()) return std::nullopt;
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        // Capped at every digit, so the product never passes 10'000'000'009 and digits of any
        // length cannot overflow. The loop still runs on to the end, so a letter after a long
        // number is found.
        value = std::min(value * 10 + (c - '0'), kFar);
    }
    return negative ? -value : value;
}

// Refers to the caller's settings and message, so both must outlive it.
struct Reader {
    KeptSettings& settings;
    std::u16string& message;

    // Appends, so several bad values give several sentences, in the order of the lines.
    void Unreadable(std::u16string_view what) { message += u"设置文件里的" + std::u16string(what) + u"无法读取，已改用默认值。"; }

    // `shownBase` is what a pupil counts from: 1 for a level's index.
    void Whole(std::string_view value, int& field, int min, int max, std::u16string_view what, std::u16string_view unit, int shownBase = 0)
    {
        const auto n = Number(value);
        if (!n) return Unreadable(what);
        // Value and limits are compared as the pupil counts them, so the message can quote the
        // same numbers. For level=0, lo is 1, kept becomes 1 and the field gets index 0; for
        // volume=9, hi is 3 and the field gets 3.
        const std::int64_t shown = *n, lo = min + shownBase, hi = max + shownBase;
        if (shown >= lo && shown <= hi) {
            field = int(shown - shownBase);
            return;
        }
        const std::int64_t kept = shown < lo ? lo : hi;
        field = int(kept - shownBase);
        message += u"设置文件里的" + std::u16string(what) + u"超出范围（" + flash::Decimal(lo) + u" 到 " + flash::Decimal(hi) +
                   std::u16string(unit) + u"），已改为 " + flash::Decimal(kept) + std::u16string(unit) + u"。";
    }

    // An unknown key falls through the whole chain without a message. A key given twice is applied
    // twice, so the later readable value stands.
    void Key(std::string_view key, std::string_view value)
    {
        KeptSettings& s = settings;
        if (key == "level") {
            // The word is tried first because Number would refuse it; anything else must be a
            // level counted from 1.
            if (value == kCustomLevel)
                s.level = flash::kCustom;
            else
                Whole(value, s.level, 0, int(flash::Levels().size()) - 1, u"级别", u"", 1);
        } else if (key == "digits") {
            Whole(value, s.digits, flash::kMinDigits, flash::kMaxDigits, u"每口位数", u"");
        } else if (key == "terms") {
            Whole(value, s.terms, flash::kMinTerms, flash::kMaxTerms, u"口数", u"");
        } else if (key == "flash_ms") {
            Whole(value, s.flashMs, flash::kMinFlashMs, flash::kMaxFlashMs, u"每口时间", u" 毫秒");
        } else if (key == "gap_ms") {
            Whole(value, s.gapMs, flash::kMinGapMs, flash::kMaxGapMs, u"间隔", u" 毫秒");
        } else if (key == "subtract") {
            if (value == "0" || value == "1")
                s.subtract = value == "1";
            else
                Unreadable(u"加减");
        } else if (key == "volume") {
            Whole(value, s.volume, 0, kMaxVolume, u"音量", u"");
        } else if (key == "tick_look" || key == "tick_both") {
            bool& tick = key == "tick_look" ? s.tickLook : s.tickBoth;
            if (value == "0" || value == "1")
                tick = value == "1";
            else
                Unreadable(u"嘀声");
        } else if (key == "mode") {
            if (const auto mode = ReadMode(value))
                s.mode = *mode;
            else
                Unreadable(u"方式");
        }
    }
};

// Starts from fresh settings, so values taken before the damage was met are dropped too.
KeptReading Corrupt() { return KeptReading{{}, false, u"闪电心算的设置文件无法读取，已恢复默认设置。"}; }

// "# sumflash settings 1"; a later version keeps these keys and what they mean.
bool IsHeader(std::string_view line)
{
    // The rest of the line must be the number alone: a space after it makes Number fail, and
    // version 0 is refused.
    if (!line.starts_with(kHeaderStart)) return false;
    const auto version = Number(line.substr(kHeaderStart.size()));
    return version && *version >= 1;
}
}  // namespace

flash::Settings KeptSettings::Chosen() const
{
    flash::Settings chosen = level == flash::kCustom ? flash::CustomSettings(digits, terms, flashMs, gapMs, subtract) : flash::LevelSettings(level);
    // Neither call above is given the mode, so it is set here for levels and custom rounds alike.
    chosen.mode = mode;
    return chosen;
}

std::string FormatKeptSettings(const KeptSettings& s)
{
    const auto number = [](int value) { return std::to_string(value); };
    std::string out(kHeaderStart);
    out += "1\n";
    // Written counting from 1, which the reader's shownBase takes off again: index 0 is kept as
    // level=1. The custom fields below are written even when a level is chosen, so they are not
    // lost.
    out += "level=" + (s.level == flash::kCustom ? std::string(kCustomLevel) : number(s.level + 1)) + "\n";
    out += "digits=" + number(s.digits) + "\n";
    out += "terms=" + number(s.terms) + "\n";
    out += "flash_ms=" + number(s.flashMs) + "\n";
    out += "gap_ms=" + number(s.gapMs) + "\n";
    out += std::string("subtract=") + (s.subtract ? "1" : "0") + "\n";
    out += "mode=" + std::string(ModeText(s.mode)) + "\n";
    out += "volume=" + number(s.volume) + "\n";
    out += std::string("tick_look=") + (s.tickLook ? "1" : "0") + "\n";
    out += std::string("tick_both=") + (s.tickBoth ? "1" : "0") + "\n";
    return out;
}

KeptReading ReadKeptSettings(std::string_view bytes)
{
    // No bytes: no choice kept yet, as the store reads a file that is not there.
    if (bytes.empty()) return {};
    // Taken off first, since the header comparison would fail with the mark in front.
    bytes = WithoutByteOrderMark(bytes);
    // TakeLine also removes the header from `bytes`, so the loop starts at the second line. A text
    // holding nothing but the mark has an empty first line and is refused here.
    if (!IsUtf8(bytes) || !IsHeader(TakeLine(bytes))) return Corrupt();
    KeptReading reading;
    Reader reader{reading.settings, reading.message};
    while (!bytes.empty()) {
        const std::string_view line = Trimmed(TakeLine(bytes));
        if (line.empty() || line.front() == '#') continue;
        // Split at the first '=', so a further one would belong to the value.
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) return Corrupt();
        reader.Key(Trimmed(line.substr(0, equals)), Trimmed(line.substr(equals + 1)));
    }
    reading.ok = reading.message.empty();
    return reading;
}

}  // namespace progress
