#include "backend/x11/X11Windows.h"

#include "backend/x11/X11Text.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace platform::x11 {

namespace {

constexpr long kEventMask = KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                            PointerMotionMask | ExposureMask | FocusChangeMask |
                            StructureNotifyMask | VisibilityChangeMask | PropertyChangeMask;

// How long a window not yet mapped waits for the window manager to say how it will frame it.
constexpr int kFrameAnswerMs = 300;

// Between tries for a refused grab: short against a grab held for a key binding's moment.
constexpr int kGrabRetryMs = 50;

unsigned Extent(int length) {
    return static_cast<unsigned>(std::max(length, 1));
}

}  // namespace

X11Windows::X11Windows(const X11Connection& connection, int grabPatienceMs)
    : connection(connection),
      display(connection.Dpy()),
      roles(connection.Dpy(), connection.ScreenNumber()),
      grabPatienceMs(grabPatienceMs) {}

X11Windows::~X11Windows() {
    if (connection.Lost()) return;
    ReleaseGrab();
    for (const TopLevel& window : windows) XDestroyWindow(display, window.id);
    XFlush(display);
}

Window X11Windows::Create(const TopLevelStyle& style) {
    XSetWindowAttributes attributes{};
    attributes.background_pixel = connection.BlackPixelValue();
    attributes.border_pixel = 0;
    attributes.colormap = connection.WindowColormap();
    attributes.override_redirect = style.popup ? True : False;
    attributes.event_mask = kEventMask;
    // A visual that is not the default one needs its own colour map and border pixel.
    const unsigned long mask =
        CWBackPixel | CWBorderPixel | CWColormap | CWOverrideRedirect | CWEventMask;
    TopLevel window;
    window.id = XCreateWindow(display, connection.Root(), style.x, style.y, Extent(style.width),
                              Extent(style.height), 0, connection.Depth(), InputOutput,
                              connection.WindowVisual(), mask, &attributes);
    window.popup = style.popup;
    window.topmost = style.topmost;
    if (window.id == None) return None;
    if (!style.popup) {
        SetManagedProperties(window, style);
        SetSizeHints(window.id, style.x, style.y, style.width, style.height);
        window.frameAsked = roles.RequestFrameExtents(window.id);
    }
    windows.push_back(window);
    XFlush(display);
    return window.id;
}

void X11Windows::Destroy(Window id) {
    auto found = std::find_if(windows.begin(), windows.end(),
                              [&](const TopLevel& window) { return window.id == id; });
    if (found == windows.end()) return;
    windows.erase(found);
    UpdateGrab();
    XDestroyWindow(display, id);
    XFlush(display);
}

void X11Windows::Show(Window id, bool visible) {
    TopLevel* window = Find(id);
    if (window == nullptr || window->mapped == visible) return;
    // A window manager asked for the frame answers before the window is shown, so that only
    // one that takes no such request frames a window the program placed unframed.
    if (visible && !window->popup && !window->frameKnown && window->frameAsked) FrameExtents(id);
    window->mapped = visible;
    window->focusWhenMapped = visible && !window->popup;
    if (visible && !window->popup && !window->frameKnown) window->shownUnframed = true;
    if (visible) {
        if (window->topmost) {
            XMapRaised(display, id);
        } else {
            XMapWindow(display, id);
        }
    } else if (window->popup) {
        XUnmapWindow(display, id);
    } else {
        XWithdrawWindow(display, id, connection.ScreenNumber());
    }
    UpdateGrab();
    XFlush(display);
}

void X11Windows::Move(Window id, int x, int y, int width, int height) {
    TopLevel* window = Find(id);
    if (window == nullptr) return;
    if (!window->popup) SetSizeHints(id, x, y, width, height);
    XMoveResizeWindow(display, id, x, y, Extent(width), Extent(height));
    XFlush(display);
}

void X11Windows::Raise(Window id, bool topmost) {
    auto found = std::find_if(windows.begin(), windows.end(),
                              [&](const TopLevel& window) { return window.id == id; });
    if (found == windows.end()) return;
    TopLevel window = *found;
    windows.erase(found);
    const bool changed = window.topmost != topmost;
    window.topmost = topmost;
    windows.push_back(window);
    if (!window.popup && changed) SetAbove(window);
    XRaiseWindow(display, id);
    UpdateGrab();
    XFlush(display);
}

