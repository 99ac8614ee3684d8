#include "drill/listen/reading.h"

#include <array>

namespace listen {

namespace {

constexpr std::array kClips{
    ClipInfo{Clip::Ling, "ling", "ling2", u"零"},
    ClipInfo{Clip::Yi, "yi", "yi1", u"一"},
    ClipInfo{Clip::Yi2, "yi2", "yi2", u"一"},
    ClipInfo{Clip::Yi4, "yi4", "yi4", u"一"},
    ClipInfo{Clip::Er, "er", "er4", u"二"},
    ClipInfo{Clip::Liang, "liang", "liang3", u"两"},
    ClipInfo{Clip::San, "san", "san1", u"三"},
    ClipInfo{Clip::Si, "si", "si4", u"四"},
    ClipInfo{Clip::Wu, "wu", "wu3", u"五"},
    ClipInfo{Clip::Wu2, "wu2", "wu2", u"五"},
    ClipInfo{Clip::Liu, "liu", "liu4", u"六"},
    ClipInfo{Clip::Qi, "qi", "qi1", u"七"},
    ClipInfo{Clip::Ba, "ba", "ba1", u"八"},
    ClipInfo{Clip::Jiu, "jiu", "jiu3", u"九"},
    ClipInfo{Clip::Jiu2, "jiu2", "jiu2", u"九"},
    ClipInfo{Clip::Shi, "shi", "shi2", u"十"},
    ClipInfo{Clip::Bai, "bai", "bai3", u"百"},
    ClipInfo{Clip::Qian, "qian", "qian1", u"千"},
    ClipInfo{Clip::Wan, "wan", "wan4", u"万"},
    ClipInfo{Clip::Jian, "jian", "jian3", u"减"},
    ClipInfo{Clip::Jian2, "jian2", "jian2", u"减"},
    ClipInfo{Clip::Dengyu, "dengyu", "deng3yu2", u"等于"},
};

constexpr bool InEnumerationOrder()
{
    for (std::size_t i = 0; i < kClips.size(); ++i)
        if (std::size_t(kClips[i].clip) != i) return false;
    return std::size_t(Clip::Dengyu) + 1 == kClips.size();
}
static_assert(InEnumerationOrder());

constexpr std::array kDigits{Clip::Ling, Clip::Yi, Clip::Er, Clip::San, Clip::Si,
                             Clip::Wu, Clip::Liu, Clip::Qi, Clip::Ba, Clip::Jiu};

// The tone a syllable is said with before `next`, on the plain clips the reading is built of.
Clip Sandhi(Clip clip, Clip next)
{
    switch (clip) {
    case Clip::Yi:
        if (next == Clip::Bai || next == Clip::Qian) return Clip::Yi4;
        return next == Clip::Wan ? Clip::Yi2 : clip;
    // Only within a digit and its unit (五百) and after 减: 一百五十 keeps bǎi before wǔ, as
    // the pause between 百 and 五十 lets it.
    case Clip::Wu: return next == Clip::Bai ? Clip::Wu2 : clip;
    case Clip::Jiu: return next == Clip::Bai ? Clip::Jiu2 : clip;
    case Clip::Jian: return next == Clip::Wu || next == Clip::Jiu || next == Clip::Liang ? Clip::Jian2 : clip;
    default: return clip;
    }
}

void ApplySandhi(std::vector<Clip>& clips)
{
    // Left to right, so that each rule looks at the next clip as it was before any change.
    for (std::size_t i = 0; i + 1 < clips.size(); ++i) clips[i] = Sandhi(clips[i], clips[i + 1]);
}

// 1 to 9999 in plain clips: a single 零 for any run of zeros before a digit said (so none at
// the end), and 十 without 一 only when it leads the whole number (`leading`).
void AppendBelowWan(std::vector<Clip>& out, int n, bool leading)
{
    constexpr std::array kUnits{Clip::Qian, Clip::Bai, Clip::Shi};
    constexpr std::array kPlaces{1000, 100, 10};
    bool zeroPending = false;
    for (std::size_t i = 0; i <= kPlaces.size(); ++i) {
        const int place = i < kPlaces.size() ? kPlaces[i] : 1;
        const int digit = n / place % 10;
        if (digit == 0) {
            zeroPending = zeroPending || !leading;  // zeros before the first digit said are not read
            continue;
        }
        if (zeroPending) out.push_back(Clip::Ling);
        zeroPending = false;
        const bool tenAlone = place == 10 && digit == 1 && leading;
        if (!tenAlone) out.push_back(digit == 2 && place == 1000 ? Clip::Liang : kDigits[std::size_t(digit)]);
        if (i < kUnits.size()) out.push_back(kUnits[i]);
        leading = false;
    }
}

}  // namespace

std::span<const ClipInfo> Clips() { return kClips; }

const ClipInfo& Info(Clip clip) { return kClips[std::size_t(clip)]; }

std::vector<Clip> NumberClips(std::int64_t number)
{
    std::vector<Clip> out;
    if (number < 0 || number > kMaxReadable) return out;
    if (number == 0) return {Clip::Ling};
    const int n = int(number);
    const int wan = n / 10000, rest = n % 10000;
    if (wan) {
        out.push_back(wan == 2 ? Clip::Liang : kDigits[std::size_t(wan)]);
        out.push_back(Clip::Wan);
    }
    if (rest) AppendBelowWan(out, rest, wan == 0);
    ApplySandhi(out);
    return out;
}

std::vector<Clip> TermClips(std::int64_t term)
{
    if (term < -kMaxReadable || term > kMaxReadable) return {};
    std::vector<Clip> said = NumberClips(term < 0 ? -term : term);
    // After the number's own changes: 减五百 keeps jiǎn, as 五 has risen already.
    if (term < 0) said.insert(said.begin(), Sandhi(Clip::Jian, said.front()));
    return said;
}

std::vector<std::vector<Clip>> RoundReading(std::span<const std::int64_t> terms)
{
    std::vector<std::vector<Clip>> reading;
    reading.reserve(terms.size() + 1);
    for (std::int64_t term : terms) reading.push_back(TermClips(term));
    reading.push_back({Clip::Dengyu});
    return reading;
}

}  // namespace listen
