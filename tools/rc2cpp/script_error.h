// The one way the translator reports a fault in a script: the file, the line and the
// statement, so that the build log points at what to fix.
#pragma once

#include <stdexcept>
#include <string>

namespace rc2cpp {

class ScriptError : public std::runtime_error {
public:
    // Formats "path:line: error: what in: statement".
    ScriptError(const std::string& path, int line, const std::string& what,
                const std::string& statement);
};

}  // namespace rc2cpp
