// One size of a window's icon as the backend hands it to the display: 32-bit ARGB pixels, row by
// row, alpha in the top byte and not premultiplied (the layout of X's _NET_WM_ICON).
#ifndef NIMBOLUX_PLATFORM_BACKEND_ICONPICTURE_H
#define NIMBOLUX_PLATFORM_BACKEND_ICONPICTURE_H

#include <cstdint>
#include <vector>

namespace platform {

struct IconPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;
};

}  // namespace platform

#endif
