/*
 * Builds the Script from the preprocessed tokens, one statement at a time until they run out. A
 * statement is either a STRINGTABLE or an id followed by a resource type, and the type picks the
 * method that reads the rest through the shared cursor. Embedded files are read during parsing,
 * and the path of each one found joins the dependencies. Faults, duplicates included, are reported
 * through the cursor and end the translation.
 */
#include "script_parser.h"

#include "dialog_parser.h"
#include "expressions.h"
#include "symbols.h"
#include "token_cursor.h"
#include "version_parser.h"

#include <algorithm>

namespace rc2cpp {

namespace {

using platform::FileKind;

struct FileStatement {
    std::string_view keyword;
    FileKind kind;
};

constexpr FileStatement kFileStatements[] = {
    {"ICON", FileKind::Icon},
    {"BITMAP", FileKind::Bitmap},
    {"RT_MANIFEST", FileKind::Manifest},
    {"WAVE", FileKind::Wave},
};

std::filesystem::path pathFromScript(std::string utf8)
{
    // Scripts written on Windows separate folders with backslashes.
    std::ranges::replace(utf8, '\\', '/');
    // The char8_t text makes path read the bytes as UTF-8 instead of the platform's narrow
    // encoding.
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

class ScriptParser {
public:
    // read and searchPath are kept by reference and must outlive the parser. The file list must
    // not be empty: its first entry is taken as the script.
    ScriptParser(const PreprocessedScript& preprocessed, const FileReader& read, const SearchPath& searchPath)
        : cursor_(preprocessed.tokens), read_(read), searchPath_(searchPath)
    {
        script_.path = preprocessed.files.front()->path;
        for (const auto& file : preprocessed.files)
            script_.dependencies.push_back(file->path);
    }

    Script run()
    {
        while (!cursor_.atEnd())
            parseStatement();
        return std::move(script_);
    }

private:
    void parseStatement()
    {
        cursor_.startStatement();
        if (cursor_.takeKeyword("STRINGTABLE")) {
            parseStringTable();
            return;
        }
        const Token& first = cursor_.peek();
        // An id named by #define is already a number here, so an identifier must be a standard
        // one.
        const bool startsWithId = first.kind == TokenKind::Number || (first.kind == TokenKind::Identifier && standardIdentifier(first.text));
        if (!startsWithId)
            cursor_.fail("unknown statement '" + first.text + "'");
        const int id = static_cast<int>(parseNumber(cursor_, 1, 0xFFFF));
        parseResource(id);
    }

    // The id of a VERSIONINFO is checked for range but not kept.
    void parseResource(int id)
    {
        if (cursor_.takeKeyword("DIALOGEX"))
            addDialog(id);
        else if (cursor_.takeKeyword("VERSIONINFO"))
            addVersion();
        else
            addFile(id);
    }

    void addDialog(int id)
    {
        if (std::ranges::any_of(script_.dialogs, [&](const Dialog& d) { return d.id == id; }))
            cursor_.fail("a second dialog " + std::to_string(id));
        script_.dialogs.push_back(parseDialog(cursor_, id));
    }

    void addVersion()
    {
        if (script_.version)
            cursor_.fail("a second VERSIONINFO");
        script_.version = parseVersionInfo(cursor_);
    }

    // Ids are unique per kind, so ICON 5 and BITMAP 5 can both exist but a second ICON 5 fails.
    void addFile(int id)
    {
        const auto statement = std::ranges::find_if(kFileStatements, [&](const FileStatement& s) {
            return cursor_.atKeyword(s.keyword);
        });
        if (statement == std::end(kFileStatements))
            cursor_.fail("unknown resource type '" + cursor_.peek().text + "'");
        // Taken only now, so that the failure above can still name the unknown word.
        cursor_.take();
        const auto sameResource = [&](const FileEntry& f) { return f.kind == statement->kind && f.id == id; };
        if (std::ranges::any_of(script_.files, sameResource))
            cursor_.fail("a second " + std::string(statement->keyword) + " " + std::to_string(id));
        script_.files.push_back(parseFileResource(statement->kind, id));
    }

    void parseStringTable()
    {
        // Strings of all tables go into one list, so an id may not repeat across tables either.
        // Unlike resource ids, 0 is allowed.
        cursor_.forEachInBlock([&] {
            StringEntry entry;
            entry.id = static_cast<UINT>(parseNumber(cursor_, 0, 0xFFFF));
            if (std::ranges::any_of(script_.strings, [&](const StringEntry& s) { return s.id == entry.id; }))
                cursor_.fail("a second string " + std::to_string(entry.id));
            cursor_.takePunctuation(',');
            entry.text = parseText(cursor_);
            script_.strings.push_back(std::move(entry));
        });
    }

    FileEntry parseFileResource(FileKind kind, int id)
    {
        const std::string name = parseTextUtf8(cursor_);
        FileEntry file;
        file.kind = kind;
        file.id = id;
        // Looked for first beside the script, even when the statement stands in an included file.
        auto found = findFile(read_, pathFromScript(name), script_.path.parent_path(), searchPath_);
        if (!found)
            cursor_.fail("cannot open file '" + name + "'");
        file.path = std::move(found->path);
        file.data = std::move(found->bytes);
        script_.dependencies.push_back(file.path);

        const std::filesystem::path path2x = doubleDensityPath(file.path);
        file.data2x = read_(path2x);
        if (file.data2x)
            script_.dependencies.push_back(path2x);
        return file;
    }

    TokenCursor cursor_;
    const FileReader& read_;
    const SearchPath& searchPath_;
    Script script_;
};

}  // namespace

Script parseScript(const PreprocessedScript& preprocessed, const FileReader& read, const SearchPath& searchPath)
{
    return ScriptParser(preprocessed, read, searchPath).run();
}

}  // namespace rc2cpp
