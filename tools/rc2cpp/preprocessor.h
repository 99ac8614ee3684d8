// The directives a resource script and resource.h use: #include "file", #define NAME
// value (a number or a string), #pragma code_page(65001) and #pragma once. Names that
// are #defined are replaced by their values where they are used.
#pragma once

#include "file_reader.h"
#include "token.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace rc2cpp {

struct PreprocessedScript {
    std::vector<std::unique_ptr<SourceFile>> files;  // the script first; tokens point into these
    std::vector<Token> tokens;                       // ends with a TokenKind::End token
};

// #include "file" is looked for beside the file that says it, then along searchPath.
// Throws ScriptError, or std::runtime_error when the script itself cannot be read.
PreprocessedScript preprocess(const std::filesystem::path& script, const FileReader& read,
                              const SearchPath& searchPath = {});

}  // namespace rc2cpp
