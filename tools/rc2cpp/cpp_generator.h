// Writes a script's resources as a C++ source file that fills the tables of
// framework/resource_bundle.h.
#pragma once

#include "script.h"

#include <string>
#include <string_view>

namespace rc2cpp {

// Defines "const platform::ResourceBundle& <functionName>()". The file is ASCII.
std::string generateCpp(const Script& script, std::string_view functionName);

}  // namespace rc2cpp
