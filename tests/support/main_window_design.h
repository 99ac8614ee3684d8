// The main window's controls where the design puts them, in dialog units and template
// order. This is the one table that pins the layout: every other test and the art take
// the places from res/sumflash.rc, and the tests that read this table check that the
// script still keeps the design's promise.
#pragma once

#include "res/resource.h"

#include <QRect>
#include <QtGlobal>

#include <algorithm>
#include <array>

struct DesignedControl {
    int id;
    int x, y, cx, cy;
};

// clang-format off
inline constexpr std::array<DesignedControl, 19> kMainWindowDesign{{
    // id                   x    y    w    h
    {IDC_NUM1,            103,  21,  45,  28},
    {IDC_NUM2,            177,  21,  45,  28},
    {IDC_NUM3,            103,  64,  45,  28},
    {IDC_NUM4,            177,  64,  45,  28},
    {IDC_NUM5,            251,  21,  45,  28},
    {IDC_NUM6,             29,  21,  45,  28},
    {IDC_ANSWER,          201, 131,  74,  35},
    {IDC_NUM7,            251,  64,  45,  28},
    {IDC_NUM8,             29,  64,  45,  28},
    {IDC_MAXVALUE,         32, 195,  40,  14},
    {IDC_COUNT,           106, 195,  40,  14},
    {IDC_SHOWTIME,        180, 195,  40,  14},
    {IDC_ANSWERTIME,      254, 196,  40,  14},
    {IDC_FRAME,             7,   2, 313, 116},
    {IDC_PAUSE,            34, 146, 103,  22},
    {IDC_HINT_MAXVALUE,    32, 182,  40,   8},
    {IDC_HINT_COUNT,      106, 182,  40,   8},
    {IDC_HINT_SHOWTIME,   167, 181,  66,   8},
    {IDC_HINT_ANSWERTIME, 247, 181,  55,   8},
}};
// clang-format on

// The designed rectangle of control `id`, in dialog units.
inline QRect DesignedUnits(int id)
{
    const auto found = std::ranges::find(kMainWindowDesign, id, &DesignedControl::id);
    if (found == kMainWindowDesign.end()) qFatal("control %d is not in the design", id);
    return QRect(found->x, found->y, found->cx, found->cy);
}
