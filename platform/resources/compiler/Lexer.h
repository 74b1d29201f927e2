// The words of a resource script after the preprocessor lines: numbers, strings, names and
// punctuation, each with its file and line. Handles comments, #include (headers contribute only
// their #define lines, as the resource compiler of Windows reads them), object-like #define,
// #undef, #ifdef/#ifndef/#else/#endif; names defined by #define are replaced by their words.
#ifndef NIMBOLUX_RC_LEXER_H
#define NIMBOLUX_RC_LEXER_H

#include <map>
#include <string>
#include <vector>

#include "Script.h"

namespace rc {

struct Token {
    enum Kind { Number, String, Name, Punct, End } kind = End;
    std::string text;     // a name as written, a string's bytes, the punctuation character
    long long value = 0;  // a number's value
    Place place;
};

class Lexer {
public:
    // Reads `file` and everything it includes; throws CompileError.
    explicit Lexer(const std::string& file);

    const Token& Peek() const { return tokens[next]; }
    Token Take() { return next + 1 < tokens.size() ? tokens[next++] : tokens[next]; }
    const std::vector<std::string>& Inputs() const { return inputs; }

private:
    void ReadFile(const std::string& file, const Place& from, bool directivesOnly, int depth);
    void Directive(const std::string& line, const Place& place, bool directivesOnly, int depth);
    void Append(const Token& token, int depth);

    std::vector<Token> tokens;
    std::size_t next = 0;
    std::map<std::string, std::vector<Token>> macros;
    std::vector<bool> skipping;  // one entry per open #ifdef: whether its lines are skipped
    std::vector<Place> opened;   // and where it stands
    std::vector<std::string> inputs;
};

}  // namespace rc

#endif
