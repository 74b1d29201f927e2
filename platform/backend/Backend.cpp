// Chooses the process's backend: NIMBOLUX_BACKEND=x11|headless, else x11 when DISPLAY is set and
// headless otherwise; x11 that cannot open its display falls through to headless.
#include "backend/Backend.h"

#include "backend/headless/HeadlessBackend.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

#if __has_include("backend/x11/X11Backend.h")
#include "backend/x11/X11Backend.h"
#define NIMBOLUX_HAVE_X11_BACKEND 1
#endif

namespace platform {
namespace {

std::unique_ptr<Backend> TryX11() {
#ifdef NIMBOLUX_HAVE_X11_BACKEND
    return CreateX11Backend();
#else
    return nullptr;
#endif
}

std::unique_ptr<Backend> ChooseBackend() {
    const char* chosen = std::getenv("NIMBOLUX_BACKEND");
    const std::string_view name = chosen ? chosen : "";
    const char* display = std::getenv("DISPLAY");
    bool wantX11 = display && *display;
    if (name == "x11") {
        wantX11 = true;
    } else if (name == "headless") {
        wantX11 = false;
    } else if (!name.empty()) {
        std::fprintf(stderr,
                     "nimbolux: unknown NIMBOLUX_BACKEND \"%s\" (x11 or headless); using %s\n",
                     chosen, wantX11 ? "x11" : "headless");
    }
    if (wantX11) {
        if (std::unique_ptr<Backend> x11 = TryX11()) return x11;
        std::fprintf(stderr,
                     "nimbolux: cannot open the X display \"%s\"; using the headless screen\n",
                     display ? display : "");
    }
    return CreateHeadlessBackend();
}

}  // namespace

Backend& CurrentBackend() {
    static const std::unique_ptr<Backend> backend = ChooseBackend();
    return *backend;
}

}  // namespace platform
