// The program's icon: a bold white plus with a yellow flash on a blue rounded tile.
#pragma once

#include <QImage>

namespace artgen {

// The icon at `size` pixels (a multiple of 16), with alpha. The design sits on a
// 16-unit grid so the plus stays crisp at every size, down to 16 px.
QImage paintIcon(int size);

} // namespace artgen
