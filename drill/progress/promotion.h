// Moving up and down the level table: the one place that holds the rule and its numbers.
#pragma once

#include "drill/flash/settings.h"

namespace progress {

// Five right in a row is a short run that still shows a pupil has the level, without making
// them wait long for the next one; three wrong in a row before easing down, so that a single
// slip, or two, never drops a level.
constexpr int kRightsToMoveUp = 5;
constexpr int kWrongsToMoveDown = 3;

struct Offer {
    enum Kind { None, Up, Down };
    Kind kind = None;
    int level = 0;  // the level offered, an index into flash::Levels()
    friend bool operator==(const Offer&, const Offer&) = default;
};

// Fed each answered round in turn. The run is the last results at one level: a round at
// another level, or a custom round, starts it again. After an offer, taken or not, the run
// starts again. No offer above the top level, below the first, or for custom rounds.
class Promotion {
public:
    Offer Count(int level, bool right);  // level: an index into flash::Levels(), or flash::kCustom

private:
    int m_level = flash::kCustom;  // no run yet, as after a custom round
    int m_rights = 0;
    int m_wrongs = 0;
};

}  // namespace progress
