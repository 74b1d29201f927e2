// The headless backend: a virtual screen in memory. Top-level windows have a position, a size,
// visibility and a place in the stacking order; Present copies a window's pixels onto the screen
// where no window above covers them; input comes from Inject* calls on any thread.
// Hidden or destroyed windows leave their last pixels on the screen, as a display without a
// desktop would, and the windows they uncover get an Exposed event to draw themselves again.
#ifndef NIMBOLUX_PLATFORM_BACKEND_HEADLESS_HEADLESSBACKEND_H
#define NIMBOLUX_PLATFORM_BACKEND_HEADLESS_HEADLESSBACKEND_H

#include "backend/Backend.h"
#include "backend/WakeChannel.h"

#include <array>
#include <atomic>
#include <bitset>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>

namespace platform {

class Surface;

struct HeadlessWindow {
    NativeWindow id = 0;
    RECT rect{};  // on the screen
    bool visible = false;
    bool topmost = false;
    bool popup = false;
    std::string title;
    // The icon as the window manager would get it; null: none. Shared, as Windows() copies.
    std::shared_ptr<const std::vector<IconPicture>> icon;
    bool dialog = false;
    NativeWindow owner = 0;
    bool foreign = false;  // another program's (OpenForeignWindow)
    bool framed = false;   // a window manager that frames late has framed it
};

// What a window manager does on the headless screen: frame managed windows (`frame`: the widths
// of the frame's sides), and give the focus to the top visible window when the focused one goes.
// Without one (`present` false) nothing is framed, and the focus goes with its window. One that
// `framesLate` tells of a window's frame only once the window is shown (InputKind::Framed).
struct HeadlessWindowManager {
    bool present = true;
    RECT frame{};
    bool framesLate = false;
};

class HeadlessBackend final : public Backend {
public:
    explicit HeadlessBackend(const ScreenInfo& screen);

    ScreenInfo Screen() override;
    unsigned ScreenChanges() override;
    std::shared_ptr<Surface> MemoryScreen() override;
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
    void Wake() override;
    void Beep() override;
    void SetTopLevelIcon(NativeWindow window, const std::vector<IconPicture>& pictures) override;
    void SetTopLevelTitle(NativeWindow window, const std::string& title) override;
    NativeWindow ActiveWindow() override;
    bool WindowRect(NativeWindow window, RECT& rect) override;
    RECT FrameExtents(NativeWindow window) override;
    void ActivateTopLevel(NativeWindow window) override;

    void SetWindowManager(const HeadlessWindowManager& manager);
    // The memory screen stores colours, so a palette needs no map here; it is kept to be read.
    void SetSystemPalette(const std::array<std::uint32_t, 256>& colours) override;
    std::array<std::uint32_t, 256> SystemPalette();

    // Input, as a person at the screen would give it; safe from any thread.
    void InjectKey(UINT virtualKey, bool down, std::optional<std::string> text);
    void InjectButton(int button, bool down);
    void InjectMotion(int x, int y);
    void InjectWheel(int delta, bool horizontal = false);
    void InjectCloseRequest(NativeWindow window);
    // Another program's window appears at `rect` and takes the focus, as a terminal or a
    // screen saver's settings program would before it starts ours.
    NativeWindow OpenForeignWindow(const RECT& rect);
    // As if the display had gone: the program is told once and must stop using this backend.
    void InjectDisplayLoss();
    void InjectVisibility(NativeWindow window, bool visible);
    void InjectHolderDestroyed(NativeWindow window);

    bool CursorVisible();
    int Beeps();
    std::vector<HeadlessWindow> Windows();  // bottom to top
    // Replaces the screen with a new, black one of another size or depth.
    void Reconfigure(const ScreenInfo& screen);

private:
    using Lock = std::unique_lock<std::mutex>;

    HeadlessWindow* Find(NativeWindow window);
    const HeadlessWindow* Find(NativeWindow window) const;
    NativeWindow WindowAt(int x, int y) const;
    void Restack(NativeWindow window, bool topmost);
    void Post(InputEvent event);
    InputEvent PointerEvent(InputKind kind, NativeWindow target) const;
    void Expose(NativeWindow window);
    void ExposeUnder(const RECT& area, NativeWindow except);
    void MoveFocusTo(NativeWindow window);
    void FocusTopVisible();
    // Where the focus goes when its window leaves: a window manager's choice, or nowhere.
    void FocusAfterLoss();
    void PresentArea(const HeadlessWindow& window, std::size_t index, const PixelView& pixels,
                     const RECT& area);
    UINT Modifiers() const;

    std::mutex lock;
    ScreenInfo info;
    std::atomic<unsigned> screenChanges{0};  // read without the lock: GDI asks often
    std::shared_ptr<Surface> screen;
    std::vector<HeadlessWindow> stack;  // bottom to top; topmost windows after all others
    NativeWindow nextId = 1;
    NativeWindow focus = 0;
    NativeWindow grab = 0;  // where the pointer's events go while a button is held
    POINT cursor{};
    bool cursorVisible = true;
    std::bitset<256> keysDown;
    UINT buttonsDown = 0;  // MK_LBUTTON, MK_RBUTTON, MK_MBUTTON
    int beeps = 0;
    HeadlessWindowManager windowManager;
    std::array<std::uint32_t, 256> systemPalette{};
    std::deque<InputEvent> pending;
    WakeChannel wakeChannel;
};

std::unique_ptr<Backend> CreateHeadlessBackend();

}  // namespace platform

#endif
