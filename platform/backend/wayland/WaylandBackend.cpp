// Puts the Wayland pieces together behind the backend interface: the connection and its
// globals, the outputs, one surface per output for the saver's window, the seat, and the wait
// that dispatches the compositor's events, commits held-back frames and decides, from the frame
// callbacks, whether anyone can see a window.
#include "backend/wayland/WaylandBackend.h"

#include "backend/WakeChannel.h"
#include "backend/wayland/OutputLayout.h"
#include "backend/wayland/WaylandConnection.h"
#include "backend/wayland/WaylandOutputs.h"
#include "backend/wayland/WaylandSeat.h"
#include "backend/wayland/WaylandSurface.h"
#include "kernel/Deadline.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <mutex>

namespace platform {

namespace {

using namespace platform::wayland;

// The saver's kind of window: it covers every output, above everything, with the keyboard.
bool CoversOutputs(const TopLevelStyle& style) {
    return style.popup && style.topmost;
}

// Calls from the program send requests through the connection; what the compositor sends back
// becomes InputEvents in `pending`, which WaitForInput hands over. The window and output state
// belongs to the GUI thread. Screen and ScreenChanges read published copies, so other threads may
// call them.
class WaylandBackend final : public Backend {
public:
    explicit WaylandBackend(std::unique_ptr<WaylandConnection> opened);
    ~WaylandBackend() override;

    ScreenInfo Screen() override;
    unsigned ScreenChanges() override { return screenChanges.load(std::memory_order_acquire); }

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
    void Wake() override { wake.Wake(); }
    void Beep() override {}

    void SetTopLevelTitle(NativeWindow window, const std::string& title) override;
    bool WindowRect(NativeWindow window, RECT& rect) override;

private:
    struct TopLevel {
        NativeWindow id = 0;
        TopLevelStyle style;
        RECT rect{};  // on our screen
        bool shown = false;
        // Starts true, so a window that is seen from the beginning causes no Visibility event; the
        // first one tells of a loss.
        bool seen = true;  // as last reported
        // Empty while the window is hidden. An ordinary window has one surface without an output;
        // one that covers the outputs has at most one for each.
        std::vector<std::unique_ptr<WaylandSurface>> surfaces;
    };

    TopLevel* Find(NativeWindow window);
    void AddSurfaces(TopLevel& window);
    void AddOutputSurface(TopLevel& window, const WaylandOutput& output);
    void PlaceSurfaces(TopLevel& window);
    SurfacePlace PlaceOf(wl_surface* surface);
    void OutputReady(const WaylandOutput& output);
    void OutputRemoved(const WaylandOutput& output);
    void LayoutChanged();
    // The screen the outputs make now, from the GUI thread's view of them.
    ScreenInfo MeasureScreen() const;
    // Everything that follows the compositor's events: configures, closes, held-back commits,
    // whether windows are seen, key repeat. Appends what is input to `pending`.
    void Tend(DWORD now);
    DWORD UntilNextTend(DWORD now) const;
    bool TakePending(std::vector<InputEvent>& events);
    InputEvent WindowEvent(InputKind kind, NativeWindow window) const;

