// The history of shown fractals on disk: one file per fractal the saver showed, in the "history"
// folder of the state directory (GetStateDirectoryA). A file holds the fractal in the
// description format, with numbers that read back exactly, after comment lines: the time it
// was shown (UTC), the size of the view it was drawn in and where it was shown, for example
//   # Shown: 2026-12-22 09:40:12.345 UTC
//   # View: 1920x1080
//   # Place: full screen
// (files written before the place was recorded have no such line: they count as full screen).
// Files are named by that time, the saver's process id and a running number, so that their
// names sort from oldest to newest and savers running at once never share a name:
// 20261222-094012-345-4711-000001.ifs (older savers wrote 20261222-094012-345-000001.ifs).
// Only files named so are the saver's: others in the folder are listed and removed by nobody.
#ifndef NIMBOLUX_RENDER_HISTORYFILES_H
#define NIMBOLUX_RENDER_HISTORYFILES_H

#include "IFS/IFS.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace render {

// How many files the saver keeps; older ones are removed as new ones are written.
constexpr std::size_t kHistoryKept = 300;

// The history folder; empty when there is no state directory (no home).
std::filesystem::path HistoryFolder();

// Where a fractal was shown: full screen (on a monitor), or in the small preview window of a
// screen-saver settings program.
enum class ShownPlace { FullScreen, Preview };

// The place of a view of width x height on a screen of screenWidth x screenHeight: a view less
// than half the screen both ways is a preview; a monitor of several is at least half one way.
ShownPlace PlaceOfView(int width, int height, int screenWidth, int screenHeight);

std::string HistoryFileName(std::chrono::system_clock::time_point shown, std::uint32_t process,
                            std::uint64_t number);
// The same with this process's id.
std::string HistoryFileName(std::chrono::system_clock::time_point shown, std::uint64_t number);
std::string HistoryText(const IFSFractal& fractal, std::chrono::system_clock::time_point shown,
                        int width, int height, ShownPlace place = ShownPlace::FullScreen);
// Whether a file name is one the saver gives its records (either form above).
bool IsHistoryFileName(const std::string& name);

// Writes `text` as `folder`/`name`, making the folder when it is missing. The file appears whole
// or not at all (the atomic writer's temporary beside it, synced and renamed). False with
// `error` saying why.
bool WriteHistoryFile(const std::filesystem::path& folder, const std::string& name,
                      const std::string& text, std::string& error);
// Removes the oldest history files beyond `kept`, and the temporaries that savers killed while
// writing left behind (any older than kStaleTemporary). Nothing else in the folder is touched.
constexpr std::chrono::minutes kStaleTemporary{10};
void PruneHistory(const std::filesystem::path& folder, std::size_t kept);
// The history files, newest first; none when the folder is missing or cannot be read.
std::vector<std::filesystem::path> HistoryFilesNewestFirst(const std::filesystem::path& folder);

struct HistoryEntry {
    IFSFractal fractal;
    std::string shown;  // as the file gives it
    int width = 0;      // the view; 0 when the file does not say
    int height = 0;
    ShownPlace place = ShownPlace::FullScreen;
};

// A record is far smaller than this; a larger file is no record.
constexpr std::uintmax_t kMostHistoryFileBytes = 1u << 20;

// Reads a history file; false with `error` when it cannot be read or its description is
// damaged or has no rule. Anything but a regular file (a FIFO, a device, also through a link)
// and a file over kMostHistoryFileBytes is refused without being read, and no more than the
// bound is ever read.
bool ReadHistoryFile(const std::filesystem::path& file, HistoryEntry& entry, std::string& error);

// The name of the fractal's rule system ("mixed" when its rules are of several).
std::string RuleSystemOf(const IFSFractal& fractal);

}  // namespace render

#endif
