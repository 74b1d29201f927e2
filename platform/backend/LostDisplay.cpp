#include "backend/LostDisplay.h"

#include "backend/WakeChannel.h"

namespace platform {
namespace {

class LostDisplayBackend final : public Backend {
public:
    LostDisplayBackend(const ScreenInfo& screen, POINT cursor) : screen(screen), cursor(cursor) {}

    ScreenInfo Screen() override { return screen; }
    NativeWindow CreateTopLevel(const TopLevelStyle&) override { return 0; }
    void DestroyTopLevel(NativeWindow) override {}
    void ShowTopLevel(NativeWindow, bool) override {}
    void MoveTopLevel(NativeWindow, int, int, int, int) override {}
    void RaiseTopLevel(NativeWindow, bool) override {}
    void Present(NativeWindow, const PixelView&, const std::vector<RECT>&) override {}
    void SetCursorVisible(bool) override {}
    POINT CursorPos() override { return cursor; }
    void WarpCursor(int x, int y) override { cursor = POINT{x, y}; }
    bool WaitForInput(int timeoutMs, std::vector<InputEvent>&) override {
        wake.Wait(timeoutMs);
        return false;
    }
    void Wake() override { wake.Wake(); }
    void Beep() override {}

private:
    const ScreenInfo screen;
    POINT cursor;
    WakeChannel wake;
};

}  // namespace

std::unique_ptr<Backend> CreateLostDisplayBackend(const ScreenInfo& screen, POINT cursor) {
    return std::make_unique<LostDisplayBackend>(screen, cursor);
}

}  // namespace platform