    std::unique_ptr<WaylandConnection> connection;
    WaylandOutputs outputs;
    std::vector<std::unique_ptr<WaylandSeat>> seats;
    std::vector<std::unique_ptr<TopLevel>> windows;
    std::vector<InputEvent> pending;
    WakeChannel wake;
    NativeWindow nextId = 1;
    bool cursorVisible = true;
    // The value of outputs.Changes() that LayoutChanged last worked from; Tend compares the two to
    // learn that the layout is stale.
    unsigned layoutSeen = 0;
    RECT screenBox{};  // the outputs' bounding box, in the compositor's space
    // What Screen() answers, and its count of changes: GDI asks for them from any thread, so
    // the GUI thread publishes them here rather than have other threads read the outputs.
    mutable std::mutex screenLock;
    ScreenInfo screen;
    std::atomic<unsigned> screenChanges{0};
    bool fallbackNoted = false;
    bool lossReported = false;
};

WaylandBackend::WaylandBackend(std::unique_ptr<WaylandConnection> opened)
    : connection(std::move(opened)) {
    // The managers go in before SetHandlers, because that call at once replays the outputs
    // announced while the connection was opening, and each replayed output lands in outputs.Add.
    outputs.SetManager(connection->OutputManager());
    outputs.SetPowerManager(connection->PowerManager());
    outputs.onReady = [this](const WaylandOutput& output) { OutputReady(output); };
    outputs.onRemoved = [this](const WaylandOutput& output) { OutputRemoved(output); };
    WaylandConnection::GlobalHandlers handlers;
    handlers.outputAdded = [this](std::uint32_t name, wl_output* output) {
        outputs.Add(name, output);
    };
    handlers.seatAdded = [this](std::uint32_t name, wl_seat* seat) {
        seats.push_back(std::make_unique<WaylandSeat>(
            name, seat, [this](wl_surface* surface) { return PlaceOf(surface); }, pending));
    };
    handlers.removed = [this](std::uint32_t name) {
        // Global names are shared by all kinds of globals, so the name is tried on the outputs
        // first and on the seats if no output had it.
        if (outputs.Remove(name)) return;
        std::erase_if(seats, [&](const auto& seat) { return seat->Name() == name; });
    };
    connection->SetHandlers(std::move(handlers));
    // The outputs' descriptions and the seat's capabilities, before anyone asks for the screen.
    connection->Roundtrip();
    // Requests made while the first round trip's events were handled are answered by the end of
    // this second one.
    connection->Roundtrip();
    // Called directly, not through Tend, so that Screen() has its answer before the constructor
    // returns.
    LayoutChanged();
    // No window exists yet, so whatever was gathered during start-up has nobody to go to.
    pending.clear();
}

WaylandBackend::~WaylandBackend() {
    // The seats' callback, PlaceOf, walks `windows`. Left to the members' own destruction,
    // `windows` would be destroyed before `seats`; cleared here, it is an empty but living list
    // while the seats go. Both need the connection, which as the first member is destroyed last.
    windows.clear();
    seats.clear();
}

ScreenInfo WaylandBackend::Screen() {
    std::lock_guard guard(screenLock);
    return screen;
}

// Reads `screenBox` and the outputs, so it belongs on the GUI thread after `screenBox` is set.
// With an empty box the width and height keep ScreenInfo's own defaults.
ScreenInfo WaylandBackend::MeasureScreen() const {
    ScreenInfo info;
    if (screenBox.right > screenBox.left && screenBox.bottom > screenBox.top) {
        info.width = screenBox.right - screenBox.left;
        info.height = screenBox.bottom - screenBox.top;
    }
    info.bitsPerPixel = 32;
    const std::vector<const WaylandOutput*> ready = outputs.Ready();
    if (!ready.empty() && ready.front()->millimetresWide > 0) {
        // dpi = pixels / (millimetres / 25.4), believed only within reason.
        const RECT logical = ready.front()->Logical();
        // The first ready output speaks for the whole screen and for both axes. At 1920 logical
        // pixels over 508 mm this gives 1920 * 25.4 / 508 = 96. A claimed width of 16 mm would
        // give 3048, which the range below rejects, leaving the defaults.
        const double dpi = (logical.right - logical.left) * 25.4 / ready.front()->millimetresWide;
        if (dpi >= 48 && dpi <= 480) info.dpiX = info.dpiY = static_cast<int>(std::lround(dpi));
    }
    return info;
}

WaylandBackend::TopLevel* WaylandBackend::Find(NativeWindow window) {
    for (auto& top : windows)
        if (top->id == window) return top.get();
    return nullptr;
}

NativeWindow WaylandBackend::CreateTopLevel(const TopLevelStyle& style) {
    // Ids count up from 1, so 0 can stand for no window.
    if (connection->Lost()) return 0;
    auto top = std::make_unique<TopLevel>();
    top->id = nextId++;
    top->style = style;
    // A width or height of zero or less becomes one pixel, so the rectangle is never empty.
    // Nothing is sent to the compositor here: surfaces come with ShowTopLevel.
    top->rect = RECT{style.x, style.y, style.x + std::max(style.width, 1),
                     style.y + std::max(style.height, 1)};
    windows.push_back(std::move(top));
    return windows.back()->id;
}

void WaylandBackend::DestroyTopLevel(NativeWindow window) {
    // The seats are told while the window and its surfaces still exist; after the erase its id
    // finds nothing.
    for (auto& seat : seats) seat->Forget(window);
    std::erase_if(windows, [&](const auto& top) { return top->id == window; });
    connection->Flush();
}

void WaylandBackend::ShowTopLevel(NativeWindow window, bool visible) {
    TopLevel* top = Find(window);
    // Showing a shown window must stop here: AddSurfaces appends without looking for an ordinary
    // window, which would then get a second toplevel.
    if (top == nullptr || top->shown == visible || connection->Lost()) return;
    top->shown = visible;
    if (visible) {
        AddSurfaces(*top);
    } else {
        for (auto& seat : seats) seat->Forget(window);
        top->surfaces.clear();
        top->seen = true;
    }
    connection->Flush();
}

// A popup made topmost becomes the saver's kind of window, on every output, and back: its
// surfaces start again in their new roles.
void WaylandBackend::RaiseTopLevel(NativeWindow window, bool topmost) {
    TopLevel* top = Find(window);
    if (top == nullptr || top->style.topmost == topmost) return;
    // The role is compared before and after the change. A popup going from not topmost to topmost
    // turns false into true and is rebuilt; a window that is no popup gives false both times and
    // keeps its surface. A hidden window just records the flag, and ShowTopLevel picks the role
    // later.
    const bool covered = CoversOutputs(top->style);
    top->style.topmost = topmost;
    if (!top->shown || covered == CoversOutputs(top->style)) return;
    for (auto& seat : seats) seat->Forget(window);
    top->surfaces.clear();
    AddSurfaces(*top);
    // New surfaces do not know yet which part of the window they show, so placing follows adding.
    PlaceSurfaces(*top);
    connection->Flush();
}

// The caller clears the old surfaces first where the role or size changed. A covering window with
// no output ready gets no surface here; LayoutChanged adds them once outputs are there.
void WaylandBackend::AddSurfaces(TopLevel& window) {
    if (!CoversOutputs(window.style)) {
        window.surfaces.push_back(std::make_unique<WaylandSurface>(
            *connection, WaylandSurface::Role::Toplevel, nullptr,
            SIZE{window.rect.right - window.rect.left, window.rect.bottom - window.rect.top},
            window.style.title));
        return;
    }
    for (const WaylandOutput* output : outputs.Ready()) AddOutputSurface(window, *output);
}

void WaylandBackend::AddOutputSurface(TopLevel& window, const WaylandOutput& output) {
    // Makes the call harmless for an output that already has its surface, so LayoutChanged can
    // simply offer all ready outputs each time.
    for (const auto& surface : window.surfaces)
        if (surface->Output() == output.output) return;
    const bool layered = connection->LayerShell() != nullptr;
    // The notice is printed once for the backend's life, not once per output or window.
    if (!layered && !fallbackNoted) {
        fallbackNoted = true;
        std::fprintf(stderr,
                     "nimbolux: the Wayland compositor has no layer shell; the saver shows as "
                     "full-screen windows, and other windows may receive keys\n");
    }
    // The surface takes the output's logical size, the same units as the window's rectangle and
    // the screen.
    const RECT logical = output.Logical();
    window.surfaces.push_back(std::make_unique<WaylandSurface>(
        *connection, layered ? WaylandSurface::Role::Layer : WaylandSurface::Role::Fullscreen,
        output.output, SIZE{logical.right - logical.left, logical.bottom - logical.top},
        window.style.title));
}

// Where each surface of the window reads the window's pixels.
void WaylandBackend::PlaceSurfaces(TopLevel& window) {
    // Needed after a change to the window's rectangle, to `screenBox`, to the list of surfaces or
    // to a surface's size, since the part is computed from all four.
    for (auto& surface : window.surfaces) {
        const WaylandOutput* output = surface->Output() ? outputs.Find(surface->Output()) : nullptr;
        // An ordinary toplevel has no output: it shows the window from its top-left pixel,
        // wherever the window's rectangle says it is.
        if (output == nullptr) {
            surface->SetPart(OutputPart{POINT{0, 0}, surface->Size()});
            continue;
        }
        const RECT logical = output->Logical();
        // With outputs at logical x -1920 and 0, the box starts at -1920, so they lie at 0 and
        // 1920 on our screen. For a window at 0 the second one's offset is then 1920.
        const RECT onScreen{logical.left - screenBox.left, logical.top - screenBox.top,
                            logical.right - screenBox.left, logical.bottom - screenBox.top};
        surface->SetPart(PartFor(window.rect, onScreen, surface->Size()));
    }
}

// Lets a seat turn surface coordinates into window and screen ones. The last point is the
// surface's corner on our screen: for a window at x 100 and an offset of 1820 it is 1920. A
// surface that belongs to no window gives an empty place.
SurfacePlace WaylandBackend::PlaceOf(wl_surface* wanted) {
    for (auto& top : windows)
        for (auto& surface : top->surfaces)
            if (surface->Surface() == wanted) {
                const POINT offset = surface->Part().offset;
                return SurfacePlace{top->id, offset,
                                    POINT{top->rect.left + offset.x, top->rect.top + offset.y}};
            }
    return SurfacePlace{};
}

void WaylandBackend::OutputReady(const WaylandOutput&) {
    // Handled in Tend, once the layout has settled: an output's first description comes in
    // several events.
}

void WaylandBackend::OutputRemoved(const WaylandOutput& output) {
    // The surfaces on it go before the output itself.
    for (auto& top : windows)
        std::erase_if(top->surfaces,
                      [&](const auto& surface) { return surface->Output() == output.output; });
}

// The outputs changed: the screen is their new bounding box; a saver window that covered the
// old screen is told its new size, and every output gets its surface.
void WaylandBackend::LayoutChanged() {
    // The count is noted before the work, so that Tend does not run this again for the same
    // change.
    layoutSeen = outputs.Changes();
    std::vector<RECT> logical;
    for (const WaylandOutput* output : outputs.Ready()) logical.push_back(output->Logical());
    const RECT box = BoundingBox(logical);
    const bool sizeChanged = box.right - box.left != screenBox.right - screenBox.left ||
                             box.bottom - box.top != screenBox.bottom - screenBox.top;
    // Taken before `screenBox` is overwritten, as the test for windows that covered the old screen
    // needs it.
    const RECT oldScreen{0, 0, screenBox.right - screenBox.left, screenBox.bottom - screenBox.top};
    const bool moved = box.left != screenBox.left || box.top != screenBox.top;
    // MeasureScreen and PlaceSurfaces both read `screenBox`, so it is replaced before either runs.
    screenBox = box;
    {
        std::lock_guard guard(screenLock);
        screen = MeasureScreen();
    }
    // After the screen, so that whoever sees the new count reads the new screen.
    if (moved || sizeChanged) screenChanges.fetch_add(1, std::memory_order_release);
    for (auto& top : windows) {
        if (!CoversOutputs(top->style)) continue;
        const bool coveredScreen =
            top->rect.left == oldScreen.left && top->rect.top == oldScreen.top &&
            top->rect.right == oldScreen.right && top->rect.bottom == oldScreen.bottom;
        // A window the program had placed otherwise keeps its rectangle. If one of two 1920 wide
        // outputs side by side goes, a window of 0 to 3840 becomes 0 to 1920 and is told so.
        // Without any output the box is empty, and the window is not shrunk to nothing.
        if (sizeChanged && coveredScreen && box.right > box.left) {
            top->rect = RECT{0, 0, box.right - box.left, box.bottom - box.top};
            InputEvent resized = WindowEvent(InputKind::Resized, top->id);
            resized.width = top->rect.right;
            resized.height = top->rect.bottom;
            pending.push_back(resized);
        }
        if (top->shown)
            for (const WaylandOutput* output : outputs.Ready()) AddOutputSurface(*top, *output);
        PlaceSurfaces(*top);
        // Surfaces may be new or show another part now, so the program is asked to draw again.
        // This comes after Resized in the queue, so it draws at the new size.
        if (top->shown) pending.push_back(WindowEvent(InputKind::Exposed, top->id));
    }
}

InputEvent WaylandBackend::WindowEvent(InputKind kind, NativeWindow window) const {
    InputEvent event;
    event.kind = kind;
    event.window = window;
    event.time = GetTickCount();
    return event;
}

void WaylandBackend::MoveTopLevel(NativeWindow window, int x, int y, int width, int height) {
    TopLevel* top = Find(window);
    if (top == nullptr) return;
    // Sizes are clamped before they are compared: going from width 0 to width 1 is no resize,
    // since both make a rectangle one pixel wide.
    const RECT rect{x, y, x + std::max(width, 1), y + std::max(height, 1)};
    const bool resized = rect.right - rect.left != top->rect.right - top->rect.left ||
                         rect.bottom - rect.top != top->rect.bottom - top->rect.top;
    top->rect = rect;
    top->style.x = x;
    top->style.y = y;
    top->style.width = width;
    top->style.height = height;
    // A covering window keeps its surfaces through a resize, as they are sized by their outputs;
    // PlaceSurfaces below just changes which part each one shows.
    if (resized && top->shown && !CoversOutputs(top->style)) {
        // A toplevel's size is its buffer's: it starts again at the new one.
        top->surfaces.clear();
        AddSurfaces(*top);
    }
    PlaceSurfaces(*top);
    connection->Flush();
}

void WaylandBackend::Present(NativeWindow window, const PixelView& pixels,
                             const std::vector<RECT>& areas) {
    TopLevel* top = Find(window);
    if (top == nullptr || connection->Lost()) return;
    // One clock reading serves all surfaces of the window. Each gets the full pixels and areas and
    // takes its own part; a frame that one holds back is committed later from Tend.
    const DWORD now = GetTickCount();
    for (auto& surface : top->surfaces) surface->Present(pixels, areas, now);
    connection->Flush();
}

void WaylandBackend::SetCursorVisible(bool visible) {
    // Remembered because Tend applies it to the seats again after a surface is resized.
    cursorVisible = visible;
    for (auto& seat : seats) seat->SetCursorHidden(!visible);
    connection->Flush();
}

POINT WaylandBackend::CursorPos() {
    return seats.empty() ? POINT{} : seats.front()->CursorPos();
}

void WaylandBackend::WarpCursor(int x, int y) {
    // Wayland lets no client move the pointer; the position we answer with moves, so that a
    // program that warps and reads back sees its own warp.
    for (auto& seat : seats) seat->SetCursorPos(POINT{x, y});
}

void WaylandBackend::SetTopLevelTitle(NativeWindow window, const std::string& title) {
    if (TopLevel* top = Find(window)) top->style.title = title;
}

bool WaylandBackend::WindowRect(NativeWindow window, RECT& rect) {
    TopLevel* top = Find(window);
    if (top == nullptr) return false;
    rect = top->rect;
    return true;
}

// Runs on both sides of the wait in WaitForInput. The layout comes first, so that the later steps
// see the present outputs and surfaces, and the power sample comes before the visibility check
// that reads `poweredOff`.
void WaylandBackend::Tend(DWORD now) {
    if (outputs.Changes() != layoutSeen) LayoutChanged();
    outputs.SamplePower(now);
    for (auto& top : windows) {
        bool exposed = false;
        // Surfaces that have closed go before the loops below touch them.
        std::erase_if(top->surfaces, [](const auto& surface) { return surface->Closed(); });
        for (auto& surface : top->surfaces) {
            // The flag is gathered over all surfaces, so a window with several resized ones gets a
            // single Exposed event.
            if (surface->TakeResized()) exposed = true;
            if (surface->TakeCloseRequest())
                pending.push_back(WindowEvent(InputKind::CloseRequest, top->id));
            surface->CommitIfDue(now);
        }
        if (exposed) {
            // A surface's part includes its size, so after a resize the old part no longer fits.
            PlaceSurfaces(*top);
            for (auto& seat : seats) seat->SetCursorHidden(!cursorVisible);
            pending.push_back(WindowEvent(InputKind::Exposed, top->id));
        }
        // Seen while any of its surfaces gets frames (or waits for none) on an output that is on.
        std::vector<SurfaceSight> sights;
        for (const auto& surface : top->surfaces) {
            const WaylandOutput* output =
                surface->Output() ? outputs.Find(surface->Output()) : nullptr;
            sights.push_back(SurfaceSight{surface->Clock().Unseen(now),
                                          output != nullptr && output->poweredOff});
        }
        const bool seen = AnyoneLooking(sights);
        // Only a change is reported: a window that stays unseen through many rounds gives one
        // event, and another when it is seen again.
        if (seen != top->seen) {
            top->seen = seen;
            InputEvent event = WindowEvent(InputKind::Visibility, top->id);
            event.visible = seen;
            pending.push_back(event);
        }
    }
    for (auto& seat : seats) seat->Repeat(now);
    // The steps above may have queued requests; they must leave before the thread goes to sleep.
    connection->Flush();
}

// The soonest time at which Tend has something to do without an event arriving. With a key repeat
// due in 30 ms and a surface counting as unseen in 200 ms, the answer is at most 30. INFINITE is
// the largest DWORD, so it gives way to any real limit.
DWORD WaylandBackend::UntilNextTend(DWORD now) const {
    DWORD until = INFINITE;
    for (const auto& seat : seats) until = std::min(until, seat->UntilRepeat(now));
    // Without a power manager there is nothing to sample, and an idle backend need not wake up for
    // it.
    if (connection->PowerManager() != nullptr)
        until = std::min(until, WaylandOutputs::kPowerSampleMs);
    for (const auto& top : windows)
        for (const auto& surface : top->surfaces)
            until = std::min(until, surface->Clock().UntilUnseen(now));
    return until;
}

bool WaylandBackend::TakePending(std::vector<InputEvent>& events) {
    // The loss is reported once, with window 0, and behind the events already queued, so input
    // that came before it is still delivered first.
    if (connection->Lost() && !lossReported) {
        lossReported = true;
        InputEvent lost = WindowEvent(InputKind::DisplayLost, 0);
        lost.text = "the Wayland display \"" + connection->Name() + "\"";
        pending.push_back(lost);
    }
    if (pending.empty()) return false;
    // Appends to what the caller already has in `events`; with nothing pending it is left
    // untouched.
    events.insert(events.end(), std::make_move_iterator(pending.begin()),
                  std::make_move_iterator(pending.end()));
    pending.clear();
    return true;
}

bool WaylandBackend::WaitForInput(int timeoutMs, std::vector<InputEvent>& events) {
    const Deadline deadline = Deadline::ForPoll(timeoutMs);
    for (;;) {
        connection->DispatchPending();
        // Events may already be queued from an earlier read or call, so they are handled and
        // handed over before any sleeping.
        Tend(GetTickCount());
        if (TakePending(events)) return true;
        // Reached once the loss has been reported. There is nothing left to wait for but a wake,
        // so the call sleeps out its time; returning at once would make the caller's loop spin.
        if (connection->Lost()) {
            wake.Wait(PollTimeout(deadline.LeftMs()));
            return false;
        }
        int wait = PollTimeout(deadline.LeftMs());
        const DWORD tend = UntilNextTend(GetTickCount());
        // A negative wait has no end, so any timer shortens it. With 1000 ms asked for and Tend
        // due in 40, the wait is 40; if that brings no event, the loop goes round with about 960
        // left.
        if (tend != INFINITE && (wait < 0 || static_cast<DWORD>(wait) > tend))
            wait = static_cast<int>(tend);
        const bool woken = connection->Wait(wait, wake);
        Tend(GetTickCount());
        // Checked before the wake, so events that arrived together with it are not held until the
        // next call.
        if (TakePending(events)) return true;
        if (woken || deadline.LeftMs() == 0) return false;
    }
}

}  // namespace

std::unique_ptr<Backend> CreateWaylandBackend(std::string& reason) {
    auto connection = WaylandConnection::Open(reason);
    if (connection == nullptr) return nullptr;
    // The constructor's round trips block until the compositor has answered. If the connection
    // breaks there, a backend is still returned, and its first WaitForInput reports the loss.
    return std::make_unique<WaylandBackend>(std::move(connection));
}

}  // namespace platform
