#include "backend/headless/HeadlessBackend.h"

#include "backend/headless/ScreenSetting.h"
#include "pixels/Surface.h"

#include <algorithm>
#include <utility>

namespace platform {
namespace {

RECT Intersection(const RECT& a, const RECT& b) {
    return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}

bool IsEmpty(const RECT& rect) {
    return rect.left >= rect.right || rect.top >= rect.bottom;
}

}  // namespace

HeadlessBackend::HeadlessBackend(const ScreenInfo& screenInfo)
    : info(screenInfo), screen(std::make_shared<Surface>(screenInfo.width, screenInfo.height)) {
    cursor = POINT{info.width / 2, info.height / 2};
}

std::unique_ptr<Backend> CreateHeadlessBackend() {
    return std::make_unique<HeadlessBackend>(ScreenFromEnvironment());
}

ScreenInfo HeadlessBackend::Screen() {
    Lock guard(lock);
    return info;
}

unsigned HeadlessBackend::ScreenChanges() {
    return screenChanges.load(std::memory_order_acquire);
}

std::shared_ptr<Surface> HeadlessBackend::MemoryScreen() {
    Lock guard(lock);
    return screen;
}

void HeadlessBackend::Reconfigure(const ScreenInfo& screenInfo) {
    auto fresh = std::make_shared<Surface>(screenInfo.width, screenInfo.height);
    Lock guard(lock);
    info = screenInfo;
    screen = std::move(fresh);
    screenChanges.fetch_add(1, std::memory_order_release);
    cursor =
        POINT{std::min<LONG>(cursor.x, info.width - 1), std::min<LONG>(cursor.y, info.height - 1)};
}

HeadlessWindow* HeadlessBackend::Find(NativeWindow window) {
    return const_cast<HeadlessWindow*>(std::as_const(*this).Find(window));
}

const HeadlessWindow* HeadlessBackend::Find(NativeWindow window) const {
    auto found = std::find_if(stack.begin(), stack.end(),
                              [window](const HeadlessWindow& w) { return w.id == window; });
    return found == stack.end() ? nullptr : &*found;
}

NativeWindow HeadlessBackend::WindowAt(int x, int y) const {
    for (auto w = stack.rbegin(); w != stack.rend(); ++w)
        if (w->visible && x >= w->rect.left && x < w->rect.right && y >= w->rect.top &&
            y < w->rect.bottom)
            return w->id;
    return 0;
}

// Puts the window on top of its band: topmost windows stay above all others.
void HeadlessBackend::Restack(NativeWindow window, bool topmost) {
    HeadlessWindow* found = Find(window);
    if (!found) return;
    HeadlessWindow moved = std::move(*found);
    stack.erase(stack.begin() + (found - stack.data()));
    moved.topmost = topmost;
    auto place = topmost ? stack.end()
                         : std::find_if(stack.begin(), stack.end(),
                                        [](const HeadlessWindow& w) { return w.topmost; });
    stack.insert(place, std::move(moved));
}

void HeadlessBackend::Post(InputEvent event) {
    pending.push_back(std::move(event));
    wakeChannel.Wake();
}

// The window's whole content must be drawn again.
void HeadlessBackend::Expose(NativeWindow window) {
    InputEvent event;
    event.kind = InputKind::Exposed;
    event.window = window;
    Post(std::move(event));
}

// Every visible window but `except` that `area` touches has lost what covered it.
void HeadlessBackend::ExposeUnder(const RECT& area, NativeWindow except) {
    for (const HeadlessWindow& w : stack)
        if (w.visible && w.id != except && !IsEmpty(Intersection(w.rect, area))) Expose(w.id);
}

void HeadlessBackend::MoveFocusTo(NativeWindow window) {
    if (window == focus) return;
    auto tell = [this](InputKind kind, NativeWindow to) {
        InputEvent event;
        event.kind = kind;
        event.window = to;
        Post(std::move(event));
    };
    if (focus) tell(InputKind::FocusOut, focus);
    focus = window;
    if (focus) tell(InputKind::FocusIn, focus);
}

// Where the focus goes when its window leaves the screen: the top visible window, if any.
void HeadlessBackend::FocusTopVisible() {
    auto top = std::find_if(stack.rbegin(), stack.rend(),
                            [](const HeadlessWindow& w) { return w.visible; });
    MoveFocusTo(top == stack.rend() ? 0 : top->id);
}

void HeadlessBackend::FocusAfterLoss() {
    if (windowManager.present) {
        FocusTopVisible();
    } else {
        MoveFocusTo(0);
    }
}

RECT HeadlessBackend::FrameExtents(NativeWindow window) {
    Lock guard(lock);
    const HeadlessWindow* found = Find(window);
    if (!found || found->popup || found->foreign || !windowManager.present) return RECT{};
    if (windowManager.framesLate && !found->framed) return RECT{};
    return windowManager.frame;
}

void HeadlessBackend::ActivateTopLevel(NativeWindow window) {
    Lock guard(lock);
    const HeadlessWindow* found = Find(window);
    if (found && found->visible && !found->popup && !found->foreign) MoveFocusTo(window);
}

void HeadlessBackend::SetSystemPalette(const std::array<std::uint32_t, 256>& colours) {
    Lock guard(lock);
    systemPalette = colours;
}

std::array<std::uint32_t, 256> HeadlessBackend::SystemPalette() {
    Lock guard(lock);
    return systemPalette;
}

void HeadlessBackend::SetWindowManager(const HeadlessWindowManager& manager) {
    Lock guard(lock);
    windowManager = manager;
}

NativeWindow HeadlessBackend::CreateTopLevel(const TopLevelStyle& style) {
    Lock guard(lock);
    HeadlessWindow window;
    window.id = nextId++;
    window.rect = RECT{style.x, style.y, style.x + std::max(style.width, 1),
                       style.y + std::max(style.height, 1)};
    window.popup = style.popup;
    window.title = style.title;
    window.dialog = style.dialog;
    window.owner = style.owner;
    stack.push_back(window);
    Restack(window.id, style.topmost);
    return window.id;
}

NativeWindow HeadlessBackend::OpenForeignWindow(const RECT& rect) {
    Lock guard(lock);
    HeadlessWindow window;
    window.id = nextId++;
    window.rect = rect;
    window.visible = true;
    window.foreign = true;
    stack.push_back(window);
    Restack(window.id, false);
    MoveFocusTo(window.id);
    return window.id;
}

NativeWindow HeadlessBackend::ActiveWindow() {
    Lock guard(lock);
    return focus;
}

bool HeadlessBackend::WindowRect(NativeWindow window, RECT& rect) {
    Lock guard(lock);
    const HeadlessWindow* found = Find(window);
    if (!found) return false;
    rect = found->rect;
    return true;
}

void HeadlessBackend::DestroyTopLevel(NativeWindow window) {
    Lock guard(lock);
    HeadlessWindow* found = Find(window);
    if (!found) return;
    const RECT area = found->rect;
    const bool wasVisible = found->visible;
    stack.erase(stack.begin() + (found - stack.data()));
    if (grab == window) grab = 0;
    if (focus == window) {
        focus = 0;  // gone: no focus-out for it
        FocusAfterLoss();
    }
    if (wasVisible) ExposeUnder(area, 0);
}

void HeadlessBackend::ShowTopLevel(NativeWindow window, bool visible) {
    Lock guard(lock);
    HeadlessWindow* found = Find(window);
    if (!found || found->visible == visible) return;
    found->visible = visible;
    const RECT area = found->rect;
    if (visible) {
        if (windowManager.present && windowManager.framesLate && !found->popup && !found->framed) {
            found->framed = true;
            InputEvent framed;
            framed.kind = InputKind::Framed;
            framed.window = window;
            Post(std::move(framed));
        }
        Restack(window, found->topmost);
        Expose(window);
        MoveFocusTo(window);
        return;
    }
    if (grab == window) grab = 0;
    ExposeUnder(area, window);
    if (focus == window) FocusAfterLoss();
}

void HeadlessBackend::MoveTopLevel(NativeWindow window, int x, int y, int width, int height) {
    Lock guard(lock);
    HeadlessWindow* found = Find(window);
    if (!found) return;
    const RECT old = found->rect;
    found->rect = RECT{x, y, x + std::max(width, 1), y + std::max(height, 1)};
    if (!found->visible) return;
    ExposeUnder(old, window);
    Expose(window);
}

void HeadlessBackend::RaiseTopLevel(NativeWindow window, bool topmost) {
    Lock guard(lock);
    HeadlessWindow* found = Find(window);
    if (!found) return;
    Restack(window, topmost);
    if (Find(window)->visible) Expose(window);
}

void HeadlessBackend::Present(NativeWindow window, const PixelView& pixels,
                              const std::vector<RECT>& areas) {
    Lock guard(lock);
    const HeadlessWindow* found = Find(window);
    if (!found || !found->visible) return;
    for (const RECT& area : areas)
        PresentArea(*found, static_cast<std::size_t>(found - stack.data()), pixels, area);
}

void HeadlessBackend::PresentArea(const HeadlessWindow& window, std::size_t index,
                                  const PixelView& pixels, const RECT& area) {
    const RECT& place = window.rect;
    // The area on the screen: inside the surface, the window and the screen.
    RECT target{area.left + place.left, area.top + place.top, area.right + place.left,
                area.bottom + place.top};
    target = Intersection(target, place);
    target = Intersection(
        target, RECT{place.left, place.top, place.left + pixels.width, place.top + pixels.height});
    target = Intersection(target, RECT{0, 0, screen->Width(), screen->Height()});
    if (IsEmpty(target)) return;
    std::vector<RECT> above;
    for (auto w = stack.begin() + static_cast<std::ptrdiff_t>(index) + 1; w != stack.end(); ++w)
        if (w->visible && !IsEmpty(Intersection(w->rect, target))) above.push_back(w->rect);
    for (LONG y = target.top; y < target.bottom; ++y) {
        for (LONG x = target.left; x < target.right;) {
            // Skip what a window above covers; copy up to the next such window.
            LONG end = target.right;
            bool covered = false;
            for (const RECT& r : above) {
                if (y < r.top || y >= r.bottom || r.right <= x) continue;
                if (r.left <= x) {
                    covered = true;
                    x = std::max(x, std::min(r.right, target.right));
                    break;
                }
                end = std::min(end, r.left);
            }
            if (covered) continue;
            for (; x < end; ++x)
                screen->Store(
                    static_cast<int>(x), static_cast<int>(y),
                    pixels.Load(static_cast<int>(x - place.left), static_cast<int>(y - place.top)));
        }
    }
    screen->MarkDirty(target);
}

void HeadlessBackend::SetCursorVisible(bool visible) {
    Lock guard(lock);
    cursorVisible = visible;
}

POINT HeadlessBackend::CursorPos() {
    Lock guard(lock);
    return cursor;
}

void HeadlessBackend::WarpCursor(int x, int y) {
    InjectMotion(x, y);
}

bool HeadlessBackend::WaitForInput(int timeoutMs, std::vector<InputEvent>& events) {
    {
        Lock guard(lock);
        if (pending.empty()) {
            guard.unlock();
            wakeChannel.Wait(timeoutMs);
            guard.lock();
        }
        if (pending.empty()) return false;
        for (InputEvent& event : pending) events.push_back(std::move(event));
        pending.clear();
    }
    return true;
}

void HeadlessBackend::Wake() {
    wakeChannel.Wake();
}

void HeadlessBackend::Beep() {
    Lock guard(lock);
    ++beeps;
}

void HeadlessBackend::SetTopLevelIcon(NativeWindow window,
                                      const std::vector<IconPicture>& pictures) {
    Lock guard(lock);
    if (HeadlessWindow* found = Find(window))
        found->icon =
            pictures.empty() ? nullptr : std::make_shared<const std::vector<IconPicture>>(pictures);
}

void HeadlessBackend::SetTopLevelTitle(NativeWindow window, const std::string& title) {
    Lock guard(lock);
    if (HeadlessWindow* found = Find(window)) found->title = title;
}

bool HeadlessBackend::CursorVisible() {
    Lock guard(lock);
    return cursorVisible;
}

int HeadlessBackend::Beeps() {
    Lock guard(lock);
    return beeps;
}

std::vector<HeadlessWindow> HeadlessBackend::Windows() {
    Lock guard(lock);
    return stack;
}

}  // namespace platform
