// Logical palettes and the system palette of a palette display.
#include "gdi/Display.h"
#include "gdi/GdiState.h"

using namespace platform;

namespace {

constexpr WORD kPaletteVersion = 0x300;
constexpr int kMaxPaletteEntries = 1024;

}  // namespace

HPALETTE WINAPI CreatePalette(const LOGPALETTE* description) {
    if (!description || description->palVersion != kPaletteVersion ||
        description->palNumEntries == 0 || description->palNumEntries > kMaxPaletteEntries)
        return FailWith(ERROR_INVALID_PARAMETER, HPALETTE{});
    return Guarded(HPALETTE{}, [&] {
        // The entries follow the header as an array of palNumEntries.
        const PALETTEENTRY* first = description->palPalEntry;
        auto palette = std::make_shared<LogicalPalette>(
            std::vector<PALETTEENTRY>(first, first + description->palNumEntries));
        std::lock_guard guard(GdiLock());
        return static_cast<HPALETTE>(RegisterObject(std::move(palette)));
    });
}

HPALETTE WINAPI SelectPalette(HDC dc, HPALETTE handle, BOOL forceBackground) {
    std::lock_guard guard(GdiLock());
    DeviceContext* context = FindDC(dc);
    std::shared_ptr<LogicalPalette> palette =
        FindObjectOf<LogicalPalette>(handle, GdiKind::Palette);
    if (!context || !palette) return nullptr;
    std::shared_ptr<LogicalPalette> previous = context->Palette();
    if (previous) --previous->selections;
    ++palette->selections;
    context->SelectPalette(std::move(palette), forceBackground != FALSE);
    return static_cast<HPALETTE>(HandleOf(previous.get()));
}

UINT WINAPI RealizePalette(HDC dc) {
    return Guarded(static_cast<UINT>(GDI_ERROR), [&] {
        std::lock_guard guard(GdiLock());
        DeviceContext* context = FindDC(dc);
        if (!context) return FailWith(ERROR_INVALID_HANDLE, static_cast<UINT>(GDI_ERROR));
        // A true-colour device shows every colour as it is: nothing to map. The default palette
        // is the static colours, always in the system palette.
        if (!context->paletteDevice || context->Palette() == DefaultPalette()) return 0u;
        return static_cast<UINT>(
            Display::Get().RealizeAndShow(*context->Palette(), context->PaletteBackground()));
    });
}

UINT WINAPI GetSystemPaletteEntries(HDC dc, UINT start, UINT count, LPPALETTEENTRY entries) {
    {
        std::lock_guard guard(GdiLock());
        DeviceContext* context = FindDC(dc);
        if (!context || !context->paletteDevice) return 0;
    }
    if (!entries) return Display::kPaletteSize;
    if (start >= static_cast<UINT>(Display::kPaletteSize)) return 0;
    const int wanted = count > static_cast<UINT>(Display::kPaletteSize) ? Display::kPaletteSize
                                                                        : static_cast<int>(count);
    return static_cast<UINT>(
        Display::Get().SystemEntries(static_cast<int>(start), wanted, entries));
}

UINT WINAPI GetPaletteEntries(HPALETTE handle, UINT start, UINT count, LPPALETTEENTRY entries) {
    std::lock_guard guard(GdiLock());
    std::shared_ptr<LogicalPalette> palette =
        FindObjectOf<LogicalPalette>(handle, GdiKind::Palette);
    if (!palette) return 0;
    const UINT size = static_cast<UINT>(palette->Size());
    if (!entries) return size;
    if (start >= size) return 0;
    const UINT copied = count < size - start ? count : size - start;
    for (UINT i = 0; i < copied; ++i) {
        entries[i] = palette->Entries()[start + i];
    }
    return copied;
}

UINT WINAPI GetNearestPaletteIndex(HPALETTE handle, COLORREF colour) {
    std::lock_guard guard(GdiLock());
    std::shared_ptr<LogicalPalette> palette =
        FindObjectOf<LogicalPalette>(handle, GdiKind::Palette);
    if (!palette) return CLR_INVALID;
    return static_cast<UINT>(palette->Nearest(PixelFromColorref(colour)));
}
