#include "gdi/Display.h"

#include "gdi/Colour.h"
#include "gdi/LogicalPalette.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr int kLowStatic = 10;
constexpr int kHighStatic = Display::kPaletteSize - 10;

}  // namespace

const std::array<std::uint32_t, Display::kStaticColours>& Display::StaticColours() {
    // The standard static colours of a 256-colour display, 0x00RRGGBB: ten dark ones that open
    // the system palette and ten light ones that close it.
    static const std::array<std::uint32_t, kStaticColours> colours = {
        0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080,
        0xC0C0C0, 0xC0DCC0, 0xA6CAF0, 0xFFFBF0, 0xA0A0A4, 0x808080, 0xFF0000,
        0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    return colours;
}

// The one display of the process; Get() keeps it following the backend's screen.
Display& Display::Followed() {
    static Display display;
    return display;
}

Display& Display::Get() {
    Display& display = Followed();
    Backend& backend = CurrentBackend();
    if (backend.ScreenChanges() != display.screenChanges.load(std::memory_order_acquire))
        display.Follow(backend);
    return display;
}

void Display::Follow(Backend& backend) {
    // Serialised, so that two threads that both saw a change cannot leave the older screen
    // configured; the count is read before the screen, so the screen is never older than it.
    std::lock_guard guard(following);
    const unsigned changes = backend.ScreenChanges();
    if (changes == screenChanges.load(std::memory_order_relaxed)) return;
    Configure(backend.Screen());
    screenChanges.store(changes, std::memory_order_release);
    ShowSystemPalette();
}

Display::Display() {
    // The count first: a change after it is followed by the next Get(), and the screen read
    // here is the one counted or newer. A backend whose first layout already counts as a change
    // is thus not reconfigured by the first Get() of every thread.
    Backend& backend = CurrentBackend();
    screenChanges.store(backend.ScreenChanges(), std::memory_order_relaxed);
    Configure(backend.Screen());
    ShowSystemPalette();
}

ScreenInfo Display::Screen() const {
    std::lock_guard guard(lock);
    return screen;
}

void Display::Configure(const ScreenInfo& newScreen) {
    std::lock_guard guard(lock);
    screen = newScreen;
    paletteDevice.store(newScreen.bitsPerPixel <= 8, std::memory_order_relaxed);
    system.fill(0);
    inUse.fill(false);
    animated.fill(false);
    for (int i = 0; i < kLowStatic; ++i) {
        system[i] = StaticColours()[i];
        system[kHighStatic + i] = StaticColours()[kLowStatic + i];
        inUse[i] = inUse[kHighStatic + i] = true;
    }
    generation.fetch_add(1, std::memory_order_relaxed);
}

void Display::ShowSystemPalette() {
    std::array<std::uint32_t, kPaletteSize> colours;
    {
        std::lock_guard guard(lock);
        if (!IsPaletteDevice()) return;
        colours = system;
    }
    CurrentBackend().SetSystemPalette(colours);
}

int Display::DeviceCaps(int index, bool palette) const {
    const ScreenInfo shown = Screen();
    // Millimetres of the screen at its resolution, rounded.
    auto millimetres = [](int pixels, int dpi) {
        return dpi > 0 ? static_cast<int>(std::lround(pixels * 25.4 / dpi)) : 0;
    };
    switch (index) {
        case TECHNOLOGY:
            return DT_RASDISPLAY;
        case HORZSIZE:
            return millimetres(shown.width, shown.dpiX);
        case VERTSIZE:
            return millimetres(shown.height, shown.dpiY);
        case HORZRES:
            return shown.width;
        case VERTRES:
            return shown.height;
        case BITSPIXEL:
            return palette ? 8 : std::max(shown.bitsPerPixel, 16);
        case PLANES:
            return 1;
        case NUMCOLORS:
            return palette ? kStaticColours : -1;
        case RASTERCAPS:
            return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT |
                   RC_STRETCHDIB | (palette ? RC_PALETTE : 0);
        case LOGPIXELSX:
            return shown.dpiX;
        case LOGPIXELSY:
            return shown.dpiY;
        case SIZEPALETTE:
            return palette ? kPaletteSize : 0;
        case NUMRESERVED:
            return palette ? kStaticColours : 0;
        case COLORRES:
            return palette ? 18 : 24;
        default:
            return 0;
    }
}

std::uint32_t Display::SystemPixel(int index) const {
    std::lock_guard guard(lock);
    return system[static_cast<std::size_t>(index) & 0xFF];
}

int Display::NearestLocked(std::uint32_t pixel) const {
    int best = 0;
    int bestDistance = ColourDistance(system[0], pixel);
    for (int i = 1; i < kPaletteSize && bestDistance != 0; ++i) {
        if (!inUse[i] || animated[i]) continue;
        const int distance = ColourDistance(system[i], pixel);
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

int Display::NearestSystemIndex(std::uint32_t pixel) const {
    std::lock_guard guard(lock);
    return NearestLocked(pixel);
}

std::uint32_t Display::NearestSystemPixel(std::uint32_t pixel) const {
    std::lock_guard guard(lock);
    return system[NearestLocked(pixel)];
}

int Display::SystemEntries(int start, int count, PALETTEENTRY* out) const {
    std::lock_guard guard(lock);
    int copied = 0;
    for (int i = start; i < kPaletteSize && copied < count; ++i)
        out[copied++] = EntryFromPixel(system[i]);
    return copied;
}

int Display::TakeFreeEntry(std::uint32_t pixel, bool animate) {
    for (int i = kLowStatic; i < kHighStatic; ++i)
        if (!inUse[i]) {
            system[i] = pixel;
            inUse[i] = true;
            animated[i] = animate;
            return i;
        }
    return -1;
}

int Display::Realize(LogicalPalette& palette, bool background) {
    std::lock_guard guard(lock);
    if (!background)
        for (int i = kLowStatic; i < kHighStatic; ++i) inUse[i] = animated[i] = false;
    int taken = 0;
    const std::vector<PALETTEENTRY>& entries = palette.Entries();
    for (int n = 0; n < palette.Size(); ++n) {
        const PALETTEENTRY& entry = entries[n];
        const std::uint32_t pixel = PixelFromEntry(entry);
        int index = -1;
        if (entry.peFlags & PC_EXPLICIT) {
            // The entry names a system palette index in its low word.
            index = (entry.peRed | (entry.peGreen << 8)) & 0xFF;
        } else {
            const bool ownEntry = entry.peFlags & (PC_NOCOLLAPSE | PC_RESERVED);
            if (!ownEntry) {
                const int nearest = NearestLocked(pixel);
                if (system[nearest] == pixel) index = nearest;
            }
            if (index < 0) {
                index = TakeFreeEntry(pixel, entry.peFlags & PC_RESERVED);
                if (index >= 0) ++taken;
            }
            if (index < 0) index = NearestLocked(pixel);
        }
        palette.SetSystemIndex(n, index, system[index]);
    }
    if (taken > 0 || !background) generation.fetch_add(1, std::memory_order_relaxed);
    return taken;
}

int Display::RealizeAndShow(LogicalPalette& palette, bool background) {
    const unsigned before = Generation();
    const int taken = Realize(palette, background);
    if (Generation() != before) ShowSystemPalette();
    return taken;
}

}  // namespace platform
