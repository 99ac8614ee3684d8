// The top level of a script: dialogs, the string table, the version block and the files
// it embeds.
#pragma once

#include "file_reader.h"
#include "preprocessor.h"
#include "script.h"

namespace rc2cpp {

// Reads the embedded files through read, relative to the script's folder. Throws ScriptError.
Script parseScript(const PreprocessedScript& preprocessed, const FileReader& read);

}  // namespace rc2cpp
