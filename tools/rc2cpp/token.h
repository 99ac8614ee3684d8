// The script as the parser sees it: tokens that remember where they were written, so an
// error can quote the statement around them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace rc2cpp {

struct SourceFile {
    std::filesystem::path path;
    std::string text;  // UTF-8
};

enum class TokenKind { Identifier,
                       Number,
                       String,
                       Punctuation,
                       End };

struct Token {
    TokenKind kind = TokenKind::End;
    std::string text;  // the name, the punctuation sign, or a string's UTF-8 contents
    std::uint32_t number = 0;
    const SourceFile* file = nullptr;
    std::size_t begin = 0;  // byte offsets in file->text
    std::size_t end = 0;
    int line = 0;
    bool startsLine = false;  // the first token on its line; a '#' there starts a directive
};

bool isPunctuation(const Token& token, char sign);

// An identifier spelt like keyword, ignoring case as the resource compiler does.
bool isKeyword(const Token& token, std::string_view keyword);

// The source from first to last, with each run of white space shown as one space.
std::string sourceText(const Token& first, const Token& last);

// The whole line around offset, trimmed.
std::string lineText(const SourceFile& file, std::size_t offset);

}  // namespace rc2cpp
