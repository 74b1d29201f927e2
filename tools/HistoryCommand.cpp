#include "tools/HistoryCommand.h"

#include "render/HistoryFiles.h"

#include <cstdio>

namespace tools {

namespace {

constexpr const char* kHistoryUsage =
    "Usage: nimbolux-ifs history\n"
    "\n"
    "Lists the fractals the screen saver has shown, newest first: number, time shown (UTC),\n"
    "colour system, rule system and number of rules. The saver keeps the newest few hundred\n"
    "in ${XDG_STATE_HOME:-~/.local/state}/nimbolux/history/. Draw one again, at any size, with\n"
    "'nimbolux-ifs render --history N [--size WxH]'.\n";

}  // namespace

int RunHistory(const std::vector<std::string>& args, ToolIO io) {
    for (const std::string& word : args) {
        if (word == "--help" || word == "-h") {
            io.out << kHistoryUsage;
            return kExitOk;
        }
        ReportError(io,
                    "history: unknown argument '" + word + "' (try 'nimbolux-ifs history --help')");
        return kExitUsage;
    }
    const std::filesystem::path folder = render::HistoryFolder();
    if (folder.empty()) {
        ReportError(io, "history: no state directory (no home directory is known)");
        return kExitFailure;
    }
    const std::vector<std::filesystem::path> files = render::HistoryFilesNewestFirst(folder);
    if (files.empty()) {
        io.err << "nimbolux-ifs: no fractals recorded in " << folder.string() << '\n';
        return kExitOk;
    }
    int number = 0;
    for (const std::filesystem::path& file : files) {
        ++number;
        render::HistoryEntry entry;
        std::string error;
        char line[256];
        if (!render::ReadHistoryFile(file, entry, error)) {
            std::snprintf(line, sizeof line, "%4d  %s: unreadable\n", number,
                          file.filename().c_str());
        } else {
            const char* colourSystem = colourSystemNames.ValueOf(entry.fractal.colourSystem);
            std::snprintf(line, sizeof line, "%4d  %-27s  %-9s  %-16s  %2d rules\n", number,
                          entry.shown.empty() ? "?" : entry.shown.c_str(),
                          colourSystem ? colourSystem : "?",
                          render::RuleSystemOf(entry.fractal).c_str(),
                          static_cast<int>(entry.fractal.ruleCount));
        }
        io.out << line;
    }
    return kExitOk;
}

}  // namespace tools
