#include "app/NimboluxHistory.h"

#include "render/HistoryFiles.h"

#include <windows.h>

#include <atomic>
#include <cstdio>
#include <exception>
#include <utility>

NimboluxHistory::NimboluxHistory() : NimboluxHistory(render::HistoryFolder()) {}

NimboluxHistory::NimboluxHistory(std::filesystem::path folder,
                                 std::chrono::milliseconds leastInterval)
    : folder(std::move(folder)), leastInterval(leastInterval), writer([this] { Run(); }) {}

NimboluxHistory::~NimboluxHistory() {
    {
        std::lock_guard<std::mutex> hold(lock);
        stopping = true;
        waiting.clear();
    }
    changed.notify_all();
    writer.join();
}

void NimboluxHistory::Record(const IFSFractal& fractal, int width, int height) {
    const auto now = std::chrono::steady_clock::now();
    const render::ShownPlace place = render::PlaceOfView(
        width, height, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    try {
        std::lock_guard<std::mutex> hold(lock);
        if (anyRecorded && now - lastRecorded < leastInterval) return;
        anyRecorded = true;
        lastRecorded = now;
        if (waiting.size() >= kMostWaiting) waiting.pop_front();
        // Numbered across the process, so that two recorders never name a file alike.
        static std::atomic<std::uint64_t> processRecorded{0};
        ++recorded;
        waiting.push_back(Entry{fractal, std::chrono::system_clock::now(), width, height, place,
                                ++processRecorded});
    } catch (const std::exception&) {
        return;  // out of memory: this fractal goes unrecorded
    }
    changed.notify_all();
}

void NimboluxHistory::Flush() {
    std::unique_lock<std::mutex> hold(lock);
    changed.wait(hold, [this] { return waiting.empty() && !writing; });
}

bool NimboluxHistory::FailureReported() const {
    std::lock_guard<std::mutex> hold(lock);
    return reported;
}

void NimboluxHistory::Run() {
    std::unique_lock<std::mutex> hold(lock);
    for (;;) {
        changed.wait(hold, [this] { return stopping || !waiting.empty(); });
        if (stopping) return;
        Entry entry = std::move(waiting.front());
        waiting.pop_front();
        writing = true;
        hold.unlock();
        std::string failure;
        const bool written = Write(entry, failure);
        hold.lock();
        writing = false;
        if (!written && !reported) {
            reported = true;
            std::fprintf(stderr, "nimbolux: the fractals shown are not recorded: %s\n",
                         failure.c_str());
        }
        changed.notify_all();
    }
}

bool NimboluxHistory::Write(const Entry& entry, std::string& failure) const {
    try {
        if (folder.empty()) {
            failure = "no state directory (no home directory is known, or it does not exist)";
            return false;
        }
        const std::string text =
            render::HistoryText(entry.fractal, entry.shown, entry.width, entry.height, entry.place);
        if (!render::WriteHistoryFile(folder, render::HistoryFileName(entry.shown, entry.number),
                                      text, failure)) {
            return false;
        }
        render::PruneHistory(folder, render::kHistoryKept);
        return true;
    } catch (const std::exception& error) {
        failure = error.what();
        return false;
    }
}
