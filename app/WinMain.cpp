// The program's entry point: --help and --version are answered on standard output; otherwise
// the application object reads the switch and runs one mode. Memory or threads running short end
// the program with a message and status 1, not a core dump.
#include <windows.h>

#include "app/NimboluxUsage.h"
#include "framework/qbScreenSaverApp.h"

#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <new>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int showCommand) {
    if (NimboluxPrintInformation(commandLine, std::cout)) return std::cout.flush() ? 0 : 1;
    try {
        auto app = std::make_unique<qbScreenSaverApp>(commandLine, showCommand);
        return app->exitCode;
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "nimbolux: out of memory\n");
    } catch (const std::exception& error) {
        std::fprintf(stderr, "nimbolux: %s\n", error.what());
    }
    return 1;
}
