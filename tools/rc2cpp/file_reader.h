// How the translator reads the script, its includes and the files it embeds. Tests pass
// a reader over files held in memory.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace rc2cpp {

// The file's bytes, or nullopt when there is no such file.
using FileReader = std::function<std::optional<std::string>(const std::filesystem::path&)>;

std::optional<std::string> readFileFromDisk(const std::filesystem::path& path);

}  // namespace rc2cpp
