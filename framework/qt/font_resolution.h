// Fonts for the faces the program names, through the stand-ins of font_substitutes.h.
#pragma once

#include <QFont>
#include <QString>

namespace platform {

// A font for `face`: the face itself when installed, else its first installed stand-in.
QFont ResolveFace(const QString& face, int pixelSize, int weight);

// `font` as it is drawn on a device of `devicePixelRatio`. A Song face (宋体, SimSun) comes
// with bitmap strikes up to 16 pixels: one-pixel strokes in exactly the text's colour. At
// those sizes in device pixels it and its stand-ins are drawn without antialiasing, which
// looks the same; larger sizes, and the same sizes on dense screens, stay smooth.
QFont FontForDevice(QFont font, qreal devicePixelRatio);

}  // namespace platform
