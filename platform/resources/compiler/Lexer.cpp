#include "Lexer.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace rc {
namespace {

constexpr int kDeepestInclude = 16;
constexpr int kDeepestMacro = 32;

[[noreturn]] void Fail(const Place& place, const std::string& message) {
    throw CompileError{place, message};
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

bool IsNameStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}

bool IsNamePart(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

std::string DirectoryOf(const std::string& file) {
    const std::size_t slash = file.rfind('/');
    return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A quoted string from text[i] (the opening quote); "" inside stands for one quote, and the
// usual backslash escapes are understood.
std::string ScanString(const std::string& text, std::size_t& i, const Place& place) {
    std::string value;
    ++i;
    for (;;) {
        if (i >= text.size() || text[i] == '\n')
            Fail(place, "string not closed before the line end");
        char c = text[i++];
        if (c == '"') {
            if (i < text.size() && text[i] == '"') {
                value.push_back('"');
                ++i;
                continue;
            }
            return value;
        }
        if (c != '\\') {
            value.push_back(c);
            continue;
        }
        if (i >= text.size()) Fail(place, "string not closed before the end of the file");
        c = text[i++];
        switch (c) {
            case 'n':
                value.push_back('\n');
                break;
            case 't':
                value.push_back('\t');
                break;
            case 'r':
                value.push_back('\r');
                break;
            case 'a':
                value.push_back('\a');
                break;
            case '\\':
                value.push_back('\\');
                break;
            case '"':
                value.push_back('"');
                break;
            case 'x': {
                int byte = 0, digits = 0;
                while (digits < 2 && i < text.size() && HexDigit(text[i]) >= 0) {
                    byte = byte * 16 + HexDigit(text[i++]);
                    ++digits;
                }
                if (digits == 0) Fail(place, "expected hexadecimal digits after \\x");
                value.push_back(static_cast<char>(byte));
                break;
            }
            default:
                if (c >= '0' && c <= '7') {
                    int byte = c - '0', digits = 1;
                    while (digits < 3 && i < text.size() && text[i] >= '0' && text[i] <= '7') {
                        byte = byte * 8 + (text[i++] - '0');
                        ++digits;
                    }
                    value.push_back(static_cast<char>(byte & 0xFF));
                } else {
                    Fail(place, std::string("unknown escape \\") + c + " in a string");
                }
        }
    }
}

// One token at text[i], which is not blank and starts no comment.
Token ScanToken(const std::string& text, std::size_t& i, const Place& place) {
    Token token;
    token.place = place;
    const char c = text[i];
    if (std::isdigit(static_cast<unsigned char>(c))) {
        token.kind = Token::Number;
        const std::size_t start = i;
        unsigned long long value = 0;
        if (c == '0' && i + 1 < text.size() && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
            i += 2;
            if (i >= text.size() || HexDigit(text[i]) < 0)
                Fail(place, "expected hexadecimal digits after 0x");
            while (i < text.size() && HexDigit(text[i]) >= 0) {
                value = value * 16 + static_cast<unsigned>(HexDigit(text[i++]));
                if (value > 0xFFFFFFFFull) Fail(place, "number too large for 32 bits");
            }
        } else {
            while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
                value = value * 10 + static_cast<unsigned>(text[i++] - '0');
                if (value > 0xFFFFFFFFull) Fail(place, "number too large for 32 bits");
            }
        }
        while (i < text.size() &&
               (text[i] == 'L' || text[i] == 'l' || text[i] == 'U' || text[i] == 'u'))
            ++i;
        if (i < text.size() && IsNamePart(text[i]))
            Fail(place, "expected a number, found '" + text.substr(start, i + 1 - start) + "'");
        token.text = text.substr(start, i - start);
        token.value = static_cast<long long>(value);
        return token;
    }
    if (c == '"') {
        token.kind = Token::String;
        token.text = ScanString(text, i, place);
        return token;
    }
    if (IsNameStart(c)) {
        token.kind = Token::Name;
        const std::size_t start = i;
        while (i < text.size() && IsNamePart(text[i])) ++i;
        token.text = text.substr(start, i - start);
        return token;
    }
    static const std::string punctuation = ",|{}()-+~";
    if (punctuation.find(c) != std::string::npos) {
        token.kind = Token::Punct;
        token.text = std::string(1, c);
        ++i;
        return token;
    }
    const unsigned char byte = static_cast<unsigned char>(c);
    char shown[8];
    if (byte >= 0x20 && byte < 0x7f)
        shown[0] = c, shown[1] = '\0';
    else
        std::snprintf(shown, sizeof shown, "\\x%02x", byte);
    Fail(place, std::string("unexpected character '") + shown + "'");
}

}  // namespace

Lexer::Lexer(const std::string& file) {
    ReadFile(file, Place{file, 0}, false, 0);
    if (!skipping.empty()) Fail(Place{file, 0}, "#ifdef without #endif");
    Token end;
    end.kind = Token::End;
    end.place = tokens.empty() ? Place{file, 1} : tokens.back().place;
    end.text = "the end of the file";
    tokens.push_back(end);
}

void Lexer::ReadFile(const std::string& file, const Place& from, bool directivesOnly, int depth) {
    if (depth > kDeepestInclude) Fail(from, "#include nested more than 16 deep");
    std::ifstream in(file, std::ios::binary);
    if (!in) Fail(from, "cannot read " + file);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) Fail(from, "cannot read " + file);
    inputs.push_back(file);
    const std::size_t openAtStart = skipping.size();
    Place place{file, 1};
    bool lineStart = true;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '\n') {
            ++place.line;
            lineStart = true;
            ++i;
        } else if (IsBlank(c)) {
            ++i;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            while (i < text.size() && text[i] != '\n') ++i;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            const Place opened = place;
            i += 2;
            while (i + 1 < text.size() && !(text[i] == '*' && text[i + 1] == '/')) {
                if (text[i] == '\n') ++place.line;
                ++i;
            }
            if (i + 1 >= text.size()) Fail(opened, "comment not closed");
            i += 2;
        } else if (lineStart && c == '#') {
            std::size_t end = text.find('\n', i);
            if (end == std::string::npos) end = text.size();
            Directive(text.substr(i + 1, end - i - 1), place, directivesOnly, depth);
            i = end;
        } else {
            lineStart = false;
            const bool skipped = directivesOnly || (!skipping.empty() && skipping.back());
            if (skipped) {
                // A header's C declarations mean nothing here; only strings need stepping over.
                if (c == '"') {
                    ++i;
                    while (i < text.size() && text[i] != '"' && text[i] != '\n') ++i;
                }
                ++i;
                continue;
            }
            Append(ScanToken(text, i, place), 0);
        }
    }
    if (skipping.size() != openAtStart) Fail(opened.back(), "#ifdef without #endif");
}

