#include "app/NimboluxHistory.h"

#include "render/HistoryFiles.h"

#include <cstdio>
#include <exception>
#include <utility>

NimboluxHistory::NimboluxHistory() : NimboluxHistory(render::HistoryFolder()) {}

NimboluxHistory::NimboluxHistory(std::filesystem::path folder)
    : folder(std::move(folder)), writer([this] { Run(); }) {}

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
    try {
        std::lock_guard<std::mutex> hold(lock);
        if (waiting.size() >= kMostWaiting) waiting.pop_front();
        waiting.push_back(
            Entry{fractal, std::chrono::system_clock::now(), width, height, ++recorded});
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
            failure = "no state directory (no home directory is known)";
            return false;
        }
        const std::string text =
            render::HistoryText(entry.fractal, entry.shown, entry.width, entry.height);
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
