// Bitmaps: device-compatible ones and 32-bit DIB sections whose bits the caller writes directly.
#include "gdi/GdiState.h"

using namespace platform;

namespace {

// Beyond this a bitmap is refused rather than risking an allocation of gigabytes.
constexpr long long kMaxPixels = 1LL << 28;
constexpr int kMaxSide = 65535;

HBITMAP MakeBitmap(int width, int height, bool bottomUp, bool dibSection) {
    if (width > kMaxSide || height > kMaxSide ||
        static_cast<long long>(width) * height > kMaxPixels)
        return FailWith(ERROR_NOT_ENOUGH_MEMORY, HBITMAP{});
    return Guarded(HBITMAP{}, [&] {
        auto bitmap = std::make_shared<Bitmap>(std::make_shared<Surface>(width, height, bottomUp),
                                               dibSection);
        std::lock_guard guard(GdiLock());
        return static_cast<HBITMAP>(RegisterObject(std::move(bitmap)));
    });
}

}  // namespace

HBITMAP WINAPI CreateCompatibleBitmap(HDC dc, int width, int height) {
    {
        std::lock_guard guard(GdiLock());
        if (!FindDC(dc)) return FailWith(ERROR_INVALID_HANDLE, HBITMAP{});
    }
    if (width < 0 || height < 0) return FailWith(ERROR_INVALID_PARAMETER, HBITMAP{});
    // An empty size gives the smallest bitmap there is, one pixel.
    if (width == 0 || height == 0) width = height = 1;
    return MakeBitmap(width, height, false, false);
}

HBITMAP WINAPI CreateDIBSection(HDC, const BITMAPINFO* info, UINT usage, void** bits,
                                HANDLE section, DWORD) {
    if (bits) *bits = nullptr;
    if (!info || section || usage != DIB_RGB_COLORS)
        return FailWith(ERROR_INVALID_PARAMETER, HBITMAP{});
    const BITMAPINFOHEADER& header = info->bmiHeader;
    if (header.biSize < sizeof(BITMAPINFOHEADER) || header.biPlanes != 1 ||
        header.biBitCount != 32 || header.biCompression != BI_RGB || header.biWidth <= 0 ||
        header.biHeight == 0 || header.biHeight == INT32_MIN)
        return FailWith(ERROR_INVALID_PARAMETER, HBITMAP{});
    const bool bottomUp = header.biHeight > 0;
    const int height = bottomUp ? header.biHeight : -header.biHeight;
    HBITMAP bitmap = MakeBitmap(header.biWidth, height, bottomUp, true);
    if (bitmap && bits) {
        std::lock_guard guard(GdiLock());
        *bits = FindObjectOf<Bitmap>(bitmap, GdiKind::Bitmap)->surface->Pixels();
    }
    return bitmap;
}
