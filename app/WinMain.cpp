// The program's entry point: --help and --version are answered on standard output; otherwise
// the application object reads the switch and runs one mode.
#include <windows.h>

#include "app/NimboluxUsage.h"
#include "framework/qbScreenSaverApp.h"

#include <iostream>
#include <memory>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int showCommand) {
    if (NimboluxPrintInformation(commandLine, std::cout)) return std::cout.flush() ? 0 : 1;
    auto app = std::make_unique<qbScreenSaverApp>(commandLine, showCommand);
    return app->exitCode;
}
