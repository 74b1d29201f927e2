// The saver mode of the application: show the saver, run it until it closes, delete it.
#include "app/NimboluxSaver.h"
#include "framework/qbScreenSaverApp.h"

#include <memory>

int qbScreenSaverApp::RunSaver(int showCommand) {
    auto saver = std::make_unique<NimboluxSaver>();
    // A saver without a window would wait forever for input that cannot come.
    if (!saver->hwnd) return 1;
    ShowWindow(saver->hwnd, showCommand);
    const int exitCode = saver->Run();
    return saver->drawingFailed.load() ? 1 : exitCode;
}
