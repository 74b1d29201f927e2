// nimbolux-rc: compiles a resource script into C++ data for the program's resource tables.
//     nimbolux-rc SCRIPT.rc -o OUTPUT.cpp --symbol NAME [--depfile OUTPUT.d]
// NAME is the C name of the table, which the build makes the program reference.
// A script it cannot read is refused with "SCRIPT:LINE: error: what was expected", exit status 1
// and no output, so the build stops there.
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "CodeWriter.h"
#include "Parser.h"

namespace {

int Usage() {
    std::cerr << "usage: nimbolux-rc SCRIPT.rc -o OUTPUT.cpp --symbol NAME [--depfile OUTPUT.d]\n";
    return 2;
}

// Writes `text` under a temporary name and renames it into place.
bool WriteFile(const std::string& path, const std::string& text) {
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        out.close();
        if (!out) {
            std::remove(temporary.c_str());
            return false;
        }
    }
    return std::rename(temporary.c_str(), path.c_str()) == 0;
}

bool IsIdentifier(const std::string& name) {
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

std::string EscapeForMake(const std::string& path) {
    std::string out;
    for (char c : path) {
        if (c == ' ' || c == '#' || c == ':') out.push_back('\\');
        if (c == '$') out.push_back('$');
        out.push_back(c);
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    std::string script, output, depfile, symbol;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (word == "-o" && i + 1 < argc) {
            output = argv[++i];
        } else if (word == "--symbol" && i + 1 < argc) {
            symbol = argv[++i];
        } else if (word == "--depfile" && i + 1 < argc) {
            depfile = argv[++i];
        } else if (!word.empty() && word[0] != '-' && script.empty()) {
            script = word;
        } else {
            return Usage();
        }
    }
    if (script.empty() || output.empty() || !IsIdentifier(symbol)) return Usage();

    try {
        const rc::Script parsed = rc::ParseScript(script);
        std::ostringstream code;
        rc::WriteCode(parsed, symbol, code);
        if (!WriteFile(output, code.str())) {
            std::cerr << "nimbolux-rc: cannot write " << output << '\n';
            return 1;
        }
        if (!depfile.empty()) {
            std::string rule = EscapeForMake(output) + ":";
            // Appended, not `"text" + std::string`: GCC 12 at -O3 warns falsely (-Wrestrict) there.
            for (const std::string& input : parsed.inputs)
                rule.append(" ").append(EscapeForMake(input));
            if (!WriteFile(depfile, rule + "\n")) {
                std::cerr << "nimbolux-rc: cannot write " << depfile << '\n';
                return 1;
            }
        }
        return 0;
    } catch (const rc::CompileError& error) {
        std::cerr << error.place.file;
        if (error.place.line > 0) std::cerr << ':' << error.place.line;
        std::cerr << ": error: " << error.message << '\n';
        std::remove(output.c_str());
        return 1;
    }
}
