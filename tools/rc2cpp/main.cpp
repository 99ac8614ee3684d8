// rc2cpp: translates a resource script into a C++ source file at build time.
//   rc2cpp <script.rc> <output.cpp> <function-name> [--depfile <file>] [--layout <file>]
//          [--include <folder>]...
#include "cpp_generator.h"
#include "depfile.h"
#include "layout_writer.h"
#include "script_loader.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Arguments {
    std::filesystem::path script;
    std::filesystem::path output;
    std::string functionName;
    std::optional<std::filesystem::path> depfile;
    std::optional<std::filesystem::path> layout;
    rc2cpp::SearchPath includes;  // in the order given
};

bool isIdentifier(const std::string& name)
{
    const auto nameStart = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
    const auto nameChar = [&](char c) { return nameStart(c) || (c >= '0' && c <= '9'); };
    return !name.empty() && nameStart(name[0]) && std::all_of(name.begin(), name.end(), nameChar);
}

std::optional<Arguments> parseArguments(const std::vector<std::string>& args)
{
    if (args.size() < 3 || args.size() % 2 == 0 || !isIdentifier(args[2]))
        return std::nullopt;
    Arguments parsed{args[0], args[1], args[2], std::nullopt, std::nullopt, {}};
    for (std::size_t i = 3; i < args.size(); i += 2) {
        if (args[i] == "--include") {
            parsed.includes.emplace_back(args[i + 1]);
            continue;
        }
        std::optional<std::filesystem::path>* option = args[i] == "--depfile"  ? &parsed.depfile
                                                       : args[i] == "--layout" ? &parsed.layout
                                                                               : nullptr;
        if (!option || *option)
            return std::nullopt;
        *option = args[i + 1];
    }
    return parsed;
}

// Written even when unchanged: an output older than its inputs would make Make rerun the
// translation on every build.
void writeFile(const std::filesystem::path& path, const std::string& contents)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << contents;
    if (!out.flush())
        throw std::runtime_error(path.string() + ": error: cannot write the file");
}

void translate(const Arguments& args)
{
    const rc2cpp::Script script = rc2cpp::loadScript(args.script, rc2cpp::readFileFromDisk, args.includes);
    writeFile(args.output, rc2cpp::generateCpp(script, args.functionName));
    if (args.layout)
        writeFile(*args.layout, rc2cpp::generateLayout(script));
    if (args.depfile)
        writeFile(*args.depfile, rc2cpp::makeDepfile(args.output, script.dependencies));
}

}  // namespace

int main(int argc, char** argv)
{
    const auto args = parseArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (!args) {
        std::cerr << "usage: rc2cpp <script.rc> <output.cpp> <function-name> [--depfile <file>] [--layout <file>]"
                     " [--include <folder>]...\n";
        return 2;
    }
    try {
        translate(*args);
        return 0;
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        // A stale translation must not let the build go on as if the script were fine.
        std::error_code ignored;
        std::filesystem::remove(args->output, ignored);
        if (args->layout)
            std::filesystem::remove(*args->layout, ignored);
        return 1;
    }
}
