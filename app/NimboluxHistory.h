// Records each fractal the saver shows in the history folder (render/HistoryFiles.h), keeping the
// newest kHistoryKept, at most one every kLeastInterval: with a minimum time of 0 the saver may
// begin a thousand fractals a second, which nobody sees and no disk should have to keep. The
// drawing thread only copies the fractal into a short queue; a writer thread of its own does the
// file work, so recording never slows the drawing. A failure (no home, a full or read-only disk) is
// reported once on standard error and otherwise ignored: the saver draws on, and later fractals are
// written again should the disk have room.
#ifndef NIMBOLUX_APP_NIMBOLUXHISTORY_H
#define NIMBOLUX_APP_NIMBOLUXHISTORY_H

#include "IFS/IFS.h"
#include "render/HistoryFiles.h"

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

    static constexpr std::chrono::milliseconds kLeastInterval{500};

    // Records into `folder` (by default the history folder of the state directory); a fractal
    // that comes sooner than `leastInterval` after the last one recorded is not recorded.
    NimboluxHistory();
    explicit NimboluxHistory(std::filesystem::path folder,
                             std::chrono::milliseconds leastInterval = kLeastInterval);
    // Finishes the file being written; those still waiting are dropped.
    ~NimboluxHistory();
    NimboluxHistory(const NimboluxHistory&) = delete;
    NimboluxHistory& operator=(const NimboluxHistory&) = delete;

    // Takes a copy of the fractal as it is shown (its range is the view) in a width x height
    // area; returns at once. A view much smaller than the screen is recorded as a preview.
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
        render::ShownPlace place = render::ShownPlace::FullScreen;
        std::uint64_t number = 0;
    };

    void Run();
    bool Write(const Entry& entry, std::string& failure) const;

    const std::filesystem::path folder;
    const std::chrono::milliseconds leastInterval;
    std::chrono::steady_clock::time_point lastRecorded{};
    bool anyRecorded = false;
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
