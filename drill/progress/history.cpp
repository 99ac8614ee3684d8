#include "drill/progress/history.h"

#include "drill/flash/levels.h"
#include "drill/flash/round_code.h"
#include "drill/progress/lines.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <optional>

namespace progress {

namespace {
constexpr std::string_view kHeader =
    "# sumflash history 1\n"
    "# 时间\t方式\t级别\t位数\t口数\t每口毫秒\t间隔毫秒\t加减\t题码\t答案\t用时（秒）\t对错\n";
// The verdict last: a line cut short anywhere, as a crash in the middle of a write leaves it,
// then never reads as a whole one.
constexpr std::size_t kFields = 12;
constexpr std::string_view kCustomLevel = "自定义", kAddOnly = "只加", kAddSubtract = "加减", kRight = "对", kWrong = "错";
constexpr std::string_view kTimePattern = "0000-00-00T00:00:00+00:00";  // 0 a digit, + a sign
constexpr std::size_t kTimeWidth = kTimePattern.size();
constexpr std::size_t kShortestRecord = kTimeWidth + 21;  // every other field at its shortest, and the tabs
constexpr std::size_t kMaxCodeLength = 15;    // a later version's codes may be longer; these are 10 and 12
constexpr std::size_t kMaxAnswerDigits = 18;  // as many as flash::ReadAnswer takes
constexpr std::size_t kMaxWholeSeconds = 7;   // an int of milliseconds

constexpr std::array<bool, 256> kInCodes = [] {
    std::array<bool, 256> in{};
    for (char16_t c : flash::kCodeAlphabet) in[c] = true;
    return in;
}();

void AppendNumber(std::string& out, std::int64_t value)
{
    char digits[24];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

void AppendPadded(std::string& out, int value, int width)
{
    int place = 1;
    while (--width > 0) place *= 10;
    for (; place > 0; place /= 10) out += char('0' + value / place % 10);
}

// "3.4", "3.0", "3.45", "3.405": tenths always, the rest when they are not zero.
void AppendSeconds(std::string& out, int ms)
{
    AppendNumber(out, ms / 1000);
    out += '.';
    const int fraction = ms % 1000;
    out += char('0' + fraction / 100);
    if (fraction % 100 == 0) return;
    out += char('0' + fraction / 10 % 10);
    if (fraction % 10) out += char('0' + fraction % 10);
}

// Only ASCII digits, as many as asked, no sign: a field that is anything else is not ours.
std::optional<std::int64_t> Digits(std::string_view text, std::size_t minLength, std::size_t maxLength)
{
    if (text.size() < minLength || text.size() > maxLength) return std::nullopt;
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::optional<int> InRange(std::string_view text, int min, int max)
{
    const auto value = Digits(text, 1, 9);
    if (!value || *value < min || *value > max) return std::nullopt;
    return int(*value);
}

// 2026-12-19T21:05:33+08:00, every digit in its place.
std::optional<LocalTime> ReadTime(std::string_view text)
{
    if (text.size() != kTimePattern.size()) return std::nullopt;
    for (std::size_t i = 0; i < kTimePattern.size(); ++i) {
        const char c = text[i], p = kTimePattern[i];
        if (p == '0' ? c < '0' || c > '9' : p == '+' ? c != '+' && c != '-' : c != p) return std::nullopt;
    }
    const auto at = [&](std::size_t i) { return (text[i] - '0') * 10 + (text[i + 1] - '0'); };
    const int offset = at(20) * 60 + at(23);
    const LocalTime time{at(0) * 100 + at(2), at(5), at(8), at(11), at(14), at(17), text[19] == '-' ? -offset : offset};
    if (at(23) >= 60 || !IsValid(time)) return std::nullopt;
    return time;
}

// Seconds with up to three decimals, "3.4"; a whole number of seconds too, as a spreadsheet
// that saved the file again may write it.
std::optional<int> ReadSeconds(std::string_view text)
{
    const std::size_t point = text.find('.');
    const auto whole = Digits(text.substr(0, point), 1, kMaxWholeSeconds);
    if (!whole) return std::nullopt;
    std::int64_t ms = *whole * 1000;
    if (point != std::string_view::npos) {
        const std::string_view fraction = text.substr(point + 1);
        const auto decimals = Digits(fraction, 1, 3);
        if (!decimals) return std::nullopt;
        ms += *decimals * (fraction.size() == 1 ? 100 : fraction.size() == 2 ? 10 : 1);
    }
    if (ms > std::numeric_limits<int>::max()) return std::nullopt;
    return int(ms);
}

std::optional<RoundRecord> ReadRecord(std::string_view line)
{
    // The time has a fixed width, so the search for tabs starts after it.
    std::array<std::string_view, kFields> f;
    f[0] = line.substr(0, kTimeWidth);
    if (line.size() <= kTimeWidth || line[kTimeWidth] != '\t') return std::nullopt;
    std::size_t n = 1, start = kTimeWidth + 1;
    for (std::size_t i = start; i < line.size(); ++i) {
        if (line[i] != '\t') continue;
        if (n == kFields - 1) return std::nullopt;
        f[n++] = line.substr(start, i - start);
        start = i + 1;
    }
    f[n++] = line.substr(start);
    if (n != kFields) return std::nullopt;

    RoundRecord r;
    const auto time = ReadTime(f[0]);
    const auto mode = ReadMode(f[1]);
    if (!time || !mode) return std::nullopt;
    r.time = *time;
    r.mode = *mode;
    if (f[2] == kCustomLevel) {
        const auto digits = InRange(f[3], flash::kMinDigits, flash::kMaxDigits), terms = InRange(f[4], flash::kMinTerms, flash::kMaxTerms),
                   flashMs = InRange(f[5], flash::kMinFlashMs, flash::kMaxFlashMs), gapMs = InRange(f[6], flash::kMinGapMs, flash::kMaxGapMs);
        if (!digits || !terms || !flashMs || !gapMs || (f[7] != kAddOnly && f[7] != kAddSubtract)) return std::nullopt;
        r.settings = flash::CustomSettings(*digits, *terms, *flashMs, *gapMs, f[7] == kAddSubtract);
    } else {
        const auto level = InRange(f[2], 1, int(flash::Levels().size()));
        if (!level || !f[3].empty() || !f[4].empty() || !f[5].empty() || !f[6].empty() || !f[7].empty()) return std::nullopt;
        r.settings = flash::LevelSettings(*level - 1);
    }
    // The code's characters only: reading it whole, to hold it against the settings, would
    // cost more than the rest of the line together, and the code is read when it is played.
    if (f[8].empty() || f[8].size() > kMaxCodeLength) return std::nullopt;
    for (char c : f[8])
        if (!kInCodes[static_cast<unsigned char>(c)]) return std::nullopt;
    r.code = f[8];

    const auto answer = Digits(f[9], 1, kMaxAnswerDigits);
    const auto ms = ReadSeconds(f[10]);
    if (!answer || !ms || (f[11] != kRight && f[11] != kWrong)) return std::nullopt;
    r.answer = *answer;
    r.right = f[11] == kRight;
    r.answerMs = *ms;
    return r;
}
}  // namespace

std::string_view HistoryHeader() { return kHeader; }

std::string FormatRecord(const RoundRecord& r)
{
    std::string line;
    line.reserve(96);
    const LocalTime& t = r.time;
    AppendPadded(line, t.year, 4);
    line += '-';
    AppendPadded(line, t.month, 2);
    line += '-';
    AppendPadded(line, t.day, 2);
    line += 'T';
    AppendPadded(line, t.hour, 2);
    line += ':';
    AppendPadded(line, t.minute, 2);
    line += ':';
    AppendPadded(line, t.second, 2);
    const int offset = t.offsetMinutes < 0 ? -t.offsetMinutes : t.offsetMinutes;
    line += t.offsetMinutes < 0 ? '-' : '+';
    AppendPadded(line, offset / 60, 2);
    line += ':';
    AppendPadded(line, offset % 60, 2);

    line += '\t';
    line += ModeText(r.mode);
    line += '\t';
    const flash::Settings& s = r.settings;
    if (s.level == flash::kCustom) {
        line += kCustomLevel;
        for (int value : {s.digits, s.terms, s.flashMs, s.gapMs}) {
            line += '\t';
            AppendNumber(line, value);
        }
        line += '\t';
        line += s.subtract ? kAddSubtract : kAddOnly;
    } else {
        AppendNumber(line, s.level + 1);
        line += "\t\t\t\t\t";
    }
    line += '\t';
    line += r.code;
    line += '\t';
    AppendNumber(line, r.answer);
    line += '\t';
    AppendSeconds(line, r.answerMs);
    line += '\t';
    line += r.right ? kRight : kWrong;
    return line;
}

HistoryReading ReadHistory(std::string_view bytes)
{
    HistoryReading reading;
    bytes = WithoutByteOrderMark(bytes);
    // Room for every line, but never more than lines as short as a record's could fill: a
    // file of blank lines asks for little.
    std::size_t lines = 1;
    for (std::size_t at = bytes.find('\n'); at != std::string_view::npos; at = bytes.find('\n', at + 1)) ++lines;
    reading.records.reserve(std::min(lines, bytes.size() / kShortestRecord + 1));
    while (!bytes.empty()) {
        const std::string_view line = TakeLine(bytes);
        if (line.empty() || line.front() == '#') continue;
        if (auto record = ReadRecord(line))
            reading.records.push_back(std::move(*record));
        else
            ++reading.unreadable;
    }
    return reading;
}

}  // namespace progress
