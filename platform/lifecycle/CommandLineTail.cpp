#include "lifecycle/CommandLineTail.h"

namespace platform {

namespace {

// Quoting as the C runtime's argument splitter reads it back: backslashes are literal unless
// they precede a quote, so those are doubled, and a quote inside is escaped.
void AppendQuoted(std::string& out, const std::string& argument) {
    out += '"';
    std::size_t backslashes = 0;
    for (char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        if (c == '"') backslashes = backslashes * 2 + 1;
        out.append(backslashes, '\\');
        backslashes = 0;
        out += c;
    }
    out.append(backslashes * 2, '\\');
    out += '"';
}

}  // namespace

std::string CommandLineTail(int argc, const char* const* argv) {
    std::string tail;
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i] ? argv[i] : "";
        if (i > 1) tail += ' ';
        if (argument.empty() || argument.find_first_of(" \t\"") != std::string::npos)
            AppendQuoted(tail, argument);
        else
            tail += argument;
    }
    return tail;
}

}  // namespace platform
