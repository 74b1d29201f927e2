#include "backend/headless/Snapshot.h"

#include "backend/headless/Headless.h"
#include "gdi/Png.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

namespace platform {
namespace {

struct SnapshotState {
    std::mutex lock;
    std::shared_ptr<const Surface> screen;
    std::string path;
    bool written = false;
    bool failed = false;
};

SnapshotState& State() {
    static SnapshotState state;
    return state;
}

void WriteAtExit() {
    headless::WriteExitSnapshot();
}

}  // namespace

void ArmSnapshot(std::shared_ptr<const Surface> screen) {
    const char* path = std::getenv("NIMBOLUX_SNAPSHOT");
    if (!path || !*path) return;
    // The state is built before the exit handler is registered, so it outlives the handler.
    SnapshotState& state = State();
    {
        std::lock_guard guard(state.lock);
        state.screen = std::move(screen);
        state.path = path;
    }
    static std::once_flag registered;
    std::call_once(registered, [] { std::atexit(WriteAtExit); });
}

bool headless::WriteExitSnapshot() {
    SnapshotState& state = State();
    std::lock_guard guard(state.lock);
    if (state.written || !state.screen) return false;
    state.written = true;
    std::string error;
    if (WritePng(*state.screen, state.path, &error)) return true;
    state.failed = true;
    std::fprintf(stderr, "nimbolux: cannot write the snapshot: %s\n", error.c_str());
    return false;
}

bool headless::SnapshotFailed() {
    SnapshotState& state = State();
    std::lock_guard guard(state.lock);
    return state.failed;
}

}  // namespace platform
