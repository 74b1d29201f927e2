// BitBlt: SRCCOPY copies a rectangle of one DC's pixels to another (or within one DC), clipped
// by both; the raster operations that take no source are PatBlt's. Both DCs keep 32-bit pixels,
// so a copy needs no conversion.
#include "gdi/GdiState.h"
#include "kernel/LastError.h"

#include <algorithm>
#include <climits>
#include <mutex>

using namespace platform;

BOOL WINAPI BitBlt(HDC dc, int x, int y, int width, int height, HDC source, int sourceX,
                   int sourceY, DWORD rop) {
    switch (rop) {
        case PATCOPY:
        case PATINVERT:
        case DSTINVERT:
        case BLACKNESS:
        case WHITENESS:
            return PatBlt(dc, x, y, width, height, rop);
        case SRCCOPY:
            break;
        default:
            return FailWith(ERROR_INVALID_PARAMETER, FALSE);
    }
    return Guarded(FALSE, [&] {
        std::lock_guard guard(GdiLock());
        DeviceContext* to = FindDC(dc);
        const DeviceContext* from = FindDC(source);
        if (!to || !from) return FailWith(ERROR_INVALID_HANDLE, FALSE);
        // Mirrored copies are not supported; an empty one copies nothing.
        if (width < 0 || height < 0) return FailWith(ERROR_INVALID_PARAMETER, FALSE);
        const long long right = static_cast<long long>(sourceX) + width;
        const long long bottom = static_cast<long long>(sourceY) + height;
        const RECT area{sourceX, sourceY, static_cast<LONG>(std::min<long long>(right, INT_MAX)),
                        static_cast<LONG>(std::min<long long>(bottom, INT_MAX))};
        to->CopyFrom(*from, area, x, y);
        return TRUE;
    });
}
