// How a teacher reads a round aloud for 听心算, as the clips that say it: each term in the
// usual Chinese reading of its number, a subtracted one after 减, and 等于 at the end.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace listen {

// One recorded syllable (等于 is one clip). A few characters have a clip per tone because
// their tone changes with the next syllable: 一 is yì before 百 and 千 and yí before 万; a
// third tone (五, 九, 减) rises before another third tone (五百, 减五, 减两千).
enum class Clip : std::uint8_t {
    Ling, Yi, Yi2, Yi4, Er, Liang, San, Si, Wu, Wu2, Liu, Qi, Ba, Jiu, Jiu2,
    Shi, Bai, Qian, Wan, Jian, Jian2, Dengyu,
};

struct ClipInfo {
    Clip clip;
    std::string_view name;    // the clip's file name without .wav: ASCII, as in the speech tool's list
    std::string_view pinyin;  // what the speech synthesiser is given, tone numbers and all
    std::u16string_view text; // the characters it says
};

// Every clip once, in the order of the enumeration; the speech tool makes the same set.
std::span<const ClipInfo> Clips();
const ClipInfo& Info(Clip clip);

constexpr std::int64_t kMaxReadable = 99999;  // the trainer's terms have at most 5 digits

// The clips of 0 to kMaxReadable as read aloud: 10 十, 15 十五, 105 一百零五, 110 一百一十,
// 1050 一千零五十, 10010 一万零一十. 2 is 两 before 千 and 万 (两千, 两万两千) and 二 before 百 and
// 十 (二百, 二十), the way numbers are read out in class. Empty for a number outside that range.
std::vector<Clip> NumberClips(std::int64_t number);

// One term as it is read: its number, after 减 when it is negative; empty beyond ±kMaxReadable.
std::vector<Clip> TermClips(std::int64_t term);

// A round as it is read: one utterance per term, a negative one with 减 first, then 等于.
// Each utterance is played as one sound; the player puts the pauses between them. A term
// beyond ±kMaxReadable has an empty utterance.
std::vector<std::vector<Clip>> RoundReading(std::span<const std::int64_t> terms);

}  // namespace listen