bool X11Windows::HandleEvent(const XEvent& event, std::vector<InputEvent>& out) {
    if (event.type == PropertyNotify) {
        TopLevel* window = Find(event.xproperty.window);
        if (window == nullptr) return false;
        if (event.xproperty.atom == roles.FrameExtentsAtom()) {
            window->frameKnown = roles.ReadFrameExtents(window->id, window->frame);
            if (!window->frameKnown) window->frame = RECT{};
            const RECT& frame = window->frame;
            const bool framed = frame.left || frame.top || frame.right || frame.bottom;
            if (window->shownUnframed && framed) {
                window->shownUnframed = false;
                InputEvent news;
                news.kind = InputKind::Framed;
                news.window = window->id;
                news.time = GetTickCount();
                out.push_back(news);
            }
        }
        return true;
    }
    if (event.type != MapNotify && event.type != UnmapNotify && event.type != ConfigureNotify &&
        event.type != ReparentNotify && event.type != DestroyNotify && event.type != GravityNotify)
        return false;
    if (event.type == MapNotify) {
        TopLevel* window = Find(event.xmap.window);
        if (window != nullptr && window->focusWhenMapped) {
            window->focusWhenMapped = false;
            roles.TakeFocus(window->id);
            XFlush(display);
        }
    }
    return true;
}

RECT X11Windows::FrameExtents(Window id) {
    TopLevel* window = Find(id);
    if (window == nullptr || window->popup) return RECT{};
    if (window->frameKnown) return window->frame;
    window->frameKnown = roles.ReadFrameExtents(id, window->frame);
    // The answer comes as a property of the window, which a round trip per try reads.
    const DWORD start = GetTickCount();
    while (!window->frameKnown && window->frameAsked &&
           GetTickCount() - start < static_cast<DWORD>(kFrameAnswerMs)) {
        usleep(5000);
        window->frameKnown = roles.ReadFrameExtents(id, window->frame);
    }
    window->frameAsked = false;
    if (!window->frameKnown) window->frame = RECT{};
    return window->frame;
}

void X11Windows::Activate(Window id) {
    TopLevel* window = Find(id);
    if (window == nullptr || window->popup || !window->mapped || window->focusWhenMapped) return;
    roles.TakeFocus(id);
    XFlush(display);
}

std::vector<Window> X11Windows::All() const {
    std::vector<Window> ids;
    for (const TopLevel& window : windows) ids.push_back(window.id);
    return ids;
}

void X11Windows::ReleaseGrab() {
    pending = PendingGrab{};
    if (grabOwner == None) return;
    XUngrabKeyboard(display, CurrentTime);
    XUngrabPointer(display, CurrentTime);
    grabOwner = None;
    XFlush(display);
}

X11Windows::TopLevel* X11Windows::Find(Window id) {
    for (TopLevel& window : windows) {
        if (window.id == id) return &window;
    }
    return nullptr;
}

const X11Windows::TopLevel* X11Windows::Find(Window id) const {
    return const_cast<X11Windows*>(this)->Find(id);
}

void X11Windows::SetTitle(Window id, const std::string& title) {
    const TopLevel* window = Find(id);
    if (window == nullptr || window->popup) return;
    StoreTitle(id, title);
    XFlush(display);
}

// WM_NAME in Latin-1 (its encoding is Latin-1 by definition) for older window managers,
// _NET_WM_NAME in UTF-8 for the others.
void X11Windows::StoreTitle(Window id, const std::string& title) {
    XStoreName(display, id, title.c_str());
    const std::string utf8 = Utf8FromLatin1(title);
    XChangeProperty(display, id, connection.Atoms().netWmName, connection.Atoms().utf8String, 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(utf8.data()),
                    static_cast<int>(utf8.size()));
}

void X11Windows::SetManagedProperties(const TopLevel& window, const TopLevelStyle& style) {
    StoreTitle(window.id, style.title);

    Atom deleteWindow = connection.Atoms().wmDeleteWindow;
    XSetWMProtocols(display, window.id, &deleteWindow, 1);

    XWMHints hints{};
    hints.flags = InputHint | StateHint;
    hints.input = True;
    hints.initial_state = NormalState;
    XSetWMHints(display, window.id, &hints);

    char name[] = "nimbolux";
    char className[] = "Nimbolux";
    XClassHint classHint{name, className};
    XSetClassHint(display, window.id, &classHint);

    // Our colours are in the colour map of our window's own, which the window manager installs
    // when the window has the colour-map focus.
    if (connection.Indexed()) {
        Window self = window.id;
        XSetWMColormapWindows(display, window.id, &self, 1);
    }

    roles.SetDialog(window.id, style.dialog);
    if (style.owner != 0) roles.SetOwner(window.id, static_cast<Window>(style.owner));

    if (window.topmost) SetAbove(window);
}

