// Puts the X11 pieces together behind the backend interface: the connection, windows, cursor,
// presenter and event translation, and the wait on the connection and the wake-up.
#include "backend/x11/X11Backend.h"

#include "backend/x11/X11ActiveWindow.h"
#include "backend/x11/X11Clipboard.h"
#include "backend/x11/X11Connection.h"
#include "backend/x11/X11Cursor.h"
#include "backend/x11/X11DisplayPower.h"
#include "backend/x11/X11Events.h"
#include "backend/x11/X11HostWindow.h"
#include "backend/x11/X11Icon.h"
#include "backend/x11/X11Presenter.h"
#include "backend/x11/X11Visibility.h"
#include "backend/x11/X11Waker.h"
#include "backend/x11/X11Windows.h"
#include "kernel/Deadline.h"

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <optional>

namespace platform {

namespace {

using namespace platform::x11;

class X11Backend final : public Backend {
public:
    X11Backend(std::unique_ptr<X11Connection> opened, const X11BackendOptions& options);
    ~X11Backend() override;

    ScreenInfo Screen() override;

    NativeWindow CreateTopLevel(const TopLevelStyle& style) override;
    void DestroyTopLevel(NativeWindow window) override;
    void ShowTopLevel(NativeWindow window, bool visible) override;
    void MoveTopLevel(NativeWindow window, int x, int y, int width, int height) override;
    void RaiseTopLevel(NativeWindow window, bool topmost) override;

    void Present(NativeWindow window, const PixelView& pixels,
                 const std::vector<RECT>& areas) override;

    void SetCursorVisible(bool visible) override;
    POINT CursorPos() override;
    void WarpCursor(int x, int y) override;

    bool WaitForInput(int timeoutMs, std::vector<InputEvent>& events) override;
    void Wake() override { waker.Wake(); }

    void Beep() override;
    void SetTopLevelIcon(NativeWindow window, const std::vector<IconPicture>& pictures) override {
        if (!Lost() && windows.Contains(window)) SetWindowIcon(display, window, pictures);
    }

    void SetTopLevelTitle(NativeWindow window, const std::string& title) override {
        if (!Lost()) windows.SetTitle(window, title);
    }

    void SetSystemPalette(const std::array<std::uint32_t, 256>& colours) override;
    void ActivateTopLevel(NativeWindow window) override;
    RECT FrameExtents(NativeWindow window) override {
        return Lost() ? RECT{} : windows.FrameExtents(static_cast<Window>(window));
    }

    NativeWindow ActiveWindow() override;
    bool WindowRect(NativeWindow window, RECT& rect) override;
    bool PutClipboardText(const std::string& text) override;
    std::optional<std::string> ClipboardText(std::size_t limit) override;

    // Shows the cursor and lets go of the grabs, when the process ends without us.
    void RestoreForExit();

private:
    bool TranslatePending(std::vector<InputEvent>& events);
    bool Lost() const { return connection->Lost(); }
    bool Ours(NativeWindow window) const { return windows.Contains(window) || hosted.Owns(window); }
    // Once, the notice that the display has gone.
    bool ReportLoss(std::vector<InputEvent>& events);
    // Asks whether the monitor is on, when that is due; the milliseconds until the next time
    // (-1: never).
    int WatchPower();
    // Takes the system palette GDI last gave into our colour map.
    void ApplyPalette();
    // After the colour map changed, every window of ours is presented again, its pixels mapped
    // to the new entries.
    void ExposeAfterPaletteChange(std::vector<InputEvent>& events);
    void FollowColormapFocus(const XEvent& event);

