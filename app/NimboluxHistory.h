// Records each fractal the saver shows in the history folder (render/HistoryFiles.h), keeping the
// newest kHistoryKept. The drawing thread only copies the fractal into a short queue; a writer
// thread of its own does the file work, so recording never slows the drawing. A failure (no
// home, a full or read-only disk) is reported once on standard error and otherwise ignored: the
// saver draws on, and later fractals are written again should the disk have room.
#ifndef NIMBOLUX_APP_NIMBOLUXHISTORY_H
#define NIMBOLUX_APP_NIMBOLUXHISTORY_H

#include "IFS/IFS.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

class NimboluxHistory {
public:
    // Fractals waiting for the writer; when they come faster than files can be written the
    // oldest waiting one is dropped.
    static constexpr std::size_t kMostWaiting = 16;

    // Records into `folder` (by default the history folder of the state directory).
    NimboluxHistory();
    explicit NimboluxHistory(std::filesystem::path folder);
    // Finishes the file being written; those still waiting are dropped.
    ~NimboluxHistory();
    NimboluxHistory(const NimboluxHistory&) = delete;
    NimboluxHistory& operator=(const NimboluxHistory&) = delete;

    // Takes a copy of the fractal as it is shown (its range is the view) in a width x height
    // area; returns at once.
    void Record(const IFSFractal& fractal, int width, int height);
    // Waits until every fractal recorded so far has been written or dropped.
    void Flush();
    // Whether a failure has been reported.
    bool FailureReported() const;

private:
    struct Entry {
        IFSFractal fractal;
        std::chrono::system_clock::time_point shown;
        int width = 0;
        int height = 0;
        std::uint64_t number = 0;
    };

    void Run();
    bool Write(const Entry& entry, std::string& failure) const;

    const std::filesystem::path folder;
    mutable std::mutex lock;
    std::condition_variable changed;
    std::deque<Entry> waiting;
    bool writing = false;
    bool stopping = false;
    bool reported = false;
    std::uint64_t recorded = 0;
    std::thread writer;  // last: it starts once everything above is made
};

#endif
