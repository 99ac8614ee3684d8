// The dependency file that lets the build rerun the translator when the script, an
// include or an embedded file changes.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace rc2cpp {

// Make syntax, which Ninja and CMake's DEPFILE read too: "target: dependency ...".
std::string makeDepfile(const std::filesystem::path& target, const std::vector<std::filesystem::path>& dependencies);

}  // namespace rc2cpp
