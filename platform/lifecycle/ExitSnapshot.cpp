#include "lifecycle/ExitSnapshot.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>

#include "gdi/Png.h"
#include "pixels/Surface.h"
#include "user/BackendAccess.h"

namespace platform::user {
namespace {

struct SnapshotState {
    std::mutex lock;
    std::string path;
    bool written = false;
    bool failed = false;
};

SnapshotState& State() {
    static SnapshotState state;
    return state;
}

void WriteAtExit() {
    WriteExitSnapshot();
}

}  // namespace

void ArmExitSnapshot() {
    const char* path = std::getenv("NIMBOLUX_SNAPSHOT");
    if (!path || !*path) return;
    // The state is built before the exit handler is registered, so it outlives the handler.
    SnapshotState& state = State();
    {
        std::lock_guard guard(state.lock);
        state.path = path;
    }
    static std::once_flag registered;
    std::call_once(registered, [] { std::atexit(WriteAtExit); });
}

bool WriteExitSnapshot() {
    SnapshotState& state = State();
    std::lock_guard guard(state.lock);
    if (state.written || state.path.empty()) return false;
    // The backend as it started, never one made at exit; a lost display leaves none in memory.
    Backend* backend = StartedBackend();
    const std::shared_ptr<const Surface> screen = backend ? backend->MemoryScreen() : nullptr;
    if (!screen) return false;
    state.written = true;
    std::string error;
    if (WritePng(*screen, state.path, &error)) return true;
    state.failed = true;
    std::fprintf(stderr, "nimbolux: cannot write the snapshot: %s\n", error.c_str());
    return false;
}

bool SnapshotFailed() {
    SnapshotState& state = State();
    std::lock_guard guard(state.lock);
    return state.failed;
}

}  // namespace platform::user