// Our windows place themselves and their surfaces have a fixed size, so the hints ask the
// window manager to keep both.
void X11Windows::SetSizeHints(Window id, int x, int y, int width, int height) {
    XSizeHints hints{};
    // Static gravity: the position is the client area's, wherever the frame goes around it.
    hints.flags = USPosition | PPosition | PSize | PMinSize | PMaxSize | PWinGravity;
    hints.win_gravity = StaticGravity;
    hints.x = x;
    hints.y = y;
    hints.width = hints.min_width = hints.max_width = static_cast<int>(Extent(width));
    hints.height = hints.min_height = hints.max_height = static_cast<int>(Extent(height));
    XSetWMNormalHints(display, id, &hints);
}

// A managed window stays above others through the window manager's _NET_WM_STATE_ABOVE: set on
// the window before it is mapped, asked of the window manager once it is.
void X11Windows::SetAbove(const TopLevel& window) {
    const X11Atoms& atoms = connection.Atoms();
    if (!window.mapped) {
        if (window.topmost) {
            Atom above = atoms.netWmStateAbove;
            XChangeProperty(display, window.id, atoms.netWmState, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(&above), 1);
        } else {
            XDeleteProperty(display, window.id, atoms.netWmState);
        }
        return;
    }
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = window.id;
    request.xclient.message_type = atoms.netWmState;
    request.xclient.format = 32;
    request.xclient.data.l[0] = window.topmost ? 1 : 0;  // add or remove
    request.xclient.data.l[1] = static_cast<long>(atoms.netWmStateAbove);
    request.xclient.data.l[3] = 1;  // from an application
    XSendEvent(display, connection.Root(), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &request);
}

// The uppermost shown topmost popup holds the grabs; none does when there is no such window.
void X11Windows::UpdateGrab() {
    Window wanted = None;
    for (const TopLevel& window : windows) {
        if (window.popup && window.topmost && window.mapped) wanted = window.id;
    }
    if (wanted == grabOwner) return;
    if (wanted == None) {
        ReleaseGrab();
        return;
    }
    if (wanted == pending.window) return;  // RetryGrab asks again
    if (Grab(wanted)) {
        grabOwner = wanted;
        pending = PendingGrab{};
        return;
    }
    // Another client holds the keyboard: the focus meanwhile, so that keys reach the window
    // once that client lets go, and the grab again soon.
    ReleaseGrab();
    XSetInputFocus(display, wanted, RevertToParent, CurrentTime);
    const DWORD now = GetTickCount();
    pending = PendingGrab{wanted, now, now};
}

int X11Windows::RetryGrab() {
    if (pending.window == None) return -1;
    const DWORD now = GetTickCount();
    const DWORD waited = now - pending.tried;
    if (waited < static_cast<DWORD>(kGrabRetryMs)) return kGrabRetryMs - static_cast<int>(waited);
    pending.tried = now;
    if (Grab(pending.window)) {
        grabOwner = pending.window;
        pending = PendingGrab{};
        XFlush(display);
        return -1;
    }
    if (now - pending.since >= static_cast<DWORD>(grabPatienceMs)) {
        // Running without the grab beats failing: keys still reach the focused window.
        std::fprintf(stderr,
                     "nimbolux: another program holds the keyboard; going on without"
                     " a grab\n");
        pending = PendingGrab{};
        return -1;
    }
    return kGrabRetryMs;
}

bool X11Windows::Grab(Window window) {
    const int keyboard =
        XGrabKeyboard(display, window, False, GrabModeAsync, GrabModeAsync, CurrentTime);
    const int pointer = XGrabPointer(display, window, False,
                                     ButtonPressMask | ButtonReleaseMask | PointerMotionMask,
                                     GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
    if (keyboard == GrabSuccess && pointer != GrabSuccess) {
        // Keys alone are enough to end a saver; the pointer still reaches the window under it.
        return true;
    }
    if (keyboard != GrabSuccess && pointer == GrabSuccess) XUngrabPointer(display, CurrentTime);
    return keyboard == GrabSuccess;
}

}  // namespace platform::x11
