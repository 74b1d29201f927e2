// Chooses the process's backend: the headless screen only when NIMBOLUX_BACKEND=headless asks for
// it (tests, scripts), else the X display named by DISPLAY. A program that cannot open its
// display says so and ends at once: running on an invisible screen would only burn a core.
#include "backend/Backend.h"

#include "backend/headless/HeadlessBackend.h"
#include "backend/x11/X11Backend.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace platform {
namespace {

// Nothing has been shown yet and nothing needs closing; exit handlers are not run, since one
// of them could ask for the backend this is still choosing.
[[noreturn]] void EndWithoutDisplay() {
    std::fflush(nullptr);
    _exit(kNoDisplayExitCode);
}

std::unique_ptr<Backend> ChooseBackend() {
    const char* chosen = std::getenv("NIMBOLUX_BACKEND");
    const std::string_view name = chosen ? chosen : "";
    if (name == "headless") return CreateHeadlessBackend();
    if (!name.empty() && name != "x11")
        std::fprintf(stderr,
                     "nimbolux: unknown NIMBOLUX_BACKEND \"%s\" (x11 or headless); using x11\n",
                     chosen);
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        std::fprintf(stderr,
                     "nimbolux: no X display: DISPLAY is not set (NIMBOLUX_BACKEND=headless runs "
                     "on an invisible screen)\n");
        EndWithoutDisplay();
    }
    std::string why;
    if (std::unique_ptr<Backend> x11 = CreateX11Backend(X11BackendOptions{}, &why)) return x11;
    if (why.empty()) why = "cannot open the X display \"" + std::string(display) + "\"";
    std::fprintf(stderr, "nimbolux: %s\n", why.c_str());
    EndWithoutDisplay();
}

}  // namespace

Backend& CurrentBackend() {
    static const std::unique_ptr<Backend> backend = ChooseBackend();
    return *backend;
}

}  // namespace platform
