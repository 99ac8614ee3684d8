/*
 * Reads whole files into memory and finds a name along an ordered list of folders. findFile reads
 * only through the reader it is given, so a search works the same over files held in memory.
 */
#include "file_reader.h"

#include <fstream>

namespace rc2cpp {

std::optional<std::string> readFileFromDisk(const std::filesystem::path& path)
{
    // Opened at the end so that tellg gives the size; binary mode keeps the byte count exact.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return std::nullopt;
    std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
    in.seekg(0);
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
        return std::nullopt;
    return bytes;
}

std::optional<FoundFile> findFile(const FileReader& read, const std::filesystem::path& name,
                                  const std::filesystem::path& folder, const SearchPath& searchPath)
{
    const auto tryIn = [&](const std::filesystem::path& where) -> std::optional<FoundFile> {
        std::filesystem::path path = (where / name).lexically_normal();
        auto bytes = read(path);
        if (!bytes)
            return std::nullopt;
        return FoundFile{std::move(path), std::move(*bytes)};
    };
    if (auto found = tryIn(folder))
        return found;
    for (const auto& where : searchPath)
        if (auto found = tryIn(where))
            return found;
    return std::nullopt;
}

}  // namespace rc2cpp
