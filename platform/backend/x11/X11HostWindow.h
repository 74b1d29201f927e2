// Hack mode: the X screen-saver daemon names, in XSCREENSAVER_WINDOW, a window of its own for a
// saver to draw on (its full-screen window, or the preview of its settings program). The
// saver's full-screen popup is then made a window of ours inside that host, always of the
// host's size: no grab, no cursor of its own, no input selected (the daemon decides when the
// saver ends), and the host's changes of size arrive as Resized events. When the host is
// destroyed, ours goes with it and a Destroyed event tells USER. The process's screen is the
// host, so a window "the size of the screen" is the one that fills it.
#ifndef NIMBOLUX_PLATFORM_BACKEND_X11_X11HOSTWINDOW_H
#define NIMBOLUX_PLATFORM_BACKEND_X11_X11HOSTWINDOW_H

#include "backend/Backend.h"
#include "backend/x11/X11Connection.h"

#include <X11/Xlib.h>

#include <optional>
#include <string>
#include <vector>

namespace platform::x11 {

// The window id of XSCREENSAVER_WINDOW's text: hexadecimal after "0x" (or "0X"), else decimal,
// blanks around it allowed. Nothing when the text is not such a number or is 0.
std::optional<Window> ParseHostWindowId(const char* text);

class X11HostWindow {
public:
    // Reads XSCREENSAVER_WINDOW; when it is set but names no usable window, says so on stderr
    // once and takes no window in it (Failed()).
    explicit X11HostWindow(const X11Connection& connection);
    ~X11HostWindow();
    X11HostWindow(const X11HostWindow&) = delete;
    X11HostWindow& operator=(const X11HostWindow&) = delete;

    // XSCREENSAVER_WINDOW is set: the process runs as a hack, usable host or not.
    bool Active() const { return active; }
    bool Failed() const { return active && host == None; }
    // The host's current size, as the screen's.
    void ApplyTo(ScreenInfo& screen) const;

    // Whether a new top-level window is the one to show in the host: the first borderless popup
    // at the screen's origin (the screen-sized one, also when the host changed size between the
    // screen's size being read and the window being made).
    bool Wants(const TopLevelStyle& style) const;
    // Makes our window inside the host, of the host's size; None when that fails. A window asked
    // for at another size is owed a Resized event (TakeOwedResize).
    Window Create(const TopLevelStyle& style);
    bool Owns(Window window) const { return window != None && window == ours; }
    // The host, whose structure is watched; None when there is none (or no more).
    Window Host() const { return host; }
    // Whether the host could be seen when it was adopted (mapped, and its ancestors too).
    bool HostViewable() const { return hostViewable; }
    void Show(bool visible);
    void Destroy();

    // Takes the host's changes of size (our window follows at once, a Resized event tells USER)
    // and its end (ours has gone with it: a Destroyed event); false for every other event.
    bool HandleEvent(const XEvent& event, std::vector<InputEvent>& out);
    // Our window that went with the host, once, for the backend to forget; None if none did.
    Window TakeDestroyed();
    // The Resized event owed to a window made at another size than the host's, once.
    void TakeOwedResize(std::vector<InputEvent>& out);

private:
    bool Adopt(Window candidate);
    void AnnounceSize(std::vector<InputEvent>& out) const;

    const X11Connection& connection;
    Display* display;
    bool active = false;
    Window host = None;
    Window ours = None;
    bool used = false;  // only one window is ever shown in the host
    bool resizeOwed = false;
    bool hostViewable = true;
    Window destroyed = None;
    int width = 0;
    int height = 0;
};

}  // namespace platform::x11

#endif
