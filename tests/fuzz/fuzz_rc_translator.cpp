// The resource-script translator on any script held in memory: it either translates it or
// names the fault in one readable line ("path:line: error: ..."); never another exception,
// a crash or a hang; and a second translation gives the same C++ or the same message.
#include "tools/rc2cpp/cpp_generator.h"
#include "tools/rc2cpp/script_error.h"
#include "tools/rc2cpp/script_loader.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {

std::string g_header;  // the real res/resource.h, for scripts that include it

void Check(bool ok, const char* what, const std::string& detail)
{
    if (ok) return;
    std::fprintf(stderr, "translator: %s: %s\n", what, detail.c_str());
    std::abort();
}

// Valid UTF-8 on one line, with no control characters but tabs.
bool Readable(const std::string& text)
{
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if ((c < 0x20 && c != '\t') || c == 0x7F) return false;
            ++i;
            continue;
        }
        const int extra = c >= 0xF5 ? -1 : c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC2 ? 1 : -1;
        if (extra < 0 || i + extra >= text.size()) return false;
        for (int k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        i += extra + 1;
    }
    return true;
}

// The message's path with its \xNN escapes read back, as the file's name had it.
std::string Unescaped(const std::string& shown)
{
    std::string out;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (shown.compare(i, 2, "\\x") == 0 && i + 3 < shown.size() && std::isxdigit(static_cast<unsigned char>(shown[i + 2])) &&
            std::isxdigit(static_cast<unsigned char>(shown[i + 3]))) {
            out += char(std::stoi(shown.substr(i + 2, 2), nullptr, 16));
            i += 3;
        } else {
            out += shown[i];
        }
    }
    return out;
}

std::string BreaksAsSpaces(std::string path)
{
    for (char& c : path)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return path;
}

// "path:line: error: ...", the path being the script's or a file it included.
bool NamesServedFile(const std::string& message, const std::set<std::string>& served)
{
    const std::size_t error = message.find(": error: ");
    if (error == std::string::npos) return false;
    const std::size_t colon = message.rfind(':', error - 1);
    if (colon == std::string::npos || colon + 1 >= error ||
        message.find_first_not_of("0123456789", colon + 1) != error)
        return false;
    const std::string shown = message.substr(0, colon);
    for (const std::string& path : served)
        if (shown == path || Unescaped(shown) == BreaksAsSpaces(path)) return true;
    return false;
}

struct Outcome {
    bool translated = false;
    std::string text;               // the C++ or the message
    std::set<std::string> served;   // the files the translator read
};

Outcome Translate(const std::string& script)
{
    Outcome outcome;
    const rc2cpp::FileReader read = [&](const std::filesystem::path& path) -> std::optional<std::string> {
        const std::string name = path.generic_string();
        outcome.served.insert(name);
        if (name == "fuzz.rc") return script;
        if (name == "resource.h") return g_header;
        // Any file the script embeds exists, with a few bytes in it.
        if (name.ends_with(".ico") || name.ends_with(".bmp") || name.ends_with(".manifest") || name.ends_with(".bin"))
            return std::string("\0\1\2fuzz\xff", 8);
        return std::nullopt;
    };
    try {
        outcome.text = rc2cpp::generateCpp(rc2cpp::loadScript("fuzz.rc", read), "FuzzResources");
        outcome.translated = true;
    } catch (const rc2cpp::ScriptError& error) {
        outcome.text = error.what();
    } catch (const std::exception& error) {
        Check(false, "an exception that is not a script error", error.what());
    }
    return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::ifstream in(SUMFLASH_SOURCE_DIR "/res/resource.h", std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    g_header = bytes.str();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string script(reinterpret_cast<const char*>(data), size);
    const Outcome first = Translate(script);
    if (first.translated) {
        for (const char c : first.text) Check(static_cast<unsigned char>(c) < 0x80, "the C++ is not ASCII", "");
    } else {
        Check(first.text.find(": error: ") != std::string::npos, "a message without the fault's place", first.text);
        // The script itself or a file it included.
        Check(NamesServedFile(first.text, first.served), "a message that names no file the translator read", first.text);
        Check(Readable(first.text), "an unreadable message", first.text);
    }
    const Outcome second = Translate(script);
    Check(second.translated == first.translated && second.text == first.text, "a second translation differs",
          first.text.substr(0, 200));
    return 0;
}
