/*
 * Tests tokens against a sign or keyword and cuts readable quotes out of the source for error
 * messages. Both quoting functions work on byte offsets into the file's text and pass their slice
 * through collapseSpace, so a statement spread over several lines reads as one.
 */
#include "token.h"

#include "ascii.h"

#include <algorithm>

namespace rc2cpp {

namespace {

std::string collapseSpace(std::string_view text)
{
    std::string out;
    bool pendingSpace = false;
    for (char c : text) {
        if (isSpace(c)) {
            // A space is only noted here and written before the next visible character, so leading
            // and trailing runs vanish: " a \n b " gives "a b".
            pendingSpace = !out.empty();
            continue;
        }
        if (pendingSpace)
            out += ' ';
        pendingSpace = false;
        out += c;
    }
    return out;
}

}  // namespace

bool isPunctuation(const Token& token, char sign)
{
    return token.kind == TokenKind::Punctuation && token.text.size() == 1 && token.text[0] == sign;
}

bool isKeyword(const Token& token, std::string_view keyword)
{
    return token.kind == TokenKind::Identifier && equalsIgnoringCase(token.text, keyword);
}

std::string sourceText(const Token& first, const Token& last)
{
    // Offsets compare only within one file, and a reversed range would wrap the unsigned length
    // below.
    if (first.file != last.file || last.end < first.begin)
        return lineText(*last.file, last.begin);
    return collapseSpace(std::string_view(first.file->text).substr(first.begin, last.end - first.begin));
}

std::string lineText(const SourceFile& file, std::size_t offset)
{
    const std::string_view text = file.text;
    offset = std::min(offset, text.size());
    // Searches before offset only, so an offset on a newline belongs to the line it ends.
    const std::size_t newlineBefore = text.substr(0, offset).rfind('\n');
    const std::size_t begin = newlineBefore == std::string_view::npos ? 0 : newlineBefore + 1;
    const std::size_t end = std::min(text.find('\n', offset), text.size());
    return collapseSpace(text.substr(begin, end - begin));
}

}  // namespace rc2cpp
