/*
 * Builds a single make rule, with each dependency on a continuation line of its own.
 */
#include "depfile.h"

namespace rc2cpp {

namespace {

std::string escaped(const std::filesystem::path& path)
{
    std::string out;
    for (char c : path.generic_string()) {
        if (c == ' ' || c == '#')
            out += '\\';
        if (c == '$')
            out += '$';
        out += c;
    }
    return out;
}

}  // namespace

std::string makeDepfile(const std::filesystem::path& target, const std::vector<std::filesystem::path>& dependencies)
{
    std::string out = escaped(target) + ":";
    for (const auto& dependency : dependencies)
        out += " \\\n  " + escaped(dependency);
    return out + "\n";
}

}  // namespace rc2cpp
