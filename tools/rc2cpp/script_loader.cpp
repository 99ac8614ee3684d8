/*
 * Preprocesses the script, then parses the tokens while their source texts are still alive.
 */
#include "script_loader.h"

#include "preprocessor.h"
#include "script_parser.h"

namespace rc2cpp {

Script loadScript(const std::filesystem::path& path, const FileReader& read, const SearchPath& searchPath)
{
    return parseScript(preprocess(path, read, searchPath), read, searchPath);
}

}  // namespace rc2cpp
