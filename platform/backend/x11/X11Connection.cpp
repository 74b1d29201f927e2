#include "backend/x11/X11Connection.h"

#include "backend/x11/X11Dpi.h"
#include "backend/x11/X11VisualChoice.h"

#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

#include <cmath>
#include <vector>

namespace platform::x11 {

namespace {

// Any X error that no trap is waiting for is ignored: a request on a window that has just gone
// must not end the program. A trap counts the errors of its own requests.
int trappedErrors = 0;

int RecordError(Display*, XErrorEvent*) {
    ++trappedErrors;
    return 0;
}

// Xlib's default reaction to a broken connection prints its own message and ends the process
// from inside whatever call found it, with our locks held. Ours says nothing here: the
// connection's exit handler marks it lost and returns, and the program closes in order.
int IgnoreBrokenConnection(Display*) {
    return 0;
}

// Xlib's error handlers are process-wide; ours stay for as long as a connection is open.
int openConnections = 0;
XErrorHandler previousHandler = nullptr;
XIOErrorHandler previousIOHandler = nullptr;

}  // namespace

std::unique_ptr<X11Connection> X11Connection::Open() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return nullptr;
    return std::unique_ptr<X11Connection>(new X11Connection(display));
}

X11Connection::X11Connection(Display* display)
    : display(display),
      screen(DefaultScreen(display)),
      root(RootWindow(display, screen)),
      name(DisplayString(display)) {
    if (openConnections++ == 0) {
        previousHandler = XSetErrorHandler(RecordError);
        previousIOHandler = XSetIOErrorHandler(IgnoreBrokenConnection);
    }
    XSetIOErrorExitHandler(display, OnConnectionBroken, this);
    ChooseVisual();
    resourceDpi = DpiFromResources(display);

    char names[][24] = {"WM_PROTOCOLS",  "WM_DELETE_WINDOW",    "_NET_WM_NAME",
                        "_NET_WM_STATE", "_NET_WM_STATE_ABOVE", "UTF8_STRING"};
    char* pointers[6];
    for (int i = 0; i < 6; ++i) pointers[i] = names[i];
    Atom values[6];
    XInternAtoms(display, pointers, 6, False, values);
    atoms = {values[0], values[1], values[2], values[3], values[4], values[5]};

    if (XShmQueryExtension(display)) sharedMemoryEventBase = XShmGetEventBase(display);

    // Held keys then repeat as presses alone, without the release X would otherwise send first.
    Bool supported = False;
    XkbSetDetectableAutoRepeat(display, True, &supported);
}

X11Connection::~X11Connection() {
    if (ownsColormap && !Lost()) XFreeColormap(display, colormap);
    // On a lost connection this only frees Xlib's memory: Xlib no longer writes to the socket.
    XCloseDisplay(display);
    if (--openConnections == 0) {
        XSetErrorHandler(previousHandler);
        XSetIOErrorHandler(previousIOHandler);
    }
}

void X11Connection::OnConnectionBroken(Display*, void* self) {
    static_cast<X11Connection*>(self)->lost.store(true, std::memory_order_relaxed);
}

