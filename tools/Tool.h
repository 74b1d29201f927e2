// nimbolux-ifs: the fractal engine from the command line. RunTool is the whole program apart from
// the process set-up in main.cpp, so tests run its commands in-process.
#ifndef NIMBOLUX_TOOLS_TOOL_H
#define NIMBOLUX_TOOLS_TOOL_H

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace tools {

// Exit codes: success, a failure while working (a file that cannot be read or written), and a
// command line that makes no sense.
constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

struct ToolIO {
    std::ostream& out;
    std::ostream& err;
    // Whether err is a terminal: only then does a long render show a progress bar.
    bool errIsTerminal = false;
    // What an input named "-" reads; none, and such an input is refused.
    std::istream* in = nullptr;
};

// `args` are the words after the program name.
int RunTool(const std::vector<std::string>& args, ToolIO io);

// Prints "nimbolux-ifs: MESSAGE" as one line on err.
void ReportError(ToolIO io, const std::string& message);

// A text taken from a file, fit to print on a terminal: control characters (C0, DEL and the
// UTF-8 forms of C1) and the backslash are written as \xNN, so that no file can move the
// cursor, clear the screen or retitle the window.
std::string Printable(const std::string& text);

// "NAME:LINE" of a place in a file, or NAME alone for line 0 (the file as a whole); "-" is
// called "standard input".
std::string FilePlace(const std::string& name, std::int64_t line);

}  // namespace tools

#endif
