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
#include <string_view>
#include <system_error>

namespace render {

namespace {

constexpr const char* kShownComment = "# Shown: ";
constexpr const char* kViewComment = "# View: ";
constexpr const char* kPlaceComment = "# Place: ";
constexpr const char* kFullScreen = "full screen";
constexpr const char* kPreview = "preview";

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

bool IsDigits(std::string_view text, std::size_t from, std::size_t count) {
    if (text.size() < from + count) return false;
    for (std::size_t i = from; i < from + count; ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

// "YYYYMMDD-HHMMSS-mmm-" then "NNNNNN.ifs" or "PID-NNNNNN.ifs" (PID 1 to 10 digits).
bool IsRecordName(std::string_view name) {
    constexpr std::string_view kTail = ".ifs";
    if (name.size() < 20 + 6 + kTail.size() || name.substr(name.size() - kTail.size()) != kTail)
        return false;
    if (!IsDigits(name, 0, 8) || name[8] != '-' || !IsDigits(name, 9, 6) || name[15] != '-' ||
        !IsDigits(name, 16, 3) || name[19] != '-')
        return false;
    std::string_view rest = name.substr(20, name.size() - 20 - kTail.size());
    if (rest.size() > 7) {
        const std::size_t dash = rest.size() - 7;
        if (rest[dash] != '-' || dash < 1 || dash > 10 || !IsDigits(rest, 0, dash)) return false;
        rest.remove_prefix(dash + 1);
    }
    return rest.size() == 6 && IsDigits(rest, 0, 6);
}

// A temporary of a record: ".NAME.XXXXXX" of the atomic writer, or ".NAME.part" of older
// savers.
bool IsRecordTemporary(std::string_view name) {
    if (name.size() < 2 || name[0] != '.') return false;
    const std::size_t dot = name.rfind('.');
    if (dot == 0) return false;
    const std::string_view suffix = name.substr(dot + 1);
    if (suffix != "part" && suffix.size() != 6) return false;
    return IsRecordName(name.substr(1, dot - 1));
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

ShownPlace PlaceOfView(int width, int height, int screenWidth, int screenHeight) {
    const bool small = 2 * static_cast<long long>(width) < screenWidth &&
                       2 * static_cast<long long>(height) < screenHeight;
    return small ? ShownPlace::Preview : ShownPlace::FullScreen;
}

std::string HistoryFileName(std::chrono::system_clock::time_point shown, std::uint32_t process,
                            std::uint64_t number) {
    const CivilTime t = UtcOf(shown);
    char name[80];
    std::snprintf(name, sizeof name, "%04d%02d%02d-%02d%02d%02d-%03d-%lu-%06llu.ifs", t.year,
                  t.month, t.day, t.hour, t.minute, t.second, t.millisecond,
                  static_cast<unsigned long>(process),
                  static_cast<unsigned long long>(number % 1000000));
    return name;
}

std::string HistoryFileName(std::chrono::system_clock::time_point shown, std::uint64_t number) {
    return HistoryFileName(shown, static_cast<std::uint32_t>(GetCurrentProcessId()), number);
}

bool IsHistoryFileName(const std::string& name) {
    return IsRecordName(name);
}

std::string HistoryText(const IFSFractal& fractal, std::chrono::system_clock::time_point shown,
                        int width, int height, ShownPlace place) {
    const CivilTime t = UtcOf(shown);
    char time[64];
    std::snprintf(time, sizeof time, "%04d-%02d-%02d %02d:%02d:%02d.%03d UTC", t.year, t.month,
                  t.day, t.hour, t.minute, t.second, t.millisecond);
    return std::string(kShownComment) + time + "\n" + kViewComment + std::to_string(width) + "x" +
           std::to_string(height) + "\n" + kPlaceComment +
           (place == ShownPlace::Preview ? kPreview : kFullScreen) + "\n" +
           ExactDescription(fractal);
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
        if (IsRecordName(it->path().filename().string())) files.push_back(it->path());
    }
    std::sort(files.begin(), files.end(),
              [](const auto& a, const auto& b) { return a.filename() > b.filename(); });
    return files;
}

void PruneHistory(const std::filesystem::path& folder, std::size_t kept) {
    const std::vector<std::filesystem::path> files = HistoryFilesNewestFirst(folder);
    std::error_code ignored;
    for (std::size_t i = kept; i < files.size(); ++i) std::filesystem::remove(files[i], ignored);
    // A temporary lives for the moment of one write; one this old belongs to a saver that was
    // killed while writing.
    const auto now = std::filesystem::file_time_type::clock::now();
    std::error_code code;
    for (std::filesystem::directory_iterator it(folder, code), end; !code && it != end;
         it.increment(code)) {
        if (!IsRecordTemporary(it->path().filename().string())) continue;
        std::error_code timeCode;
        const auto written = std::filesystem::last_write_time(it->path(), timeCode);
        if (!timeCode && now - written > kStaleTemporary)
            std::filesystem::remove(it->path(), ignored);
    }
}

bool ReadHistoryFile(const std::filesystem::path& file, HistoryEntry& entry, std::string& error) {
    // Looked at before it is opened: opening a FIFO waits for a writer, and a device may never
    // end.
    std::error_code code;
    const std::filesystem::file_status status = std::filesystem::status(file, code);
    if (code) {
        error = file.string() + ": " + code.message();
        return false;
    }
    if (!std::filesystem::is_regular_file(status)) {
        error = file.string() + ": not a regular file";
        return false;
    }
    const std::uintmax_t size = std::filesystem::file_size(file, code);
    if (code || size > kMostHistoryFileBytes) {
        error = file.string() + ": " +
                (code ? code.message()
                      : "larger than " + std::to_string(kMostHistoryFileBytes) + " bytes");
        return false;
    }
    errno = 0;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": " + ErrnoMessage();
        return false;
    }
    // At most one byte past the bound: a file that grew since its size was taken is refused.
    std::string text(static_cast<std::size_t>(kMostHistoryFileBytes) + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad()) {
        error = file.string() + ": " + ErrnoMessage();
        return false;
    }
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMostHistoryFileBytes) {
        error = file.string() + ": larger than " + std::to_string(kMostHistoryFileBytes) + " bytes";
        return false;
    }

    // The comments come first; the description is read by the engine's own reader.
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line) && line.rfind('#', 0) == 0;) {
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
        } else if (line == std::string(kPlaceComment) + kPreview) {
            entry.place = ShownPlace::Preview;
        }
    }
    std::istringstream description(text);
    std::int64_t failedLine = 0;
    const Error read = entry.fractal.ReadDescription(description, &failedLine);
    if (read.Failed()) {
        error = file.string();
        if (failedLine > 0) error.append(":").append(std::to_string(failedLine));
        error.append(": ").append(static_cast<const char*>(read.message));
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
