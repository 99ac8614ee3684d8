/*
 * Steps through the token list with one position that only moves forward, and a mark for the start
 * of the current statement. The take functions advance only on a match, while the expecting ones
 * end in fail, which uses both positions to choose the token to blame and the text to quote.
 */
#include "token_cursor.h"

#include "script_error.h"

namespace rc2cpp {

// Keeps a reference: the vector must outlive the cursor and finish with an End token, as peek
// checks no bounds.
TokenCursor::TokenCursor(const std::vector<Token>& tokens) : tokens_(tokens) {}

const Token& TokenCursor::peek() const
{
    return tokens_[pos_];
}

const Token& TokenCursor::take()
{
    const Token& token = tokens_[pos_];
    // The End token is returned but never passed, so pos_ stays inside the vector.
    if (!atEnd())
        ++pos_;
    return token;
}

bool TokenCursor::atEnd() const
{
    return peek().kind == TokenKind::End;
}

bool TokenCursor::atKeyword(std::string_view keyword) const
{
    return isKeyword(peek(), keyword);
}

bool TokenCursor::takeKeyword(std::string_view keyword)
{
    if (!atKeyword(keyword))
        return false;
    take();
    return true;
}

bool TokenCursor::takePunctuation(char sign)
{
    if (!isPunctuation(peek(), sign))
        return false;
    take();
    return true;
}

void TokenCursor::expectComma()
{
    if (!takePunctuation(','))
        fail("expected ','");
}

void TokenCursor::refuseMoreArguments()
{
    if (takePunctuation(','))
        fail("too many arguments");
}

void TokenCursor::startStatement()
{
    statementBegin_ = pos_;
}

void TokenCursor::expectBlockBegin()
{
    if (!takeKeyword("BEGIN"))
        fail("expected BEGIN");
}

bool TokenCursor::takeBlockEnd()
{
    // Without this check a block lacking END would hand the End token to its statement parser.
    if (atEnd())
        fail("missing END");
    return takeKeyword("END");
}

void TokenCursor::fail(const std::string& what) const
{
    // A token that opens a new line belongs to the next statement, unless a comma before it shows
    // that the arguments go on.
    const bool pastStatement = pos_ > statementBegin_ && (atEnd() || (peek().startsLine && !isPunctuation(tokens_[pos_ - 1], ',')));
    const std::size_t blamed = pastStatement ? pos_ - 1 : pos_;

    // The statement runs on to the last token on the blamed token's line.
    std::size_t last = blamed;
    const auto onBlamedLine = [&](const Token& token) {
        return token.kind != TokenKind::End && token.file == tokens_[blamed].file && token.line == tokens_[blamed].line;
    };
    while (last + 1 < tokens_.size() && onBlamedLine(tokens_[last + 1]))
        ++last;
    const std::size_t first = std::min(statementBegin_, blamed);
    const Token& token = tokens_[blamed];
    throw ScriptError(token.file->path.string(), token.line, what, sourceText(tokens_[first], tokens_[last]));
}

}  // namespace rc2cpp
