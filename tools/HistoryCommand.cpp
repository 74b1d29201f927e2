#include "tools/HistoryCommand.h"

#include "render/HistoryFiles.h"

#include <cstdio>

namespace tools {

namespace {

constexpr const char* kHistoryUsage =
    "Usage: nimbolux-ifs history [--all]\n"
    "\n"
    "Lists the fractals the screen saver has shown full screen, newest first: number, time\n"
    "shown (UTC), colour system, rule system and number of rules. The saver keeps the newest\n"
    "few hundred in ${XDG_STATE_HOME:-~/.local/state}/nimbolux/history/. Draw one again, at\n"
    "any size, with 'nimbolux-ifs render --history N [--size WxH]'.\n"
    "\n"
    "Options:\n"
    "  --all                  also the fractals shown in a settings program's preview window,\n"
    "                         marked 'preview' (the numbers count them either way)\n";

}  // namespace

int RunHistory(const std::vector<std::string>& args, ToolIO io) {
    bool all = false;
    for (const std::string& word : args) {
        if (word == "--help" || word == "-h") {
            io.out << kHistoryUsage;
            return kExitOk;
        }
        if (word == "--all") {
            all = true;
            continue;
        }
        ReportError(io,
                    "history: unknown argument '" + word + "' (try 'nimbolux-ifs history --help')");
        return kExitUsage;
    }
    const std::filesystem::path folder = render::HistoryFolder();
    if (folder.empty()) {
        ReportError(io,
                    "history: no state directory (no home directory is known, or it does "
                    "not exist)");
        return kExitFailure;
    }
    const std::vector<std::filesystem::path> files = render::HistoryFilesNewestFirst(folder);
    if (files.empty()) {
        io.err << "nimbolux-ifs: no fractals recorded in " << Printable(folder.string()) << '\n';
        return kExitOk;
    }
    int number = 0;
    for (const std::filesystem::path& file : files) {
        ++number;
        render::HistoryEntry entry;
        std::string error;
        char line[512];
        if (!render::ReadHistoryFile(file, entry, error)) {
            std::snprintf(line, sizeof line, "%4d  %s: unreadable\n", number,
                          Printable(file.filename().string()).c_str());
        } else if (entry.place == render::ShownPlace::Preview && !all) {
            continue;
        } else {
            const char* colourSystem = colourSystemNames.ValueOf(entry.fractal.colourSystem);
            const std::string shown = entry.shown.empty() ? "?" : Printable(entry.shown);
            std::snprintf(line, sizeof line, "%4d  %-27s  %-9s  %-16s  %2d rules%s\n", number,
                          shown.substr(0, 200).c_str(), colourSystem ? colourSystem : "?",
                          render::RuleSystemOf(entry.fractal).c_str(),
                          static_cast<int>(entry.fractal.ruleCount),
                          entry.place == render::ShownPlace::Preview ? "  preview" : "");
        }
        io.out << line;
    }
    return kExitOk;
}

}  // namespace tools
