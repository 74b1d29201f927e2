// The history of shown fractals on disk: one file per fractal the saver showed, in the "history"
// folder of the state directory (GetStateDirectoryA). A file holds the fractal in the
// description format, with numbers that read back exactly, after two comment lines: the time it
// was shown (UTC) and the size of the view it was drawn in, for example
//   # Shown: 2026-12-22 09:40:12.345 UTC
//   # View: 1920x1080
// Files are named by that time and a running number, so that their names sort from oldest to
// newest: 20261222-094012-345-000001.ifs.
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

std::string HistoryFileName(std::chrono::system_clock::time_point shown, std::uint64_t number);
std::string HistoryText(const IFSFractal& fractal, std::chrono::system_clock::time_point shown,
                        int width, int height);

// Writes `text` as `folder`/`name`, making the folder when it is missing. The file appears whole
// or not at all (the atomic writer's temporary beside it, synced and renamed). False with
// `error` saying why.
bool WriteHistoryFile(const std::filesystem::path& folder, const std::string& name,
                      const std::string& text, std::string& error);
// Removes the oldest history files beyond `kept`.
void PruneHistory(const std::filesystem::path& folder, std::size_t kept);
// The history files, newest first; none when the folder is missing or cannot be read.
std::vector<std::filesystem::path> HistoryFilesNewestFirst(const std::filesystem::path& folder);

struct HistoryEntry {
    IFSFractal fractal;
    std::string shown;  // as the file gives it
    int width = 0;      // the view; 0 when the file does not say
    int height = 0;
};

// Reads a history file; false with `error` when it cannot be read or its description is
// damaged or has no rule.
bool ReadHistoryFile(const std::filesystem::path& file, HistoryEntry& entry, std::string& error);

// The name of the fractal's rule system ("mixed" when its rules are of several).
std::string RuleSystemOf(const IFSFractal& fractal);

}  // namespace render

#endif
