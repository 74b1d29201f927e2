// The display as GDI sees it: the capabilities every display DC reports and, on an 8-bit screen,
// the one system palette of 256 entries with the 20 static colours at its ends (10 and 10).
// Surfaces stay 32-bit; palette devices are emulated by mapping colours at the DC.
#ifndef NIMBOLUX_PLATFORM_GDI_DISPLAY_H
#define NIMBOLUX_PLATFORM_GDI_DISPLAY_H

#include "backend/Backend.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>

namespace platform {

class LogicalPalette;

class Display {
public:
    static constexpr int kPaletteSize = 256;
    static constexpr int kStaticColours = 20;

    // Built from the current backend's screen on first use, and again whenever that screen
    // changes (the headless screen reconfigured, an output added on Wayland): capabilities and
    // the system palette are then reset to their first state. Any thread may call it, while
    // another draws or the screen changes; one thread at a time follows a change.
    static Display& Get();
    // The display as last followed, without asking the backend: for the per-pixel paths, which
    // notice a reconfigured display through Generation().
    static Display& Followed();
    void Configure(const ScreenInfo& screen);

    // The screen as last followed, a copy: the screen may change while the caller uses it.
    ScreenInfo Screen() const;
    // Read on every GetDC, so without the lock.
    bool IsPaletteDevice() const { return paletteDevice.load(std::memory_order_relaxed); }
    // What GetDeviceCaps reports for a DC of this display, made as a palette device or not.
    int DeviceCaps(int index, bool paletteDevice) const;

    // System palette; meaningful on palette devices only.
    std::uint32_t SystemPixel(int index) const;
    int NearestSystemIndex(std::uint32_t pixel) const;
    std::uint32_t NearestSystemPixel(std::uint32_t pixel) const;
    int SystemEntries(int start, int count, PALETTEENTRY* out) const;
    // Maps the palette's entries into the system palette: a foreground realisation first frees
    // every non-static entry. Returns how many system entries it took.
    int Realize(LogicalPalette& palette, bool background);
    // Realize, then the system palette as it now is goes to the backend's display.
    int RealizeAndShow(LogicalPalette& palette, bool background);
    // Changes whenever the system palette does, so DCs know when a cached match is stale.
    unsigned Generation() const { return generation.load(std::memory_order_relaxed); }

    static const std::array<std::uint32_t, kStaticColours>& StaticColours();

private:
    Display();
    // Takes the backend's screen when its count of changes is not the one followed.
    void Follow(Backend& backend);
    int NearestLocked(std::uint32_t pixel) const;
    // Tells the backend what the system palette holds now, on a palette device.
    void ShowSystemPalette();
    int TakeFreeEntry(std::uint32_t pixel, bool animated);

    mutable std::mutex following;  // held while one thread follows a changed screen
    mutable std::mutex lock;       // guards the screen and the system palette
    ScreenInfo screen;
    std::atomic<bool> paletteDevice{false};  // screen.bitsPerPixel <= 8
    std::array<std::uint32_t, kPaletteSize> system{};
    std::array<bool, kPaletteSize> inUse{};
    std::array<bool, kPaletteSize> animated{};  // PC_RESERVED: never matched by other colours
    std::atomic<unsigned> generation{1};
    std::atomic<unsigned> screenChanges{0};  // the backend's count this display was built for
};

}  // namespace platform

#endif
