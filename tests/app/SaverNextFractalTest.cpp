// The saver on the headless screen past its first fractal. Beginning a fractal nudges the cursor
// from the drawing thread (a backend turn and a motion event for the main thread); that must
// neither blank the screen nor stall the main thread, and a close request afterwards must still
// stop the drawing thread without terminating it.
#include "app/NimboluxSaver.h"

#include <gtest/gtest.h>

#include "backend/headless/Headless.h"
#include "pixels/Surface.h"
#include "tests/app/SaverSettingsFixture.h"

#include <atomic>
#include <thread>
#include <vector>

namespace {

namespace headless = platform::headless;

// One screen of many short fractals: nothing clears the screen after the first one begins, and
// bright colours only, so a pixel once lit stays lit.
const std::string kManyFractalsOnOneScreen =
    "Shade.Enabled=0\nSolid.Count=1000 1000\nSolid.MinPoints=2000\nSolid.MinTime=0\n"
    "Solid.MinIntensity=300\n";

constexpr DWORD kPatienceMs = 60000;

// The saver's window procedure, counting the mouse movements that reach it: with no other input
// they come from the nudges, at most two from each.
WNDPROC saverProcedure = nullptr;
std::atomic<int> mouseMoves{0};
LRESULT CALLBACK CountingMoves(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_MOUSEMOVE) ++mouseMoves;
    return CallWindowProcA(saverProcedure, hwnd, msg, wParam, lParam);
}

// The lit pixels of the headless screen, as offsets into it.
std::vector<int> LitPixels() {
    std::vector<int> lit;
    std::shared_ptr<const platform::Surface> screen = headless::Screen();
    for (int y = 0; y < screen->Height(); ++y)
        for (int x = 0; x < screen->Width(); ++x)
            if (screen->Load(x, y) & 0xFFFFFF) lit.push_back(y * screen->Width() + x);
    return lit;
}

// Of those, the ones lit in the window too: the screen may still show an earlier test's pixels
// until the saver's first clear has been presented.
std::vector<int> LitInWindow(HWND window, const std::vector<int>& pixels) {
    std::shared_ptr<const platform::Surface> screen = headless::Screen();
    std::vector<int> lit;
    HDC dc = GetDC(window);
    for (int at : pixels)
        if (GetPixel(dc, at % screen->Width(), at / screen->Width()) & 0xFFFFFF) lit.push_back(at);
    ReleaseDC(window, dc);
    return lit;
}

bool StillLit(const std::vector<int>& pixels) {
    std::shared_ptr<const platform::Surface> screen = headless::Screen();
    for (int at : pixels)
        if (!(screen->Load(at % screen->Width(), at / screen->Width()) & 0xFFFFFF)) return false;
    return true;
}

template <typename Condition>
bool WaitFor(Condition condition) {
    DWORD start = GetTickCount();
    while (!condition()) {
        if (GetTickCount() - start > kPatienceMs) return false;
        Sleep(5);
    }
    return true;
}

class SaverNextFractal : public SaverSettingsFixture {};

TEST_F(SaverNextFractal, TheFirstFractalStaysOnTheScreenAndTheSaverStillClosesAtOnce) {
    ASSERT_NE(headless::Get(), nullptr);
    WriteSettings(kManyFractalsOnOneScreen);
    NimboluxSaver saver;
    ASSERT_NE(saver.hwnd, nullptr);
    ASSERT_NE(saver.drawingThread, nullptr);
    HWND window = saver.hwnd;
    mouseMoves = 0;
    saverProcedure = reinterpret_cast<WNDPROC>(GetWindowLongA(window, GWL_WNDPROC));
    SetWindowLongA(window, GWL_WNDPROC, reinterpret_cast<LONG>(CountingMoves));
    ShowWindow(window, SW_SHOW);

    std::vector<int> earlier;
    bool shown = false, nextBegun = false, drawingGoesOn = false, kept = false;
    std::thread driver([&] {
        // The first nudge comes after the first clear.
        shown = WaitFor([&] {
            return mouseMoves > 0 && (earlier = LitInWindow(window, LitPixels())).size() > 100;
        });
        // Three movements more take at least two nudges more: a fractal after the one drawn.
        const int moves = mouseMoves;
        nextBegun = shown && WaitFor([&] { return mouseMoves >= moves + 3; });
        // The screen is presented still: more is lit than before.
        drawingGoesOn = nextBegun && WaitFor([&] {
                            return LitInWindow(window, LitPixels()).size() > earlier.size();
                        });
        kept = StillLit(earlier);
        PostMessageA(window, WM_CLOSE, 0, 0);
    });
    int result = saver.Run();
    driver.join();

    ASSERT_TRUE(shown) << "the first fractal never reached the screen";
    ASSERT_TRUE(nextBegun) << "no further fractal began";
    EXPECT_TRUE(drawingGoesOn) << "nothing more reached the screen after the next fractal began";
    EXPECT_TRUE(kept) << "pixels of an earlier fractal went from the screen";
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(saver.drawingThread, nullptr);
    EXPECT_FALSE(saver.drawingThreadTerminated) << "the drawing thread did not stop when asked";
}

}  // namespace
