// The flash trainer's ground: the main window's squared paper without its marks, as a
// tile the trainer repeats from its top-left corner over a window of any size.
#pragma once

#include <QImage>
#include <QSize>

namespace artgen {

// The main window's paper pitch, so the squares look the same in both windows.
inline constexpr int kFlashGroundPitch = 12;
// Whole squares each way, so the paper runs on from one tile into the next; one tile
// covers the trainer at its designed size.
inline constexpr QSize kFlashGroundSize{41 * kFlashGroundPitch, 31 * kFlashGroundPitch};

// The tile at `scale` times kFlashGroundSize (1 or 2), drawn afresh at that density.
QImage paintFlashGround(int scale);

} // namespace artgen
