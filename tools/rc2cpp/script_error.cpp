#include "script_error.h"

namespace rc2cpp {

ScriptError::ScriptError(const std::string& path, int line, const std::string& what,
                         const std::string& statement)
    : std::runtime_error(path + ":" + std::to_string(line) + ": error: " + what + " in: " + statement)
{
}

}  // namespace rc2cpp
