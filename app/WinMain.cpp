// The program's entry point: the application object reads the switch and runs one mode.
#include <windows.h>

#include "framework/qbScreenSaverApp.h"

#include <memory>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int showCommand) {
    auto app = std::make_unique<qbScreenSaverApp>(commandLine, showCommand);
    return app->exitCode;
}
