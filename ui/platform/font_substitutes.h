// Faces the program asks for that Linux machines rarely have, each with the installed
// faces that stand in for it and the Debian packages that supply them.
#pragma once

#include <QFont>
#include <QString>

#include <span>

namespace platform {

struct FaceSubstitute {
    const char16_t* face;      // as the program names it
    const char16_t* family;    // the stand-in
    QFont::Weight weight;      // the stand-in's weight that matches the face's look
    const char* debianPackage;
};

std::span<const FaceSubstitute> FaceSubstitutes();

// A font for `face`: the face itself when installed, else its first installed stand-in.
QFont ResolveFace(const QString& face, int pixelSize, int weight);

// `font` as it is drawn on a device of `devicePixelRatio`. A Song face (宋体, SimSun) comes
// with bitmap strikes up to 16 pixels: one-pixel strokes in exactly the text's colour. At
// those sizes in device pixels it and its stand-ins are drawn without antialiasing, which
// looks the same; larger sizes, and the same sizes on dense screens, stay smooth.
QFont FontForDevice(QFont font, qreal devicePixelRatio);

}  // namespace platform
