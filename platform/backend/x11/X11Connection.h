// The connection to the X display: the screen, the visual our windows use and its pixel format,
// the atoms we speak, whether MIT-SHM works, and an error trap. Used only from the GUI thread.
#ifndef NIMBOLUX_PLATFORM_BACKEND_X11_X11CONNECTION_H
#define NIMBOLUX_PLATFORM_BACKEND_X11_X11CONNECTION_H

#include "backend/Backend.h"
#include "backend/x11/X11PaletteMap.h"
#include "backend/x11/X11PixelFormat.h"

#include <X11/Xlib.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>

namespace platform::x11 {

struct X11Atoms {
    Atom wmProtocols = None;
    Atom wmDeleteWindow = None;
    Atom netWmName = None;
    Atom netWmState = None;
    Atom netWmStateAbove = None;
    Atom utf8String = None;
};

class X11Connection {
public:
    // Null when the display cannot be opened.
    static std::unique_ptr<X11Connection> Open();
    ~X11Connection();
    X11Connection(const X11Connection&) = delete;
    X11Connection& operator=(const X11Connection&) = delete;

    Display* Dpy() const { return display; }
    int ScreenNumber() const { return screen; }
    Window Root() const { return root; }
    Visual* WindowVisual() const { return visual; }
    int Depth() const { return depth; }
    Colormap WindowColormap() const { return colormap; }
    // Black in our windows' colour map: BlackPixel names it only in the default one.
    unsigned long BlackPixelValue() const { return format.Convert(0); }
    const X11PixelFormat& Format() const { return format; }
    // Our windows' visual is 8-bit PseudoColor: they show GDI's system palette, which lives in
    // our colour map (StoreColours), and their pixels are its indices.
    bool Indexed() const { return format.IsIndexed(); }
    const X11PaletteMap& Palette() const { return paletteMap; }
    // Makes the colour map hold `colours`; whether any entry changed. Indexed visuals only.
    bool StoreColours(const X11PaletteMap::Colours& colours);
    // Puts our colour map in the hardware's, as a client may while it holds the screen (a
    // popup with the grabs, a hack) or when no window manager does it for it.
    void InstallColormap() const;
    // No visual of the screen can be drawn on: the default one's name ("StaticGray of depth 8").
    const std::optional<std::string>& UnsupportedVisual() const { return unsupportedVisual; }
    int ImageBitsPerPixel() const { return imageBitsPerPixel; }
    const X11Atoms& Atoms() const { return atoms; }
    // MIT-SHM is there; whether it works for us (same host) shows at the first attach.
    bool HasSharedMemory() const { return sharedMemoryEventBase >= 0; }
    int SharedMemoryCompletionType() const;

    ScreenInfo Screen() const;

    // The connection broke (the server went away or dropped us). Xlib then answers every call
    // at once without talking to the server; we make no more calls than the one under way.
    bool Lost() const { return lost.load(std::memory_order_relaxed); }
    // The display's name, as DISPLAY gave it.
    const std::string& Name() const { return name; }

private:
    explicit X11Connection(Display* display);
    void ChooseVisual();
    static void OnConnectionBroken(Display* display, void* self);

    Display* display;
    int screen;
    Window root;
    Visual* visual = nullptr;
    int depth = 24;
    Colormap colormap = None;
    bool ownsColormap = false;
    bool colormapFilled = false;
    X11PixelFormat format;
    X11PaletteMap paletteMap;
    std::optional<std::string> unsupportedVisual;
    int imageBitsPerPixel = 32;
    X11Atoms atoms;
    int sharedMemoryEventBase = -1;
    int resourceDpi = 0;  // Xft.dpi, read once: 0 when not set
    std::atomic<bool> lost{false};
    std::string name;
};

// Catches X errors of the requests made while it lives, instead of letting Xlib end the process.
class X11ErrorTrap {
public:
    explicit X11ErrorTrap(Display* display);
    X11ErrorTrap(const X11ErrorTrap&) = delete;
    X11ErrorTrap& operator=(const X11ErrorTrap&) = delete;

    // Waits for the server to process the requests so far; whether any of them failed.
    bool Failed();

private:
    Display* display;
};

// Dots per inch from a length in pixels and millimetres; 96 when the size is not believable.
int DotsPerInch(int pixels, int millimetres);

}  // namespace platform::x11

#endif
