// Where the window's controls fall on the background picture, in pixels of the
// 1x picture. The dialog is laid out at 1.5 px per dialog unit, so these are the
// template's rectangles scaled by 1.5; the @2x picture doubles them again.
#pragma once

#include <QRect>
#include <QSize>

#include <array>

namespace artgen::layout {

inline constexpr QSize kPictureSize{492, 369};

// The themed group box round the number grid, and the eight number cells in it.
inline constexpr QRect kGroupBox{QPoint{10, 3}, QPoint{480, 177}};
inline constexpr std::array<int, 4> kCellLeft{43, 154, 265, 376};
inline constexpr std::array<int, 2> kCellTop{31, 96};
inline constexpr QSize kCellSize{68, 42};

inline constexpr QRect kRunButton{QPoint{51, 219}, QPoint{206, 252}};
inline constexpr QRect kAnswerField{QPoint{302, 196}, QPoint{413, 249}};

// The answer's underline: one blue row, outlined two pixels deep all round.
inline constexpr QRect kAnswerLine{QPoint{305, 244}, QPoint{411, 244}};
inline constexpr int kAnswerLineOutline = 2;

// The range hints are drawn in white straight onto the picture while paused.
inline constexpr int kHintBandTop = 268;
inline constexpr int kHintBandBottom = 288;

// The settings fields, and the labels painted beneath them.
inline constexpr int kFieldTop = 292;
inline constexpr int kFieldBottom = 314;

struct Label {
    const char16_t *text;
    int centreX;
};

inline constexpr std::array<Label, 4> kLabels{{
    {u"最大取值", 78},
    {u"运算个数", 187},
    {u"运算时间", 296},
    {u"答案停留时间", 409},
}};
inline constexpr int kLabelInkTop = 327;
inline constexpr int kLabelInkBottom = 345;

} // namespace artgen::layout
