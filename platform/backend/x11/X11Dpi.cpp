#include "backend/x11/X11Dpi.h"

#include <X11/Xresource.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace platform::x11 {

int DpiFromResourceString(const char* resources) {
    if (resources == nullptr) return 0;
    static const bool initialised = (XrmInitialize(), true);
    (void)initialised;
    XrmDatabase database = XrmGetStringDatabase(resources);
    if (database == nullptr) return 0;
    char* type = nullptr;
    XrmValue value{};
    int dpi = 0;
    if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr != nullptr) {
        char* end = nullptr;
        const double number = std::strtod(value.addr, &end);
        // Toolkits accept fractions ("96.5"); whole dots per inch are what GDI reports.
        if (end != value.addr && number >= 48 && number <= 480)
            dpi = static_cast<int>(std::lround(number));
    }
    XrmDestroyDatabase(database);
    return dpi;
}

int DpiFromResources(Display* display) {
    return DpiFromResourceString(XResourceManagerString(display));
}

}  // namespace platform::x11