// The visual ChooseVisual (X11VisualChoice.h) prefers among the screen's, with a colour map of
// our own unless it is the default visual drawn in true colour. When none can be drawn on, the
// default visual stays, and UnsupportedVisual() names it for the backend to refuse the display.
void X11Connection::ChooseVisual() {
    visual = DefaultVisual(display, screen);
    depth = DefaultDepth(display, screen);
    colormap = DefaultColormap(display, screen);

    int formatCount = 0;
    XPixmapFormatValues* formats = XListPixmapFormats(display, &formatCount);
    auto bitsPerPixelOf = [&](int ofDepth) {
        for (int i = 0; i < formatCount; ++i)
            if (formats[i].depth == ofDepth) return formats[i].bits_per_pixel;
        return ofDepth > 16 ? 32 : ofDepth > 8 ? 16 : 8;
    };

    XVisualInfo wanted{};
    wanted.screen = screen;
    int count = 0;
    XVisualInfo* infos = XGetVisualInfo(display, VisualScreenMask, &wanted, &count);
    std::vector<VisualCandidate> candidates;
    std::size_t defaultIndex = 0;
    for (int i = 0; i < count; ++i) {
        const XVisualInfo& info = infos[i];
        if (info.visual == visual) defaultIndex = candidates.size();
        candidates.push_back(VisualCandidate{
            info.c_class, info.depth, bitsPerPixelOf(info.depth), info.colormap_size,
            static_cast<std::uint32_t>(info.red_mask), static_cast<std::uint32_t>(info.green_mask),
            static_cast<std::uint32_t>(info.blue_mask)});
    }
    const std::optional<VisualChoice> choice = x11::ChooseVisual(candidates, defaultIndex);
    if (!choice) {
        unsupportedVisual =
            candidates.empty() ? std::string("none") : DescribeVisual(candidates[defaultIndex]);
    } else {
        const XVisualInfo& info = infos[choice->index];
        const bool isDefault = info.visual == visual;
        visual = info.visual;
        depth = info.depth;
        if (choice->use == VisualUse::Palette) {
            // Every cell is ours to write: the system palette goes in as GDI realises it.
            colormap = XCreateColormap(display, root, visual, AllocAll);
            ownsColormap = true;
        } else if (!isDefault) {
            colormap = XCreateColormap(display, root, visual, AllocNone);
            ownsColormap = true;
        }
    }
    if (infos != nullptr) XFree(infos);

    imageBitsPerPixel = bitsPerPixelOf(depth);
    if (formats != nullptr) XFree(formats);

    if (choice && choice->use == VisualUse::Palette) {
        format = X11PixelFormat::Indexed(&paletteMap);
        StoreColours(paletteMap.Entries());
        return;
    }
    format = X11PixelFormat(static_cast<std::uint32_t>(visual->red_mask),
                            static_cast<std::uint32_t>(visual->green_mask),
                            static_cast<std::uint32_t>(visual->blue_mask), imageBitsPerPixel,
                            ImageByteOrder(display) == LSBFirst);
}

bool X11Connection::StoreColours(const X11PaletteMap::Colours& colours) {
    if (!Indexed() || Lost()) return false;
    if (colormapFilled && colours == paletteMap.Entries()) return false;
    colormapFilled = true;
    paletteMap.SetColours(colours);
    std::vector<XColor> cells(X11PaletteMap::kEntries);
    for (int i = 0; i < X11PaletteMap::kEntries; ++i) {
        const std::uint32_t rgb = paletteMap.Entries()[i];
        XColor& cell = cells[i];
        cell.pixel = static_cast<unsigned long>(i);
        // X's channels are 16 bits: 0xAB becomes 0xABAB.
        cell.red = static_cast<unsigned short>(((rgb >> 16) & 0xFF) * 0x101);
        cell.green = static_cast<unsigned short>(((rgb >> 8) & 0xFF) * 0x101);
        cell.blue = static_cast<unsigned short>((rgb & 0xFF) * 0x101);
        cell.flags = DoRed | DoGreen | DoBlue;
    }
    XStoreColors(display, colormap, cells.data(), static_cast<int>(cells.size()));
    XFlush(display);
    return true;
}

void X11Connection::InstallColormap() const {
    if (!Indexed() || Lost()) return;
    XInstallColormap(display, colormap);
    XFlush(display);
}

int X11Connection::SharedMemoryCompletionType() const {
    return sharedMemoryEventBase + ShmCompletion;
}

ScreenInfo X11Connection::Screen() const {
    ScreenInfo info;
    info.width = DisplayWidth(display, screen);
    info.height = DisplayHeight(display, screen);
    // Our surfaces are 32-bit and presenting converts, so a true-colour display of any depth is
    // one of 32 bits; on an indexed visual GDI draws with the system palette of an 8-bit one.
    info.bitsPerPixel = Indexed() ? 8 : 32;
    // The user's chosen resolution first, then the one the screen's size in millimetres gives.
    if (resourceDpi != 0) {
        info.dpiX = info.dpiY = resourceDpi;
    } else {
        info.dpiX = DotsPerInch(info.width, DisplayWidthMM(display, screen));
        info.dpiY = DotsPerInch(info.height, DisplayHeightMM(display, screen));
    }
    return info;
}

int DotsPerInch(int pixels, int millimetres) {
    constexpr int kFallback = 96;
    if (pixels <= 0 || millimetres <= 0) return kFallback;
    // dpi = pixels / (millimetres / 25.4)
    const double dpi = pixels * 25.4 / millimetres;
    if (dpi < 48 || dpi > 480) return kFallback;
    return static_cast<int>(std::lround(dpi));
}

X11ErrorTrap::X11ErrorTrap(Display* display) : display(display) {
    XSync(display, False);
    trappedErrors = 0;
}

bool X11ErrorTrap::Failed() {
    XSync(display, False);
    return trappedErrors != 0;
}

}  // namespace platform::x11
