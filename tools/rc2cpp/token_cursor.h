// Walks the preprocessed tokens for the parsers and knows where the current statement
// began, so every error can quote it.
#pragma once

#include "token.h"

#include <string>
#include <string_view>
#include <vector>

namespace rc2cpp {

class TokenCursor {
public:
    explicit TokenCursor(const std::vector<Token>& tokens);

    const Token& peek() const;
    const Token& take();
    bool atEnd() const;

    bool atKeyword(std::string_view keyword) const;
    bool takeKeyword(std::string_view keyword);
    bool takePunctuation(char sign);
    void expectComma();
    // Optional arguments end a statement, so a comma after the last one is a mistake.
    void refuseMoreArguments();

    // Statements are not terminated, so the parsers mark where each one begins.
    void startStatement();

    // Runs statement() for each statement between BEGIN and END.
    template <typename Statement>
    void forEachInBlock(Statement statement)
    {
        expectBlockBegin();
        while (!takeBlockEnd()) {
            startStatement();
            statement();
        }
    }

    // Blames the current token, or the end of the statement when that token already
    // belongs to the next one.
    [[noreturn]] void fail(const std::string& what) const;

private:
    void expectBlockBegin();
    bool takeBlockEnd();

    const std::vector<Token>& tokens_;
    std::size_t pos_ = 0;
    std::size_t statementBegin_ = 0;
};

}  // namespace rc2cpp