    std::unique_ptr<X11Connection> connection;
    Display* display;
    X11Waker waker;
    X11Cursor cursor;
    X11Presenter presenter;
    X11Windows windows;
    X11EventTranslator translator;
    X11HostWindow hosted;
    X11Clipboard clipboard;
    X11Visibility visibility;
    X11PowerWatch power;
    bool lossReported = false;
    POINT lastCursor{};
    // The system palette as GDI gave it, from any thread, until the GUI thread takes it.
    std::mutex paletteLock;
    std::optional<X11PaletteMap::Colours> pendingPalette;
    bool exposeOwed = false;
    Window hostedWindow = None;
};

// The backend whose cursor and grabs the exit handler restores. Only the GUI thread sets it.
std::atomic<X11Backend*> liveBackend{nullptr};

void RestoreAtExit() {
    if (X11Backend* backend = liveBackend.load()) backend->RestoreForExit();
}

X11Backend::X11Backend(std::unique_ptr<X11Connection> opened, const X11BackendOptions& options)
    : connection(std::move(opened)),
      display(connection->Dpy()),
      cursor(display, connection->Root()),
      presenter(*connection, options.useSharedMemory),
      windows(*connection, options.grabPatienceMs),
      translator(*connection),
      hosted(*connection),
      clipboard(*connection),
      power(options.displayPower ? options.displayPower(display) : ServerDisplayPower(display)) {
    static std::once_flag registered;
    std::call_once(registered, [] { std::atexit(RestoreAtExit); });
    liveBackend.store(this);
}

X11Backend::~X11Backend() {
    X11Backend* self = this;
    liveBackend.compare_exchange_strong(self, nullptr);
    RestoreForExit();
}

void X11Backend::RestoreForExit() {
    if (Lost()) return;
    cursor.SetVisible(true, windows.All());
    windows.ReleaseGrab();
    XSync(display, False);
}

ScreenInfo X11Backend::Screen() {
    // Xlib keeps the screen's description, so this asks nothing of the server.
    ScreenInfo screen = connection->Screen();
    hosted.ApplyTo(screen);
    return screen;
}

NativeWindow X11Backend::CreateTopLevel(const TopLevelStyle& style) {
    if (Lost()) return 0;
    if (hosted.Wants(style)) {
        const Window window = hosted.Create(style);
        hostedWindow = window;
        visibility.Track(window, hosted.HostViewable(), hosted.Host());
        return window;
    }
    const Window window = windows.Create(style);
    if (window != None) cursor.ApplyTo(window);
    visibility.Track(window);
    return window;
}

void X11Backend::DestroyTopLevel(NativeWindow window) {
    if (Lost() || !Ours(window)) return;
    presenter.Forget(window);
    visibility.Forget(window);
    if (hosted.Owns(window)) return hosted.Destroy();
    windows.Destroy(window);
}

void X11Backend::ShowTopLevel(NativeWindow window, bool visible) {
    if (Lost()) return;
    // Our popups and the hack's window hold the screen with no window manager to install their
    // colours: they install them themselves.
    if (visible && (hosted.Owns(window) || windows.IsPopup(window))) {
        ApplyPalette();
        connection->InstallColormap();
    }
    if (hosted.Owns(window)) return hosted.Show(visible);
    windows.Show(window, visible);
}

void X11Backend::MoveTopLevel(NativeWindow window, int x, int y, int width, int height) {
    // The window in the daemon's always fills it.
    if (Lost() || hosted.Owns(window)) return;
    windows.Move(window, x, y, width, height);
}

void X11Backend::RaiseTopLevel(NativeWindow window, bool topmost) {
    if (Lost() || hosted.Owns(window)) return;
    windows.Raise(window, topmost);
}

void X11Backend::Present(NativeWindow window, const PixelView& pixels,
                         const std::vector<RECT>& areas) {
    if (Lost() || !Ours(window)) return;
    ApplyPalette();
    presenter.Present(window, pixels, areas);
}

void X11Backend::SetSystemPalette(const std::array<std::uint32_t, 256>& colours) {
    if (!connection->Indexed()) return;
    {
        std::lock_guard<std::mutex> hold(paletteLock);
        pendingPalette = colours;
    }
    waker.Wake();
}

void X11Backend::ApplyPalette() {
    std::optional<X11PaletteMap::Colours> colours;
    {
        std::lock_guard<std::mutex> hold(paletteLock);
        colours.swap(pendingPalette);
    }
    if (colours && connection->StoreColours(*colours)) exposeOwed = true;
}

void X11Backend::ExposeAfterPaletteChange(std::vector<InputEvent>& events) {
    ApplyPalette();
    if (!exposeOwed) return;
    exposeOwed = false;
    std::vector<Window> all = windows.All();
    if (hosted.Owns(hostedWindow)) all.push_back(hostedWindow);
    for (Window window : all) {
        InputEvent exposed;
        exposed.kind = InputKind::Exposed;
        exposed.window = window;
        exposed.time = GetTickCount();
        events.push_back(exposed);
    }
}

// With no window manager, nobody installs a managed window's colours when it takes the focus.
void X11Backend::FollowColormapFocus(const XEvent& event) {
    if (event.type != FocusIn || !windows.Contains(event.xfocus.window)) return;
    if (!windows.WindowManagerRuns()) connection->InstallColormap();
}

void X11Backend::ActivateTopLevel(NativeWindow window) {
    if (!Lost()) windows.Activate(window);
}

void X11Backend::SetCursorVisible(bool visible) {
    if (Lost()) return;
    cursor.SetVisible(visible, windows.All());
}

POINT X11Backend::CursorPos() {
    if (Lost()) return lastCursor;
    Window rootReturn = None;
    Window child = None;
    int rootX = 0;
    int rootY = 0;
    int windowX = 0;
    int windowY = 0;
    unsigned state = 0;
    XQueryPointer(display, connection->Root(), &rootReturn, &child, &rootX, &rootY, &windowX,
                  &windowY, &state);
    if (!Lost()) lastCursor = POINT{rootX, rootY};
    return lastCursor;
}

void X11Backend::WarpCursor(int x, int y) {
    // A hack leaves the pointer to the daemon and the user.
    if (Lost() || hosted.Active()) return;
    XWarpPointer(display, None, connection->Root(), 0, 0, 0, 0, x, y);
    XFlush(display);
}

bool X11Backend::WaitForInput(int timeoutMs, std::vector<InputEvent>& events) {
    const Deadline deadline = Deadline::ForPoll(timeoutMs);
    for (;;) {
        const int untilPower = WatchPower();
        if (TranslatePending(events)) return true;
        if (Lost() && ReportLoss(events)) return true;
        const int remaining = PollTimeout(deadline.LeftMs());
        // A grab another client refused is asked for again while waiting, and the monitor's
        // power state looked at.
        const int retry = Lost() ? -1 : windows.RetryGrab();
        int inner = retry;
        if (untilPower >= 0 && (inner < 0 || untilPower < inner)) inner = untilPower;
        const bool untilInner = inner >= 0 && (remaining < 0 || inner < remaining);
        // A lost connection is not polled any more (poll skips a negative descriptor).
        const int fd = Lost() ? -1 : ConnectionNumber(display);
        switch (waker.Wait(fd, untilInner ? inner : remaining)) {
            case X11Waker::Result::Woken:
                return TranslatePending(events) || (Lost() && ReportLoss(events));
            case X11Waker::Result::TimedOut:
                if (untilInner) break;
                return false;
            case X11Waker::Result::Readable:
                break;
        }
    }
}

// Translates every event Xlib has or can read without blocking; whether any input came of it.
bool X11Backend::TranslatePending(std::vector<InputEvent>& events) {
    const std::size_t before = events.size();
    hosted.TakeOwedResize(events);
    if (!Lost()) ExposeAfterPaletteChange(events);
    while (!Lost() && XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        if (Lost()) break;
        visibility.Observe(event);
        if (connection->Indexed()) FollowColormapFocus(event);
        if (presenter.HandleEvent(event) || clipboard.HandleEvent(event)) continue;
        if (hosted.HandleEvent(event, events)) {
            if (const Window gone = hosted.TakeDestroyed(); gone != None) {
                presenter.Forget(gone);
                visibility.Forget(gone);
                if (gone == hostedWindow) hostedWindow = None;
            }
            continue;
        }
        if (windows.HandleEvent(event, events)) continue;
        if (event.type != MappingNotify && !Ours(event.xany.window)) continue;
        translator.Translate(event, events, before);
    }
    if (!Lost()) visibility.Report(events);
    return events.size() > before;
}

int X11Backend::WatchPower() {
    if (Lost()) return -1;
    const DWORD now = GetTickCount();
    if (power.PollIfDue(now)) visibility.SetMonitorOn(power.MonitorOn());
    return power.UntilNextPollMs(now);
}

bool X11Backend::ReportLoss(std::vector<InputEvent>& events) {
    if (lossReported) return false;
    lossReported = true;
    InputEvent event;
    event.kind = InputKind::DisplayLost;
    event.text = "the X display \"" + connection->Name() + "\"";
    event.time = GetTickCount();
    events.push_back(std::move(event));
    return true;
}

void X11Backend::Beep() {
    if (Lost()) return;
    XBell(display, 0);
    XFlush(display);
}

NativeWindow X11Backend::ActiveWindow() {
    return Lost() ? 0 : ActiveTopLevel(*connection);
}

bool X11Backend::WindowRect(NativeWindow window, RECT& rect) {
    return !Lost() && window != 0 && ScreenRectOf(*connection, static_cast<Window>(window), rect);
}

bool X11Backend::PutClipboardText(const std::string& text) {
    return !Lost() && clipboard.Put(text);
}

std::optional<std::string> X11Backend::ClipboardText(std::size_t limit) {
    if (Lost()) return std::nullopt;
    return clipboard.Get(limit);
}

}  // namespace

std::unique_ptr<Backend> CreateX11Backend() {
    return CreateX11Backend(X11BackendOptions{});
}

std::unique_ptr<Backend> CreateX11Backend(const X11BackendOptions& options, std::string* why) {
    auto connection = X11Connection::Open();
    if (connection == nullptr) return nullptr;
    if (const std::optional<std::string>& visual = connection->UnsupportedVisual()) {
        // Drawing would go on unseen: every pixel would come out as one colour, or none.
        if (why != nullptr) {
            *why = "cannot draw on the X display \"" + connection->Name() + "\": its visual is " +
                   *visual + " (nimbolux draws on TrueColor visuals and on PseudoColor of depth 8)";
        }
        return nullptr;
    }
    return std::make_unique<X11Backend>(std::move(connection), options);
}

}  // namespace platform
