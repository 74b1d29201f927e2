#include "backend/x11/X11Icon.h"

#include <X11/Xatom.h>

namespace platform::x11 {

void SetWindowIcon(Display* display, Window window, const std::vector<IconPicture>& pictures) {
    const Atom icon = XInternAtom(display, "_NET_WM_ICON", False);
    if (pictures.empty()) {
        XDeleteProperty(display, window, icon);
        return;
    }
    // CARDINALs: width, height, then width * height ARGB pixels, for each size. Xlib takes
    // format-32 data as longs whatever their width.
    std::vector<unsigned long> data;
    for (const IconPicture& picture : pictures) {
        if (picture.width <= 0 || picture.height <= 0 ||
            picture.argb.size() != static_cast<std::size_t>(picture.width) * picture.height)
            continue;
        data.push_back(static_cast<unsigned long>(picture.width));
        data.push_back(static_cast<unsigned long>(picture.height));
        data.insert(data.end(), picture.argb.begin(), picture.argb.end());
    }
    if (data.empty()) {
        XDeleteProperty(display, window, icon);
        return;
    }
    XChangeProperty(display, window, icon, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(data.data()),
                    static_cast<int>(data.size()));
    XFlush(display);
}

}  // namespace platform::x11
