#include "render/HistoryFiles.h"

#include "IFS/IFSRULE.h"
#include "files/AtomicFile.h"
#include "render/PictureRecord.h"

#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

namespace render {

namespace {

constexpr const char* kShownComment = "# Shown: ";
constexpr const char* kViewComment = "# View: ";

struct CivilTime {
    int year, month, day, hour, minute, second, millisecond;
};

// UTC from the clock alone: the C library's calendar calls share one result between threads.
CivilTime UtcOf(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    const auto ms = floor<milliseconds>(time);
    const auto day = floor<days>(ms);
    const year_month_day date{day};
    const hh_mm_ss<milliseconds> clock{ms - day};
    return {static_cast<int>(date.year()),
            static_cast<int>(unsigned(date.month())),
            static_cast<int>(unsigned(date.day())),
            static_cast<int>(clock.hours().count()),
            static_cast<int>(clock.minutes().count()),
            static_cast<int>(clock.seconds().count()),
            static_cast<int>(clock.subseconds().count())};
}

bool IsHistoryFile(const std::filesystem::path& path) {
    const std::string name = path.filename().string();
    return path.extension() == ".ifs" && !name.empty() && name.front() != '.';
}

std::string ErrnoMessage() {
    return std::error_code(errno ? errno : EIO, std::generic_category()).message();
}

}  // namespace

std::filesystem::path HistoryFolder() {
    char directory[4096];
    const UINT length = GetStateDirectoryA(directory, sizeof directory);
    if (length == 0 || length >= sizeof directory) return {};
    return std::filesystem::path(directory) / "history";
}

std::string HistoryFileName(std::chrono::system_clock::time_point shown, std::uint64_t number) {
    const CivilTime t = UtcOf(shown);
    char name[64];
    std::snprintf(name, sizeof name, "%04d%02d%02d-%02d%02d%02d-%03d-%06llu.ifs", t.year, t.month,
                  t.day, t.hour, t.minute, t.second, t.millisecond,
                  static_cast<unsigned long long>(number % 1000000));
    return name;
}

std::string HistoryText(const IFSFractal& fractal, std::chrono::system_clock::time_point shown,
                        int width, int height) {
    const CivilTime t = UtcOf(shown);
    char time[64];
    std::snprintf(time, sizeof time, "%04d-%02d-%02d %02d:%02d:%02d.%03d UTC", t.year, t.month,
                  t.day, t.hour, t.minute, t.second, t.millisecond);
    return std::string(kShownComment) + time + "\n" + kViewComment + std::to_string(width) + "x" +
           std::to_string(height) + "\n" + ExactDescription(fractal);
}

bool WriteHistoryFile(const std::filesystem::path& folder, const std::string& name,
                      const std::string& text, std::string& error) {
    std::error_code code;
    std::filesystem::create_directories(folder, code);
    if (code) {
        error = folder.string() + ": " + code.message();
        return false;
    }
    const std::filesystem::path final = folder / name;
    if (const platform::FileError failed = platform::ReplaceFileWhole(final.string(), text)) {
        error = failed.About(final.string());
        return false;
    }
    return true;
}

std::vector<std::filesystem::path> HistoryFilesNewestFirst(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code code;
    for (std::filesystem::directory_iterator it(folder, code), end; !code && it != end;
         it.increment(code)) {
        if (IsHistoryFile(it->path())) files.push_back(it->path());
    }
    std::sort(files.begin(), files.end(),
              [](const auto& a, const auto& b) { return a.filename() > b.filename(); });
    return files;
}

void PruneHistory(const std::filesystem::path& folder, std::size_t kept) {
    const std::vector<std::filesystem::path> files = HistoryFilesNewestFirst(folder);
    std::error_code ignored;
    for (std::size_t i = kept; i < files.size(); ++i) std::filesystem::remove(files[i], ignored);
}

bool ReadHistoryFile(const std::filesystem::path& file, HistoryEntry& entry, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = file.string() + ": " + ErrnoMessage();
        return false;
    }
    // The comments come first; the description is read by the engine's own reader.
    for (std::string line; std::getline(in, line) && line.rfind("#", 0) == 0;) {
        if (line.rfind(kShownComment, 0) == 0) {
            entry.shown = line.substr(std::char_traits<char>::length(kShownComment));
        } else if (line.rfind(kViewComment, 0) == 0) {
            std::istringstream view(line.substr(std::char_traits<char>::length(kViewComment)));
            int width = 0;
            int height = 0;
            char by = 0;
            if (view >> width >> by >> height && by == 'x' && width > 0 && height > 0) {
                entry.width = width;
                entry.height = height;
            }
        }
    }
    const Error read = entry.fractal.ReadDescription(file.c_str());
    if (read.Failed()) {
        error = file.string() + ": " + static_cast<const char*>(read.message);
        return false;
    }
    if (entry.fractal.ruleCount < 1) {
        error = file.string() + ": the description has no rule to draw";
        return false;
    }
    return true;
}

std::string RuleSystemOf(const IFSFractal& fractal) {
    if (fractal.ruleCount < 1) return "none";
    const IFSRuleSystem system = fractal.rules[0].ruleSystem;
    for (std::int32_t i = 1; i < fractal.ruleCount; ++i)
        if (fractal.rules[i].ruleSystem != system) return "mixed";
    const char* name = ruleSystemNames.ValueOf(system);
    return name ? name : "unknown";
}

}  // namespace render
