#include "framework/font_substitutes.h"

namespace platform {
namespace {

constexpr int kNormal = 400;
constexpr int kBold = 700;
constexpr int kBlack = 900;

constexpr FaceSubstitute kSubstitutes[] = {
    {u"Arial Black", u"Lato", kBlack, "fonts-lato"},
    {u"Arial Black", u"DejaVu Sans", kBold, "fonts-dejavu-core"},
    // Song-style (Ming) CJK first, as the dialog font is one; a CJK sans behind it.
    {u"宋体", u"AR PL UMing CN", kNormal, "fonts-arphic-uming"},
    {u"宋体", u"WenQuanYi Zen Hei", kNormal, "fonts-wqy-zenhei"},
    {u"SimSun", u"AR PL UMing CN", kNormal, "fonts-arphic-uming"},
    {u"SimSun", u"WenQuanYi Zen Hei", kNormal, "fonts-wqy-zenhei"},
    // The sans CJK face (SimHei) of labels and verdicts, as the main window's picture has them.
    {u"黑体", u"WenQuanYi Zen Hei", kNormal, "fonts-wqy-zenhei"},
    {u"SimHei", u"WenQuanYi Zen Hei", kNormal, "fonts-wqy-zenhei"},
};

}  // namespace

std::span<const FaceSubstitute> FaceSubstitutes()
{
    return kSubstitutes;
}

}  // namespace platform
