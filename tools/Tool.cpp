#include "tools/Tool.h"

#include "NimboluxVersion.h"
#include "tools/DescribeCommand.h"
#include "tools/HistoryCommand.h"
#include "tools/ImportCommand.h"
#include "tools/RandomCommand.h"
#include "tools/RenderCommand.h"

namespace tools {

namespace {

constexpr const char* kUsage =
    "Usage: nimbolux-ifs COMMAND [OPTIONS]\n"
    "\n"
    "Random IFS fractals from the Nimbolux screen saver's engine.\n"
    "\n"
    "Commands:\n"
    "  random    write a random IFS description (to standard output by default)\n"
    "  render    draw a description, or a random IFS, into a PNG file\n"
    "  describe  print the description a rendered PNG file carries\n"
    "  import    convert an IFS of a classic IFS file (name { a b c d e f p }) to a description\n"
    "  history   list the fractals the screen saver has shown, newest first\n"
    "\n"
    "Run 'nimbolux-ifs COMMAND --help' for the options of a command, 'nimbolux-ifs --version'\n"
    "for the version.\n";

}  // namespace

void ReportError(ToolIO io, const std::string& message) {
    io.err << "nimbolux-ifs: " << message << '\n';
}

std::string Printable(const std::string& text) {
    static const char hex[] = "0123456789abcdef";
    std::string shown;
    auto escape = [&](unsigned char c) {
        shown += "\\x";
        shown.push_back(hex[c >> 4]);
        shown.push_back(hex[c & 15]);
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const bool c1 = c == 0xc2 && i + 1 < text.size() &&
                        static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(text[i + 1]) <= 0x9f;
        if (c1) {
            escape(c);
            escape(static_cast<unsigned char>(text[++i]));
        } else if (c < 0x20 || c == 0x7f || c == '\\') {
            escape(c);
        } else {
            shown.push_back(static_cast<char>(c));
        }
    }
    return shown;
}

std::string FilePlace(const std::string& name, std::int64_t line) {
    const std::string shown = name == "-" ? std::string("standard input") : name;
    return line > 0 ? shown + ":" + std::to_string(line) : shown;
}

int RunTool(const std::vector<std::string>& args, ToolIO io) {
    if (args.empty()) {
        io.err << kUsage;
        return kExitUsage;
    }
    const std::string& command = args[0];
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (command == "--help" || command == "-h" || command == "help") {
        io.out << kUsage;
        return kExitOk;
    }
    if (command == "--version") {
        io.out << "nimbolux-ifs " NIMBOLUX_VERSION "\n";
        return kExitOk;
    }
    if (command == "random") return RunRandom(rest, io);
    if (command == "render") return RunRender(rest, io);
    if (command == "describe") return RunDescribe(rest, io);
    if (command == "import") return RunImport(rest, io);
    if (command == "history") return RunHistory(rest, io);
    ReportError(io, "unknown command '" + command + "' (try 'nimbolux-ifs --help')");
    return kExitUsage;
}

}  // namespace tools
