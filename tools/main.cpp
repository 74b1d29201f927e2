// The nimbolux-ifs program: renders need no display, so the headless backend is the default
// unless the caller chose one.
#include "files/AtomicFile.h"
#include "tools/Tool.h"

#include <unistd.h>
#include <cstdlib>
#include <iostream>

int main(int argc, char** argv) {
    setenv("NIMBOLUX_BACKEND", "headless", 0);
    // An interrupted render or write leaves no temporary file behind.
    platform::RemoveTemporariesOnSignals();
    std::vector<std::string> args(argv + 1, argv + argc);
    return tools::RunTool(args, {std::cout, std::cerr, isatty(STDERR_FILENO) == 1, &std::cin});
}
