// The few primitives a display must offer; everything else (windows, messages, drawing, dialogs)
// is written once over memory surfaces. x11/, wayland/ and headless/ implement this interface,
// and NIMBOLUX_BACKEND=x11|wayland|headless chooses (by default: wayland for the saver on a
// Wayland desktop, else x11; headless only when asked for; see BackendChoice.h).
// Only the GUI thread calls a backend, except Wake(), which any thread may call.
#ifndef NIMBOLUX_PLATFORM_BACKEND_BACKEND_H
#define NIMBOLUX_PLATFORM_BACKEND_BACKEND_H

#include <windows.h>

#include "backend/IconPicture.h"
#include "backend/PixelView.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// A backend's own name for one of its top-level windows; 0 is none.
using NativeWindow = std::uintptr_t;

struct ScreenInfo {
    int width = 1024;
    int height = 768;
    int bitsPerPixel = 32;  // 8 means a palette device of 256 entries, 20 of them reserved
    int dpiX = 96;
    int dpiY = 96;
};

struct TopLevelStyle {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool popup = false;    // no frame, not managed (x11: override-redirect)
    bool topmost = false;  // above every other window
    std::string title;
    bool dialog = false;     // managed windows: a dialog box or message box, of fixed size
    NativeWindow owner = 0;  // managed windows: kept above this one (ours or another program's)
};

enum class InputKind {
    KeyDown,
    KeyUp,
    ButtonDown,
    ButtonUp,
    Motion,
    Wheel,
    CloseRequest,  // the user asked to close a managed window (its close box)
    Exposed,       // the window's contents must be presented again
    FocusIn,
    FocusOut,
    // The connection to the display is gone; the backend sends nothing more to it. Reported
    // once, with `text` naming the display.
    DisplayLost,
    // Someone else changed the window's size (x11: the daemon's window that a hack draws in);
    // `width` and `height` give the new size.
    Resized,
    // Whether anyone can see the window changed (`visible`): false while the monitor sleeps, the
    // window is unmapped or fully covered, or (wayland) the compositor sends it no frames. Sent
    // on changes only; a window starts out seen.
    Visibility,
    // The window is gone with a window of another program that held it (x11: the daemon's
    // window that a hack draws in was destroyed); the backend has forgotten it.
    Destroyed,
    // A window manager framed a shown managed window only now, with no word of it before
    // (FrameExtents answered none while the window was placed): USER moves the window so that
    // the frame's centre is where the window's was.
    Framed,
};

struct InputEvent {
    InputKind kind = InputKind::Motion;
    NativeWindow window = 0;
    int x = 0;  // pointer position relative to the window
    int y = 0;
    int screenX = 0;  // and on the screen
    int screenY = 0;
    UINT virtualKey = 0;  // keys: VK_ code
    bool repeat = false;  // keys: auto-repeat of a key already down
    std::string text;     // key down: the characters the key types (UTF-8), if any
    int button = 0;       // buttons: 1 left, 2 middle, 3 right
    int wheelDelta = 0;   // wheel: multiples of WHEEL_DELTA (120), positive away from the user
    bool wheelHorizontal = false;  // wheel: tilted sideways (WM_MOUSEHWHEEL), positive to the right
    UINT modifiers = 0;  // MK_SHIFT, MK_CONTROL, MK_LBUTTON... as in mouse messages' wParam
    bool altDown = false;
    DWORD time = 0;  // milliseconds, on the GetTickCount clock
    int width = 0;   // resized: the new size
    int height = 0;
    bool visible = true;  // visibility: whether the window can be seen now
};

class Surface;

class Backend {
public:
    virtual ~Backend() = default;

    virtual ScreenInfo Screen() = 0;
    // Counts the changes of Screen(), so that what follows the screen can tell it changed.
    // These two need no backend turn.
    virtual unsigned ScreenChanges() { return 0; }
    // The screen's pixels when the screen is memory (headless); null for a real display.
    virtual std::shared_ptr<Surface> MemoryScreen() { return nullptr; }

