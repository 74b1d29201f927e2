#include "backend/x11/X11Connection.h"

#include "backend/x11/X11Dpi.h"

#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

#include <cmath>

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

// The default visual when it is true colour of 24 or 32 bits, else such a visual of the screen
// with a colour map of its own; failing both, the default visual (its pixels may be wrong).
void X11Connection::ChooseVisual() {
    visual = DefaultVisual(display, screen);
    depth = DefaultDepth(display, screen);
    colormap = DefaultColormap(display, screen);
    XVisualInfo info;
    const bool defaultIsTrueColour = visual->c_class == TrueColor && (depth == 24 || depth == 32);
    if (!defaultIsTrueColour && XMatchVisualInfo(display, screen, 24, TrueColor, &info)) {
        visual = info.visual;
        depth = info.depth;
        colormap = XCreateColormap(display, root, visual, AllocNone);
        ownsColormap = true;
    }

    int formats = 0;
    XPixmapFormatValues* list = XListPixmapFormats(display, &formats);
    imageBitsPerPixel = depth > 16 ? 32 : 16;
    for (int i = 0; i < formats; ++i) {
        if (list[i].depth == depth) imageBitsPerPixel = list[i].bits_per_pixel;
    }
    if (list != nullptr) XFree(list);

    format = X11PixelFormat(static_cast<std::uint32_t>(visual->red_mask),
                            static_cast<std::uint32_t>(visual->green_mask),
                            static_cast<std::uint32_t>(visual->blue_mask), imageBitsPerPixel,
                            ImageByteOrder(display) == LSBFirst);
}

int X11Connection::SharedMemoryCompletionType() const {
    return sharedMemoryEventBase + ShmCompletion;
}

ScreenInfo X11Connection::Screen() const {
    ScreenInfo info;
    info.width = DisplayWidth(display, screen);
    info.height = DisplayHeight(display, screen);
    // Our surfaces are 32-bit and presenting converts, so every display counts as true colour.
    info.bitsPerPixel = 32;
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
