// Pixels and filling. SetPixel is the hot path of plotting: the HDC is the DC's address, checked
// by its tag only, with no lock and no table.
#include "gdi/Display.h"
#include "gdi/GdiState.h"
#include "gdi/SurfaceDC.h"

#include <atomic>

using namespace platform;

namespace {

// System colour indices are small; a brush handle this small names one (COLOR_x + 1).
constexpr std::uintptr_t kLastSystemColourBrush = 64;

std::atomic<COLORREF (*)(int)>& SystemColourSource() {
    static std::atomic<COLORREF (*)(int)> source{nullptr};
    return source;
}

}  // namespace

void platform::SetSystemColourSource(COLORREF (*systemColour)(int index)) {
    SystemColourSource().store(systemColour);
}

COLORREF WINAPI SetPixel(HDC dc, int x, int y, COLORREF colour) {
    DeviceContext* context = DeviceContext::From(dc);
    return context ? context->Plot(x, y, colour) : CLR_INVALID;
}

BOOL WINAPI SetPixelV(HDC dc, int x, int y, COLORREF colour) {
    return SetPixel(dc, x, y, colour) != CLR_INVALID ? TRUE : FALSE;
}

COLORREF WINAPI GetPixel(HDC dc, int x, int y) {
    const DeviceContext* context = DeviceContext::From(dc);
    return context ? context->Read(x, y) : CLR_INVALID;
}

COLORREF WINAPI GetNearestColor(HDC dc, COLORREF colour) {
    std::lock_guard guard(GdiLock());
    DeviceContext* context = FindDC(dc);
    std::uint32_t pixel;
    if (!context || !context->ToPixel(colour, pixel)) return CLR_INVALID;
    return ColorrefFromPixel(pixel);
}

int WINAPI FillRect(HDC dc, const RECT* rect, HBRUSH brushHandle) {
    if (!rect) return 0;
    std::uint32_t pixel = 0;
    std::lock_guard guard(GdiLock());
    DeviceContext* context = FindDC(dc);
    if (!context) return 0;
    const auto value = reinterpret_cast<std::uintptr_t>(brushHandle);
    if (value != 0 && value <= kLastSystemColourBrush) {
        COLORREF (*source)(int) = SystemColourSource().load();
        if (!source || !context->ToPixel(source(static_cast<int>(value) - 1), pixel)) return 0;
    } else {
        std::shared_ptr<Brush> brush = FindObjectOf<Brush>(brushHandle, GdiKind::Brush);
        if (!brush) return 0;
        if (brush->style == BS_NULL) return 1;
        if (!context->ToPixel(brush->colour, pixel)) return 0;
    }
    context->Fill(*rect, pixel);
    return 1;
}
