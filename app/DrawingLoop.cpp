#include "app/DrawingLoop.h"

#include "app/NimboluxDrawing.h"
#include "app/NimboluxSaver.h"

#include <cstdio>
#include <exception>
#include <new>
#include <optional>

namespace {

void DrawFractals(NimboluxSaver& saver) {
    // A history that cannot start (no thread to write it) leaves the saver drawing unrecorded.
    std::optional<NimboluxHistory> history;
    try {
        history.emplace();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "nimbolux: the fractals shown are not recorded: %s\n", error.what());
    }
    NimboluxDrawing drawing(saver.drawingWindow, saver.stopRequested, saver.stopEvent);
    if (history) drawing.RecordTo(&*history);
    drawing.WatchViewer(&saver.viewer);
    while (drawing.Pass()) {
    }
}

}  // namespace

DWORD RunDrawingThread(NimboluxSaver& saver, const std::function<void(NimboluxSaver&)>& draw) {
    try {
        draw(saver);
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "nimbolux: out of memory\n");
        saver.drawingFailed.store(1);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "nimbolux: %s\n", error.what());
        saver.drawingFailed.store(1);
    }
    if (saver.drawingFailed.load()) PostMessageA(saver.drawingWindow, WM_CLOSE, 0, 0);
    return 0;
}

DWORD WINAPI DrawingLoop(LPVOID parameter) {
    return RunDrawingThread(*static_cast<NimboluxSaver*>(parameter), DrawFractals);
}
