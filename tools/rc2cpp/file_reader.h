// How the translator reads the script, its includes and the files it embeds. Tests pass
// a reader over files held in memory.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace rc2cpp {

// The file's bytes, or nullopt when there is no such file.
using FileReader = std::function<std::optional<std::string>(const std::filesystem::path&)>;

std::optional<std::string> readFileFromDisk(const std::filesystem::path& path);

// The folders searched, in order, for an included or embedded file that is not in the
// script's own folder (rc2cpp's --include, windres's --include-dir).
using SearchPath = std::vector<std::filesystem::path>;

struct FoundFile {
    std::filesystem::path path;
    std::string bytes;
};

// `name` in `folder`, else in the first folder of `searchPath` that has it.
std::optional<FoundFile> findFile(const FileReader& read, const std::filesystem::path& name,
                                  const std::filesystem::path& folder, const SearchPath& searchPath);

}  // namespace rc2cpp
