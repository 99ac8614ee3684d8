// The dialogs' geometry in pixels, for the scripts that work the real program from outside
// (the end-to-end tests, the soak): they read places from this file instead of converting
// dialog units themselves.
#pragma once

#include "script.h"

#include <string>

namespace rc2cpp {

// Plain text, one record a line, as the framework lays the templates out at 96 dots per
// inch and pixel ratio 1:
//   dialog <dialog id> <client width> <client height>
//   control <dialog id> <control id> <left> <top> <width> <height>
// in script order; lines starting with '#' are comments.
std::string generateLayout(const Script& script);

}  // namespace rc2cpp
