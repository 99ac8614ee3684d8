/*
 * Counts the run of right or wrong answers at one level and turns a long enough run into an offer.
 */
#include "drill/progress/promotion.h"

#include "drill/flash/levels.h"

namespace progress {

Offer Promotion::Count(int level, bool right)
{
    if (level != m_level) {
        m_level = level;
        m_rights = m_wrongs = 0;
    }
    // m_level is already kCustom here, so the next level round starts from zero.
    if (level == flash::kCustom) return {};
    if (right) {
        ++m_rights;
        m_wrongs = 0;
    } else {
        ++m_wrongs;
        m_rights = 0;
    }
    Offer offer;
    if (m_rights >= kRightsToMoveUp && level + 1 < int(flash::Levels().size()))
        offer = {Offer::Up, level + 1};
    else if (m_wrongs >= kWrongsToMoveDown && level > 0)
        offer = {Offer::Down, level - 1};
    if (offer.kind != Offer::None) m_rights = m_wrongs = 0;
    return offer;
}

}  // namespace progress