void Lexer::Directive(const std::string& line, const Place& place, bool directivesOnly, int depth) {
    std::size_t i = 0;
    while (i < line.size() && IsBlank(line[i])) ++i;
    const std::size_t start = i;
    while (i < line.size() && IsNamePart(line[i])) ++i;
    const std::string word = line.substr(start, i - start);
    while (i < line.size() && IsBlank(line[i])) ++i;
    std::string rest = line.substr(i);
    if (std::size_t comment = rest.find("//"); comment != std::string::npos) rest.resize(comment);
    while (!rest.empty() && IsBlank(rest.back())) rest.pop_back();
    auto nameOf = [&](const std::string& text) {
        std::size_t end = 0;
        while (end < text.size() && IsNamePart(text[end])) ++end;
        if (end == 0 || !IsNameStart(text[0])) Fail(place, "expected a name after #" + word);
        return text.substr(0, end);
    };

    const bool skipped = !skipping.empty() && skipping.back();
    if (word == "ifdef" || word == "ifndef") {
        const bool defined = macros.count(nameOf(rest)) > 0;
        skipping.push_back(skipped || (word == "ifdef" ? !defined : defined));
        opened.push_back(place);
        return;
    }
    if (word == "else") {
        if (skipping.empty()) Fail(place, "#else without #ifdef");
        const bool outer = skipping.size() > 1 && skipping[skipping.size() - 2];
        skipping.back() = outer || !skipping.back();
        return;
    }
    if (word == "endif") {
        if (skipping.empty()) Fail(place, "#endif without #ifdef");
        skipping.pop_back();
        opened.pop_back();
        return;
    }
    if (skipped) return;
    if (word == "include") {
        if (!rest.empty() && rest[0] == '<') return;  // the system's names are built in
        if (rest.size() < 2 || rest[0] != '"' || rest.back() != '"')
            Fail(place, "expected a file name in quotes after #include");
        const std::string name = rest.substr(1, rest.size() - 2);
        const std::string path = name[0] == '/' ? name : DirectoryOf(place.file) + name;
        const bool header = EndsWith(name, ".h") || EndsWith(name, ".hpp") || EndsWith(name, ".c");
        ReadFile(path, place, directivesOnly || header, depth + 1);
        return;
    }
    if (word == "define") {
        const std::string name = nameOf(rest);
        std::string value = rest.substr(name.size());
        if (!value.empty() && value[0] == '(') return;  // a function-like macro names nothing here
        std::vector<Token> words;
        try {
            for (std::size_t at = 0; at < value.size();) {
                if (IsBlank(value[at])) {
                    ++at;
                    continue;
                }
                if (value.compare(at, 2, "/*") == 0) break;
                words.push_back(ScanToken(value, at, place));
            }
        } catch (const CompileError&) {
            // A header may define things no script can use; a script's own #define must read.
            if (!directivesOnly) throw;
            return;
        }
        macros[name] = std::move(words);
        return;
    }
    if (word == "undef") {
        macros.erase(nameOf(rest));
        return;
    }
    if (word == "pragma") return;
    if (word == "error") Fail(place, "#error " + rest);
    if (word == "if" || word == "elif")
        Fail(place, "#" + word + " is not understood; use #ifdef or #ifndef");
    Fail(place, "unknown directive #" + word);
}

void Lexer::Append(const Token& token, int depth) {
    if (token.kind == Token::Name) {
        const auto macro = macros.find(token.text);
        if (macro != macros.end()) {
            if (depth >= kDeepestMacro) Fail(token.place, token.text + " is defined by itself");
            for (Token word : macro->second) {
                word.place = token.place;
                Append(word, depth + 1);
            }
            return;
        }
    }
    tokens.push_back(token);
}

}  // namespace rc
