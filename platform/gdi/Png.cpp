#include "gdi/Png.h"

#include "gdi/SurfaceDC.h"
#include "pixels/Surface.h"

namespace platform {

bool WritePng(const Surface& surface, const std::string& path, std::string* error,
              const PngOptions& options) {
    const PngPixels pixels{surface.Row(0), surface.Stride(), surface.Width(), surface.Height()};
    return WritePng(pixels, path, error, options);
}

bool WritePng(HDC dc, const std::string& path, std::string* error, const PngOptions& options) {
    std::shared_ptr<Surface> surface = SurfaceOfDC(dc);
    if (!surface) {
        if (error) *error = "not a device context";
        return false;
    }
    return WritePng(*surface, path, error, options);
}

}  // namespace platform
