// Chooses the process's backend (see BackendChoice.h): the headless screen only when
// NIMBOLUX_BACKEND=headless asks for it (tests, scripts), the Wayland compositor for the saver on
// a Wayland desktop, else the X display named by DISPLAY. A program that cannot reach its display
// says so and ends at once: running on an invisible screen would only burn a core.
#include "backend/Backend.h"

#include "backend/BackendChoice.h"
#include "backend/headless/HeadlessBackend.h"
#include "backend/wayland/WaylandBackend.h"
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

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::unique_ptr<Backend> OpenX11() {
    const std::string display = Variable("DISPLAY");
    if (display.empty()) {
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

std::unique_ptr<Backend> OpenWayland() {
    std::string reason;
    if (std::unique_ptr<Backend> wayland = CreateWaylandBackend(reason)) return wayland;
    std::fprintf(stderr, "nimbolux: %s\n", reason.c_str());
    EndWithoutDisplay();
}

std::unique_ptr<Backend> OpenChosenBackend() {
    BackendRequest request;
    request.backend = Variable("NIMBOLUX_BACKEND");
    request.waylandDisplay = Variable("WAYLAND_DISPLAY");
    request.hostWindow = !Variable("XSCREENSAVER_WINDOW").empty();
    request.saver = CommandLineStartsSaver(NotedCommandLine().c_str());
    const BackendChoice choice = ChooseBackend(request);
    if (!choice.warning.empty()) std::fprintf(stderr, "nimbolux: %s\n", choice.warning.c_str());
    switch (choice.kind) {
        case BackendKind::Headless:
            return CreateHeadlessBackend();
        case BackendKind::Wayland:
            return OpenWayland();
        case BackendKind::X11:
            break;
    }
    return OpenX11();
}

}  // namespace

Backend& CurrentBackend() {
    static const std::unique_ptr<Backend> backend = OpenChosenBackend();
    return *backend;
}

}  // namespace platform
