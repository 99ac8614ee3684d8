#include "preprocessor.h"

#include "lexer.h"
#include "script_error.h"

#include <map>
#include <set>
#include <span>
#include <stdexcept>

namespace rc2cpp {

namespace {

// Deep enough for any real script; stops a file that includes itself without #pragma once.
constexpr int kMaxIncludeDepth = 16;

constexpr std::uint32_t kUtf8CodePage = 65001;

// The span must not be empty. The message quotes the source from its first token to its last.
[[noreturn]] void failAt(std::span<const Token> directive, const std::string& what)
{
    const Token& first = directive.front();
    throw ScriptError(first.file->path.string(), first.line, what, sourceText(first, directive.back()));
}

class Preprocessor {
public:
    Preprocessor(const FileReader& read, const SearchPath& searchPath) : read_(read), searchPath_(searchPath) {}

    PreprocessedScript run(const std::filesystem::path& script)
    {
        auto text = read_(script);
        if (!text)
            throw std::runtime_error(script.string() + ": error: cannot open the script");
        // Only the script's own End token is kept; include drops those of nested files, which
        // would otherwise end the list early.
        result_.tokens.push_back(processFile(script, std::move(*text), 0));
        return std::move(result_);
    }

private:
    // Appends the file's tokens and returns its end.
    Token processFile(const std::filesystem::path& path, std::string text, int depth)
    {
        // Held by pointer so that the SourceFile stays at its address when the vector grows;
        // tokens point to it.
        result_.files.push_back(std::make_unique<SourceFile>(SourceFile{path, std::move(text)}));
        const std::vector<Token> tokens = lex(*result_.files.back());
        for (std::size_t i = 0; tokens[i].kind != TokenKind::End;) {
            // A # further along a line is passed on as an ordinary token.
            if (isPunctuation(tokens[i], '#') && tokens[i].startsLine) {
                const std::size_t lineEnd = endOfLine(tokens, i);
                directive(std::span(tokens).subspan(i, lineEnd - i), depth);
                i = lineEnd;
            } else {
                result_.tokens.push_back(expanded(tokens[i++]));
            }
        }
        return tokens.back();
    }

    static std::size_t endOfLine(const std::vector<Token>& tokens, std::size_t hash)
    {
        std::size_t end = hash + 1;
        while (tokens[end].kind != TokenKind::End && !tokens[end].startsLine)
            ++end;
        return end;
    }

    void directive(std::span<const Token> line, int depth)
    {
        if (line.size() >= 2 && isKeyword(line[1], "include"))
            include(line, depth);
        else if (line.size() >= 2 && isKeyword(line[1], "define"))
            define(line);
        else if (line.size() >= 2 && isKeyword(line[1], "pragma"))
            pragma(line);
        else
            failAt(line, "unsupported directive");
    }

    void include(std::span<const Token> line, int depth)
    {
        if (line.size() != 3 || line[2].kind != TokenKind::String)
            failAt(line, "expected #include \"file\"");
        auto found = findFile(read_, line[2].text, line[0].file->path.parent_path(), searchPath_);
        if (!found)
            failAt(line, "cannot open include file '" + line[2].text + "'");
        if (onceOnly_.contains(found->path))
            return;
        // The script is at depth 0, so 16 nested includes pass and the 17th fails.
        if (depth + 1 > kMaxIncludeDepth)
            failAt(line, "#include nested too deeply");
        processFile(found->path, std::move(found->bytes), depth + 1);
    }

    void define(std::span<const Token> line)
    {
        if (line.size() < 3 || line[2].kind != TokenKind::Identifier)
            failAt(line, "expected #define NAME value");
        // An empty definition, an expression or another name as the value is refused.
        const bool simpleValue = line.size() == 4 && (line[3].kind == TokenKind::Number || line[3].kind == TokenKind::String);
        if (!simpleValue)
            failAt(line, "#define '" + line[2].text + "' needs one number or string as its value");
        // A later #define of the same name silently takes over for the tokens that follow.
        defines_[line[2].text] = line[3];
    }

    void pragma(std::span<const Token> line)
    {
        if (line.size() == 3 && isKeyword(line[2], "once")) {
            onceOnly_.insert(line[0].file->path);
            return;
        }
        const bool codePage = line.size() == 6 && isKeyword(line[2], "code_page") && isPunctuation(line[3], '(') && line[4].kind == TokenKind::Number && isPunctuation(line[5], ')');
        if (!codePage)
            failAt(line, "unsupported #pragma");
        if (line[4].number != kUtf8CodePage)
            failAt(line, "unsupported code page " + line[4].text + "; scripts are UTF-8 (65001)");
    }

    // A defined name becomes its value, placed where the name was written so that errors
    // still quote the script.
    Token expanded(const Token& token) const
    {
        if (token.kind != TokenKind::Identifier)
            return token;
        const auto definition = defines_.find(token.text);
        if (definition == defines_.end())
            return token;
        // One replacement is enough, since define admits only numbers and strings as values.
        Token value = definition->second;
        value.file = token.file;
        value.begin = token.begin;
        value.end = token.end;
        value.line = token.line;
        value.startsLine = token.startsLine;
        return value;
    }

    const FileReader& read_;
    const SearchPath& searchPath_;
    PreprocessedScript result_;
    std::map<std::string, Token, std::less<>> defines_;
    std::set<std::filesystem::path> onceOnly_;
};

}  // namespace

PreprocessedScript preprocess(const std::filesystem::path& script, const FileReader& read, const SearchPath& searchPath)
{
    return Preprocessor(read, searchPath).run(script);
}

}  // namespace rc2cpp
