/*
 * Walks the text once and cuts it into tokens that remember their file, byte range and line. run
 * alternates between skipping space and comments and reading one token, chosen by its first
 * character. The reading methods move pos_ past the token before they call makeToken, which takes
 * the token's end from there and uses up the line-start mark. Faults leave through fail, which
 * throws.
 */
#include "lexer.h"

#include "ascii.h"
#include "script_error.h"
#include "utf8.h"

#include <string_view>

namespace rc2cpp {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isHexDigit(char c)
{
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool isNameStart(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool isNameChar(char c)
{
    return isNameStart(c) || isDigit(c);
}

// Needs a character that isHexDigit accepts. Setting bit 0x20 makes letters lower case, so 'F'
// becomes 'f' and gives 5 + 10 = 15.
int digitValue(char c)
{
    if (isDigit(c))
        return c - '0';
    return (c | 0x20) - 'a' + 10;
}

// Decimal, or hexadecimal after 0x, with an optional L as in "0x3fL". A decimal with a
// leading zero is refused: C++, which reads resource.h too, would take it as octal.
std::optional<std::uint32_t> numberValue(std::string_view spelling)
{
    if (spelling.ends_with('L') || spelling.ends_with('l'))
        spelling.remove_suffix(1);
    const bool hex = spelling.starts_with("0x") || spelling.starts_with("0X");
    if (hex)
        spelling.remove_prefix(2);
    // 0x with nothing after it is refused here; a lone 0 passes, 010 does not.
    if (spelling.empty() || (!hex && spelling.size() > 1 && spelling[0] == '0'))
        return std::nullopt;

    const std::uint64_t base = hex ? 16 : 10;
    std::uint64_t value = 0;
    for (char c : spelling) {
        if (!(hex ? isHexDigit(c) : isDigit(c)))
            return std::nullopt;
        value = value * base + digitValue(c);
        // Checked after each digit, so value stays below 2^32 before the next multiplication and
        // the 64-bit sum cannot wrap. 4294967295 passes, 4294967296 does not.
        if (value > 0xFFFFFFFFu)
            return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

class Lexer {
public:
    explicit Lexer(const SourceFile& file) : file_(file), text_(file.text) {}

    std::vector<Token> run()
    {
        // A UTF-8 byte order mark is not part of the script.
        if (text_.starts_with("\xEF\xBB\xBF"))
            pos_ = 3;
        std::vector<Token> tokens;
        for (skipSpaceAndComments(); pos_ < text_.size(); skipSpaceAndComments())
            tokens.push_back(nextToken());
        tokens.push_back(makeToken(TokenKind::End, pos_));
        return tokens;
    }

private:
    Token nextToken()
    {
        const char c = text_[pos_];
        if (isNameStart(c))
            return name();
        if (isDigit(c))
            return number();
        if (c == '"')
            return string();
        if (std::string_view(",|{}()#").find(c) != std::string_view::npos)
            return punctuation();
        fail("unexpected character '" + std::string(characterAt(pos_)) + "'", pos_);
    }

    Token name()
    {
        const std::size_t begin = pos_;
        while (pos_ < text_.size() && isNameChar(text_[pos_]))
            ++pos_;
        Token token = makeToken(TokenKind::Identifier, begin);
        token.text = text_.substr(begin, pos_ - begin);
        return token;
    }

    Token number()
    {
        const std::size_t begin = pos_;
        // Takes letters too, so 12ab is one bad number rather than 12 followed by a name.
        while (pos_ < text_.size() && isNameChar(text_[pos_]))
            ++pos_;
        const std::string_view spelling = text_.substr(begin, pos_ - begin);
        const auto value = numberValue(spelling);
        if (!value)
            fail("bad number '" + std::string(spelling) + "'", begin);
        Token token = makeToken(TokenKind::Number, begin);
        token.text = spelling;
        token.number = *value;
        return token;
    }

    // "" inside a string stands for one quote; the escapes are the C ones a script needs.
    Token string()
    {
        const std::size_t begin = pos_++;
        std::string contents;
        for (;;) {
            if (pos_ >= text_.size() || text_[pos_] == '\n')
                fail("unterminated string", begin);
            const char c = text_[pos_++];
            if (c == '"') {
                // "a""b" is thus one string, a"b; two adjacent literals need white space or a
                // comment between them.
                if (pos_ < text_.size() && text_[pos_] == '"') {
                    contents += '"';
                    ++pos_;
                    continue;
                }
                break;
            }
            contents += c == '\\' ? escape(begin) : c;
        }
        if (!utf8ToUtf16(contents))
            fail("string is not valid UTF-8", begin);
        Token token = makeToken(TokenKind::String, begin);
        token.text = std::move(contents);
        return token;
    }

    char escape(std::size_t stringBegin)
    {
        // The end of the text counts as a line break, so a backslash at the very end reports an
        // unterminated string.
        const char c = pos_ < text_.size() ? text_[pos_] : '\n';
        switch (c) {
        case 'n': ++pos_; return '\n';
        case 't': ++pos_; return '\t';
        case '\\': ++pos_; return '\\';
        case '"': ++pos_; return '"';
        case '\n': fail("unterminated string", stringBegin);
        default: fail("unknown escape '\\" + std::string(characterAt(pos_)) + "'", pos_);
        }
    }

    Token punctuation()
    {
        const std::size_t begin = pos_++;
        Token token = makeToken(TokenKind::Punctuation, begin);
        token.text = text_.substr(begin, 1);
        return token;
    }

    void skipSpaceAndComments()
    {
        while (pos_ < text_.size()) {
            if (text_[pos_] == '\n') {
                ++line_;
                atLineStart_ = true;
                ++pos_;
            } else if (isSpace(text_[pos_])) {
                ++pos_;
            } else if (text_.substr(pos_).starts_with("//")) {
                // Stops before the line break, so that the loop still counts it and marks the new
                // line.
                pos_ = std::min(text_.find('\n', pos_), text_.size());
            } else if (text_.substr(pos_).starts_with("/*")) {
                skipBlockComment();
            } else {
                return;
            }
        }
    }

    void skipBlockComment()
    {
        const std::size_t begin = pos_;
        const int beginLine = line_;
        const std::size_t close = text_.find("*/", pos_ + 2);
        if (close == std::string_view::npos) {
            line_ = beginLine;
            fail("unterminated comment", begin);
        }
        // Lines are counted but atLineStart_ is left alone: a comment that spans lines does not
        // end a directive, so a value after it still belongs to the #define before it.
        for (; pos_ < close + 2; ++pos_)
            line_ += text_[pos_] == '\n';
    }

    // Call it with pos_ just past the token. Only the first token made since atLineStart_ was set
    // gets startsLine, which is how the preprocessor finds where directives begin and end.
    Token makeToken(TokenKind kind, std::size_t begin)
    {
        Token token;
        token.kind = kind;
        token.file = &file_;
        token.begin = begin;
        token.end = pos_;
        token.line = line_;
        token.startsLine = atLineStart_;
        atLineStart_ = false;
        return token;
    }

    // One whole UTF-8 character, so the message does not show a broken byte.
    std::string_view characterAt(std::size_t at) const
    {
        // Continuation bytes have the form 10xxxxxx, so the pair C3 A9 is taken as one character.
        std::size_t end = at + 1;
        while (end < text_.size() && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80)
            ++end;
        return text_.substr(at, end - at);
    }

    [[noreturn]] void fail(const std::string& what, std::size_t at) const
    {
        throw ScriptError(file_.path.string(), line_, what, lineText(file_, at));
    }

    // Tokens keep a pointer to this file, so it must outlive them.
    const SourceFile& file_;
    std::string_view text_;
    std::size_t pos_ = 0;
    int line_ = 1;
    bool atLineStart_ = true;
};

}  // namespace

std::vector<Token> lex(const SourceFile& file)
{
    return Lexer(file).run();
}

}  // namespace rc2cpp
