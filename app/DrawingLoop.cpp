#include "app/DrawingLoop.h"

#include "app/NimboluxDrawing.h"
#include "app/NimboluxSaver.h"

DWORD WINAPI DrawingLoop(LPVOID parameter) {
    auto& saver = *static_cast<NimboluxSaver*>(parameter);
    NimboluxHistory history;
    NimboluxDrawing drawing(saver.drawingWindow, saver.stopRequested, saver.stopEvent);
    drawing.RecordTo(&history);
    drawing.WatchViewer(&saver.viewer);
    while (drawing.Pass()) {
    }
    return 0;
}
