// The picture's colours. The window draws its numbers in pure blue (0, 0, 255)
// and the answer in magenta (255, 64, 255) straight onto the picture, so the
// ground stays pale and nearly neutral for both to stand out.
#pragma once

#include <QColor>

namespace artgen::palette {

// The ground: cool and airy at the top, a touch warmer under the settings.
inline constexpr QColor kGroundTop{238, 243, 249};
inline constexpr QColor kGroundMiddle{242, 245, 248};
inline constexpr QColor kGroundBottom{246, 243, 236};

// Squared exercise paper, barely there.
inline constexpr QColor kPaperLine{92, 124, 170, 20};

// The faint abacus under the number grid, laid on at kAbacusOpacity.
inline constexpr QColor kAbacusRod{110, 130, 160};
inline constexpr QColor kAbacusBead{120, 146, 190};
inline constexpr QColor kAbacusBeadWarm{200, 150, 116};
inline constexpr qreal kAbacusOpacity = 0.2;

// The band behind the white range hints: a mid-tone slate, dark enough for white text.
inline constexpr QColor kHintBandTop{104, 127, 168};
inline constexpr QColor kHintBandBottom{90, 112, 152};

// The marks: labels and the answer's underline.
inline constexpr QColor kMarkInk{0, 0, 255};
inline constexpr QColor kMarkOutline{255, 255, 255};
inline constexpr QColor kShadow{16, 20, 44};

} // namespace artgen::palette
