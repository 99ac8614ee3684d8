// A data folder of the test's own: for the object's life the environment points the
// program's user files at a new, empty folder; then back as it was, the folder removed.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

// A whole file's bytes, and a file written whole (its folder made first).
inline std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
{
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class TemporaryDataFolder {
public:
    TemporaryDataFolder()
    {
        static int made = 0;
#ifdef _WIN32
        const int pid = _getpid();
#else
        const int pid = int(getpid());
#endif
        m_root = std::filesystem::temp_directory_path() / ("sumflash-data-" + std::to_string(pid) + "-" + std::to_string(++made));
        std::filesystem::remove_all(m_root);
        std::filesystem::create_directories(m_root);
        const char* previous = std::getenv(kVariable);
        if (previous) m_previous = previous;
        Set(m_root.string().c_str());
    }
    ~TemporaryDataFolder()
    {
        Set(m_previous ? m_previous->c_str() : nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }
    TemporaryDataFolder(const TemporaryDataFolder&) = delete;
    TemporaryDataFolder& operator=(const TemporaryDataFolder&) = delete;

    // The folder the environment names, the program's folder in it, and a file there.
    const std::filesystem::path& Root() const { return m_root; }
    std::filesystem::path Folder() const { return m_root / kFolder; }
    std::filesystem::path File(const char* name) const { return Folder() / name; }
    std::string Read(const char* name) const { return ReadBytes(File(name)); }
    void Write(const char* name, const std::string& bytes) const { WriteBytes(File(name), bytes); }

private:
#ifdef _WIN32
    static constexpr const char* kVariable = "APPDATA";
    static constexpr const char* kFolder = "Sumflash";
    static void Set(const char* value) { _putenv((std::string(kVariable) + "=" + (value ? value : "")).c_str()); }
#else
    static constexpr const char* kVariable = "XDG_DATA_HOME";
    static constexpr const char* kFolder = "sumflash";
    static void Set(const char* value)
    {
        if (value) setenv(kVariable, value, 1);
        else unsetenv(kVariable);
    }
#endif
    std::filesystem::path m_root;
    std::optional<std::string> m_previous;
};
