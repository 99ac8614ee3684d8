// The top level of a script: dialogs, the string table, the version block and the files
// it embeds.
#pragma once

#include "file_reader.h"
#include "preprocessor.h"
#include "script.h"

namespace rc2cpp {

// Reads the embedded files through read, from the script's folder or else along searchPath
// (as windres does: not from the folder of an included file). Throws ScriptError.
Script parseScript(const PreprocessedScript& preprocessed, const FileReader& read, const SearchPath& searchPath = {});

}  // namespace rc2cpp
