// The backend tests draw with GDI's Surface and hand the backend the plain pixels of it, as USER
// does when it presents.
#ifndef NIMBOLUX_TESTS_PLATFORM_BACKEND_TESTPIXELS_H
#define NIMBOLUX_TESTS_PLATFORM_BACKEND_TESTPIXELS_H

#include "backend/PixelView.h"
#include "pixels/Surface.h"

namespace platform::testing {

inline PixelView PixelsOf(const Surface& surface) {
    return PixelView{surface.Row(0), surface.Stride(), surface.Width(), surface.Height()};
}

}  // namespace platform::testing

#endif
