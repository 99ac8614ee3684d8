// Faces the program asks for that Linux machines rarely have, each with the installed
// faces that stand in for it and the Debian packages that supply them.
#pragma once

#include <span>

namespace platform {

struct FaceSubstitute {
    const char16_t* face;      // as the program names it
    const char16_t* family;    // the stand-in
    int weight;                // the stand-in's weight (100-900) that matches the face's look
    const char* debianPackage;
};

std::span<const FaceSubstitute> FaceSubstitutes();

}  // namespace platform
