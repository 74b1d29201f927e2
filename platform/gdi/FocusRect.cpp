// DrawFocusRect: the dotted frame of the keyboard focus, drawn by inverting every other pixel
// of the rectangle's edge, so that drawing it again takes it away. The dots follow the DC's
// pixel grid, not the rectangle, as a pattern brush aligned at the origin would.
#include "gdi/GdiState.h"
#include "gdi/PixelOps.h"
#include "kernel/LastError.h"

using namespace platform;

BOOL WINAPI DrawFocusRect(HDC dc, const RECT* rect) {
    if (!rect) return FailWith(ERROR_INVALID_PARAMETER, FALSE);
    std::lock_guard guard(GdiLock());
    DeviceContext* context = FindDC(dc);
    if (!context) return FailWith(ERROR_INVALID_HANDLE, FALSE);
    const RECT r = *rect;
    if (r.right <= r.left || r.bottom <= r.top) return TRUE;
    auto dot = [&](std::uint32_t under, int x, int y) {
        return ((x + y) & 1) == 0 ? Inverted(*context, under) : under;
    };
    // Each edge pixel once: the top and bottom rows whole, the columns between them.
    EachPixel(*context, RECT{r.left, r.top, r.right, r.top + 1}, dot);
    if (r.bottom - r.top > 1)
        EachPixel(*context, RECT{r.left, r.bottom - 1, r.right, r.bottom}, dot);
    if (r.bottom - r.top > 2) {
        EachPixel(*context, RECT{r.left, r.top + 1, r.left + 1, r.bottom - 1}, dot);
        if (r.right - r.left > 1)
            EachPixel(*context, RECT{r.right - 1, r.top + 1, r.right, r.bottom - 1}, dot);
    }
    return TRUE;
}