    virtual NativeWindow CreateTopLevel(const TopLevelStyle& style) = 0;
    virtual void DestroyTopLevel(NativeWindow window) = 0;
    virtual void ShowTopLevel(NativeWindow window, bool visible) = 0;
    virtual void MoveTopLevel(NativeWindow window, int x, int y, int width, int height) = 0;
    virtual void RaiseTopLevel(NativeWindow window, bool topmost) = 0;

    // Shows the `areas` of the window's pixels (pixel coordinates; clipped here), then sends
    // them to the display at once: one call and one flush a frame.
    virtual void Present(NativeWindow window, const PixelView& pixels,
                         const std::vector<RECT>& areas) = 0;

    // A hidden cursor is invisible over our windows.
    virtual void SetCursorVisible(bool visible) = 0;
    virtual POINT CursorPos() = 0;
    virtual void WarpCursor(int x, int y) = 0;

    // Appends pending input; waits up to timeoutMs (negative: forever) when there is none, and
    // returns early when Wake() is called. Returns whether any event was appended.
    virtual bool WaitForInput(int timeoutMs, std::vector<InputEvent>& events) = 0;
    // Thread-safe: makes a current or the next WaitForInput return at once.
    virtual void Wake() = 0;

    virtual void Beep() = 0;

    // The icon the window manager shows for the window (x11: _NET_WM_ICON), every size of it,
    // smallest first; none: the window has no icon of its own.
    virtual void SetTopLevelIcon(NativeWindow window, const std::vector<IconPicture>& pictures) {
        (void)window;
        (void)pictures;
    }

    // The title the window manager shows for a managed top-level window, in Latin-1.
    virtual void SetTopLevelTitle(NativeWindow window, const std::string& title) {
        (void)window;
        (void)title;
    }

    // A palette screen's (bitsPerPixel 8) system palette as GDI keeps it: the colours of its 256
    // entries, 0x00RRGGBB. The pixels presented are colours of it; a display that shows indices
    // (x11: a PseudoColor visual) holds these in its colour map. Any thread, at any time (GDI
    // calls it while it realises a palette); the display follows at the backend's next turn.
    virtual void SetSystemPalette(const std::array<std::uint32_t, 256>& colours) { (void)colours; }

    // The frame a window manager draws around one of our managed top-level windows: the widths
    // of its left, top, right and bottom sides, in those fields; all 0 when nothing frames it
    // (popups, no window manager). May wait briefly for the window manager to tell (x11: a
    // window not yet shown).
    virtual RECT FrameExtents(NativeWindow window) {
        (void)window;
        return RECT{};
    }

    // Makes one of our shown top-level windows the one the keyboard goes to, as activating it
    // does in USER (x11: the input focus, through the window manager when one runs).
    virtual void ActivateTopLevel(NativeWindow window) { (void)window; }

    // The display's active top-level window, ours or another program's; 0 when there is none.
    virtual NativeWindow ActiveWindow() { return 0; }
    // A top-level window's place on the screen (its client area), ours or another program's;
    // false when there is no such window.
    virtual bool WindowRect(NativeWindow window, RECT& rect) {
        (void)window;
        (void)rect;
        return false;
    }

    // The display's clipboard, text in Latin-1; `limit` bytes at most are read. Backends without
    // one keep the text here, in the process.
    virtual bool PutClipboardText(const std::string& text) {
        clipboard = text;
        return true;
    }
    virtual std::optional<std::string> ClipboardText(std::size_t limit) {
        if (!clipboard) return std::nullopt;
        return clipboard->substr(0, limit);
    }

private:
    std::optional<std::string> clipboard;
};

// The process's backend, created on first use from NIMBOLUX_BACKEND, WAYLAND_DISPLAY, DISPLAY
// and the noted command line. When the chosen display cannot be reached (unset or unreachable),
// or none of its visuals can be drawn on, the process says so on stderr and ends at once with
// kNoDisplayExitCode.
Backend& CurrentBackend();
constexpr int kNoDisplayExitCode = 1;

}  // namespace platform

#endif
