// Fonts for the faces the program names, through the stand-ins of font_substitutes.h.
#pragma once

#include <QFont>
#include <QString>

namespace platform {

// A font for `face`: the face itself when installed, else its first installed stand-in.
QFont ResolveFace(const QString& face, int pixelSize, int weight);

}  // namespace platform
