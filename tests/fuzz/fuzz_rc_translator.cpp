// The resource-script translator on any script held in memory: it either translates it or
// names the fault in one readable line ("path:line: error: ..."); never another exception,
// a crash or a hang; and a second translation gives the same C++ or the same message.
#include "tools/rc2cpp/cpp_generator.h"
#include "tools/rc2cpp/script_error.h"
#include "tools/rc2cpp/script_loader.h"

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
        const int extra = c >= 0xF5 ? -1 : c >= 0xF0 ? 3
                                       : c >= 0xE0   ? 2
                                       : c >= 0xC2   ? 1
                                                     : -1;
        if (extra < 0 || i + extra >= text.size()) return false;
        for (int k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        i += extra + 1;
    }
    return true;
}

// Whether the message begins with `path` as a build log shows it (a byte as itself, a line
// break as a space, or \xNN), then ":line: error: ".
bool StartsWithPlace(const std::string& message, const std::string& path)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::size_t at = 0;
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        const std::string escape = std::string("\\x") + kHex[byte >> 4] + kHex[byte & 0xF];
        if (at < message.size() && message[at] == c) at += 1;
        else if ((c == '\t' || c == '\n' || c == '\r') && message.compare(at, 1, " ") == 0) at += 1;
        else if (message.compare(at, escape.size(), escape) == 0) at += escape.size();
        else return false;
    }
    if (message.compare(at, 1, ":") != 0) return false;
    const std::size_t digits = message.find_first_not_of("0123456789", at + 1);
    return digits > at + 1 && digits != std::string::npos && message.compare(digits, 9, ": error: ") == 0;
}

// The place is the script's or a file it included.
bool NamesServedFile(const std::string& message, const std::set<std::string>& served)
{
    for (const std::string& path : served)
        if (StartsWithPlace(message, path)) return true;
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
        // The script itself or a file it included.
        Check(NamesServedFile(first.text, first.served), "a message that names no file the translator read", first.text);
        Check(Readable(first.text), "an unreadable message", first.text);
    }
    const Outcome second = Translate(script);
    Check(second.translated == first.translated && second.text == first.text, "a second translation differs",
          first.text.substr(0, 200));
    return 0;
}
