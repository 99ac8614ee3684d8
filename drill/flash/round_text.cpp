/*
 * Builds the trainer's Chinese and numeric texts from plain values, keeping no state. A term's
 * sign and its magnitude are written apart, so the same number can stand alone with its sign or
 * follow a spaced operator in a sum.
 */
#include "drill/flash/round_text.h"

#include "drill/flash/text.h"

namespace flash {

namespace {
constexpr char16_t kMinus = u'−';
constexpr const char16_t* kSpacedMinus = u" − ";

// Without the sign, which the callers write themselves.
std::u16string Magnitude(std::int64_t term) { return Decimal(term < 0 ? -term : term); }

// 59940 mHz "59.94", 60000 "60", 59900 "59.9".
std::u16string Hertz(int milliHz)
{
    std::u16string text = Decimal(milliHz / 1000);
    const int hundredths = (milliHz % 1000 + 5) / 10;
    if (hundredths == 0) return text;
    text += u'.';
    text += char16_t(u'0' + hundredths / 10);
    if (hundredths % 10) text += char16_t(u'0' + hundredths % 10);
    return text;
}
}  // namespace

std::u16string ReadyBeats(int shown)
{
    // Zero or a negative count gives an empty text.
    std::u16string text;
    for (int k = 0; k < shown; ++k) text += k ? u" ●" : u"●";
    return text;
}

std::u16string TermShown(std::int64_t term)
{
    std::u16string text;
    if (term < 0) text += kMinus;
    text += Magnitude(term);
    return text;
}

std::u16string TermsListed(std::span<const std::int64_t> terms, std::int64_t total)
{
    std::u16string text;
    for (std::size_t i = 0; i < terms.size(); ++i) {
        // From the second term on, the sign becomes the operator, so −12 reads " − 12" and not " +
        // −12".
        if (i > 0) text += terms[i] < 0 ? kSpacedMinus : u" + ";
        // The first term has no operator before it and keeps its own sign: −5 and 8 are listed as
        // "−5 + 8 = 3".
        text += i == 0 ? TermShown(terms[i]) : Magnitude(terms[i]);
    }
    return text + u" = " + Decimal(total);
}

std::u16string ResultText(bool right, std::span<const std::int64_t> terms, std::int64_t total)
{
    std::u16string text = right ? u"对了！" : u"不对。";
    text += u"正确答案是 ";
    text += Decimal(total);
    text += u"。\n";
    text += TermsListed(terms, total);
    return text;
}

std::u16string TimingText(int refreshMilliHz, std::int64_t lastSlideUs)
{
    // Zero matches the schedule's own zero, with which times are rounded to microseconds instead
    // of frames.
    std::u16string text = refreshMilliHz == 0 ? u"计时：每口从开始时刻算起，精确到微秒（屏幕未告知刷新率，未按帧取整）"
                                              : u"计时：每口从开始时刻算起，按屏幕 " + Hertz(refreshMilliHz) + u" Hz 的帧取整";
    // Rounded to the nearest millisecond, so 16683 µs reads as 17. Without a slide the clause is
    // left out.
    if (lastSlideUs > 0)
        text += u"；上一题因电脑忙顺延了 " + Decimal((lastSlideUs + 500) / 1000) + u" 毫秒，每口的时长不变";
    return text;
}

}  // namespace flash
