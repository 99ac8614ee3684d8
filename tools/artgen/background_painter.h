// The window's background picture: a calm ground with the controls' labels and
// the answer's underline painted in.
#pragma once

#include <QFont>
#include <QImage>

namespace artgen {

// The picture at `scale` times the 1x size (1 or 2), drawn afresh at that
// density. `labelFont` must cover the labels' Chinese characters.
QImage paintBackground(int scale, const QFont& labelFont);

} // namespace artgen
