// The translator's front door: a resource script in, its resources out.
#pragma once

#include "file_reader.h"
#include "script.h"

#include <filesystem>

namespace rc2cpp {

// Included and embedded files not beside the script are looked for along searchPath.
// Throws ScriptError for a fault in the script ("path:line: error: what in: statement").
Script loadScript(const std::filesystem::path& path, const FileReader& read = readFileFromDisk,
                  const SearchPath& searchPath = {});

}  // namespace rc2cpp
