/*
 * Parses a version block by descent: the fixed statements first, then the nested blocks with the
 * strings and the translation. The parse functions share one cursor and fill one VersionInfo,
 * while the language found in either block gathers in a Languages object until the end. Every
 * mistake found here leaves through the cursor's fail, which throws.
 */
#include "version_parser.h"

#include "expressions.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace rc2cpp {

namespace {

struct Translation {
    WORD language;
    WORD codePage;
    bool operator==(const Translation&) const = default;
};

// The language is given twice, in the string block's name and in VarFileInfo; a script
// where they differ has a mistake in one of them.
struct Languages {
    std::optional<Translation> blockName;
    std::optional<Translation> translation;

    // Called after either side is set, so the two blocks may come in any order; while one is still
    // absent there is nothing to compare.
    void checkAgree(const TokenCursor& cursor) const
    {
        if (blockName && translation && *blockName != *translation)
            cursor.fail("the Translation does not match the language block's name");
    }
};

// FILEVERSION 1,0,0,1; parts left out are zero.
std::array<WORD, 4> parseVersionNumber(TokenCursor& cursor)
{
    std::array<WORD, 4> parts{};
    parts[0] = parseWord(cursor);
    // With four parts read the loop stops before taking another comma, which leaves a fifth part
    // for refuseMoreArguments to reject. "1,2" gives 1, 2, 0, 0.
    for (std::size_t i = 1; i < parts.size() && cursor.takePunctuation(','); ++i)
        parts[i] = parseWord(cursor);
    cursor.refuseMoreArguments();
    return parts;
}

// The program reads none of the fixed flags: each is checked as a number and dropped.
constexpr std::string_view kUnreadFixedInfo[] = {"FILEFLAGSMASK", "FILEFLAGS", "FILEOS", "FILETYPE", "FILESUBTYPE"};

// Returns false with no token taken when none of the keywords matches, which ends the caller's
// loop. The statements may come in any order, and a repeated version number replaces the earlier
// one.
bool parseFixedInfo(TokenCursor& cursor, VersionInfo& version)
{
    cursor.startStatement();
    if (cursor.takeKeyword("FILEVERSION"))
        version.fileVersion = parseVersionNumber(cursor);
    else if (cursor.takeKeyword("PRODUCTVERSION"))
        version.productVersion = parseVersionNumber(cursor);
    else if (std::ranges::any_of(kUnreadFixedInfo, [&](std::string_view k) { return cursor.takeKeyword(k); }))
        parseDword(cursor);
    else
        return false;
    return true;
}

// True for empty text as well, so the caller checks the length itself.
bool isHex(std::string_view text)
{
    return text.find_first_not_of("0123456789abcdefABCDEF") == std::string_view::npos;
}

// A language block is named by eight hex digits: the language, then the code page.
Translation parseLanguageBlockName(TokenCursor& cursor)
{
    const std::string name = parseTextUtf8(cursor);
    // Checked before std::stoul, which would also accept leading spaces, a sign or a 0x prefix.
    if (name.size() != 8 || !isHex(name))
        cursor.fail("a language block is named by eight hex digits");
    // Four hex digits always fit a WORD: "080404b0" gives 0x0804 and 0x04B0.
    return {static_cast<WORD>(std::stoul(name.substr(0, 4), nullptr, 16)),
            static_cast<WORD>(std::stoul(name.substr(4), nullptr, 16))};
}

void expectKeyword(TokenCursor& cursor, std::string_view keyword)
{
    if (!cursor.takeKeyword(keyword))
        cursor.fail("expected " + std::string(keyword));
}

// The outer block holds the language block, the inner one its VALUE lines, which are appended in
// script order with repeated keys kept.
void parseStringFileInfo(TokenCursor& cursor, VersionInfo& version, Languages& languages)
{
    cursor.forEachInBlock([&] {
        expectKeyword(cursor, "BLOCK");
        // languages outlives this call, so a language block in a second StringFileInfo is refused
        // too.
        if (languages.blockName)
            cursor.fail("only one language block is supported");
        languages.blockName = parseLanguageBlockName(cursor);
        languages.checkAgree(cursor);
        cursor.forEachInBlock([&] {
            expectKeyword(cursor, "VALUE");
            VersionString entry;
            entry.key = parseText(cursor);
            cursor.expectComma();
            entry.value = parseText(cursor);
            version.strings.push_back(std::move(entry));
        });
    });
}

void parseVarFileInfo(TokenCursor& cursor, Languages& languages)
{
    cursor.forEachInBlock([&] {
        expectKeyword(cursor, "VALUE");
        if (parseTextUtf8(cursor) != "Translation")
            cursor.fail("expected VALUE \"Translation\"");
        cursor.expectComma();
        Translation value{};
        value.language = parseWord(cursor);
        cursor.expectComma();
        value.codePage = parseWord(cursor);
        if (cursor.takePunctuation(','))
            cursor.fail("only one translation is supported");
        // A further Translation line replaces this one, but each is checked against the block's
        // name.
        languages.translation = value;
        languages.checkAgree(cursor);
    });
}

}  // namespace

VersionInfo parseVersionInfo(TokenCursor& cursor)
{
    VersionInfo version;
    // The loop body is empty because the condition does the parsing; it stops at the first token
    // that starts no fixed statement, where BEGIN is expected.
    while (parseFixedInfo(cursor, version)) {
    }

    Languages languages;
    cursor.forEachInBlock([&] {
        expectKeyword(cursor, "BLOCK");
        const std::string name = parseTextUtf8(cursor);
        if (name == "StringFileInfo")
            parseStringFileInfo(cursor, version, languages);
        else if (name == "VarFileInfo")
            parseVarFileInfo(cursor, languages);
        else
            cursor.fail("unknown version block '" + name + "'");
    });

    // When both are present checkAgree has made them equal, so the order matters only when one is
    // missing; with neither, language and code page are zero.
    const Translation chosen = languages.translation.value_or(languages.blockName.value_or(Translation{}));
    version.language = chosen.language;
    version.codePage = chosen.codePage;
    return version;
}

}  // namespace rc2cpp
