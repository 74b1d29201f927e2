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
