// The drawing loop while nobody can see the saver: it draws nothing and begins nothing, sleeps
// until it is seen again or stopped, and the fractal's schedule (its MinTime, its pace) waits
// with it, so a returning viewer sees the fractal go on. The loop runs on a thread of its own,
// as in the saver; this thread owns the window and paints what the loop's clearing asks for.
// Last, the whole saver on the headless screen, told through the display's state.
#include "app/NimboluxDrawing.h"
#include "app/NimboluxSaver.h"

#include <gtest/gtest.h>

#include "backend/headless/Headless.h"
#include "framework/qbWindow.h"
#include "pixels/Surface.h"
#include "tests/app/SaverSettingsFixture.h"

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace {

namespace headless = platform::headless;

constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr DWORD kPatienceMs = 20000;

class UnseenRest : public SaverSettingsFixture {
protected:
    void SetUp() override {
        SaverSettingsFixture::SetUp();
        window = std::make_unique<qbWindow>(nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, kWidth,
                                            kHeight, 1);
        ASSERT_NE(window->hwnd, nullptr);
        SetClassLongA(window->hwnd, GCL_HBRBACKGROUND,
                      reinterpret_cast<LONG>(GetStockObject(BLACK_BRUSH)));
        wake = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        ASSERT_NE(wake, nullptr);
    }
    void TearDown() override {
        Stop();
        drawing.reset();
        CloseHandle(wake);
        window.reset();
        SaverSettingsFixture::TearDown();
    }

    void Start(const std::string& settings) {
        WriteSettings(settings);
        drawing = std::make_unique<NimboluxDrawing>(window->hwnd, stop, wake);
        drawing->WatchViewer(&viewer);
        loop = std::thread([this] {
            while (drawing->Pass()) {
            }
            ended = true;
        });
    }
    void Stop() {
        if (!loop.joinable()) return;
        stop = 1;
        SetEvent(wake);
        ServeUntil([&] { return ended.load(); });
        loop.join();
    }

    // Paints for the loop until `done`; whether it came within the patience.
    static bool ServeUntil(const std::function<bool()>& done, DWORD patienceMs = kPatienceMs) {
        const DWORD start = GetTickCount();
        while (!done()) {
            if (GetTickCount() - start > patienceMs) return false;
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
            Sleep(2);
        }
        return true;
    }
    static void ServeFor(DWORD ms) {
        const DWORD start = GetTickCount();
        ServeUntil([&] { return GetTickCount() - start >= ms; }, ms + 1000);
    }
    // Nobody sees the window until the loop is found resting.
    void GoUnseen() {
        const int before = drawing->UnseenRests();
        viewer.Set(false);
        ASSERT_TRUE(ServeUntil([&] { return drawing->UnseenRests() > before; }));
    }

    std::vector<COLORREF> Screen() const {
        std::vector<COLORREF> pixels;
        HDC dc = GetDC(window->hwnd);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) pixels.push_back(GetPixel(dc, x, y));
        ReleaseDC(window->hwnd, dc);
        return pixels;
    }

    std::unique_ptr<qbWindow> window;
    HANDLE wake = nullptr;
    std::atomic<int> stop{0};
    std::atomic<bool> ended{false};
    NimboluxViewer viewer;
    std::unique_ptr<NimboluxDrawing> drawing;
    std::thread loop;
};

TEST_F(UnseenRest, NothingIsDrawnForNobodyAndTheFractalsTimeWaits) {
    // One fractal of one second a screen, drawn for nobody for longer than its second.
    Start("Shade.Enabled=0\nSolid.Count=1 1\nSolid.MinTime=1\nSolid.MinPoints=0\n");
    ASSERT_TRUE(ServeUntil([&] { return drawing->FractalsBegun() == 1; }));
    const DWORD begun = GetTickCount();
    GoUnseen();
    // At most this long of the fractal's second was drawn before the rest.
    const DWORD drawnMs = GetTickCount() - begun;
    const auto points = drawing->Fractal().pointsDrawn;
    ServeFor(1500);
    // The loop is still in its rest (it is counted once it has begun): this reads what it left.
    EXPECT_EQ(drawing->Fractal().pointsDrawn, points) << "drawn for nobody";
    EXPECT_EQ(drawing->FractalsBegun(), 1);
    EXPECT_EQ(drawing->UnseenRests(), 1);

    const std::vector<COLORREF> resting = Screen();
    const DWORD seenAt = GetTickCount();
    viewer.Set(true);
    ASSERT_TRUE(ServeUntil([&] { return Screen() != resting; }, 1000))
        << "not drawing again within a second of being seen";
    ASSERT_TRUE(ServeUntil([&] { return drawing->FractalsBegun() == 2; }));
    // The fractal got the rest of its second after the viewer came back (the clock ticks in
    // milliseconds, and a busy machine may run later, never sooner).
    EXPECT_GE(GetTickCount() - seenAt + drawnMs, 1000u - 20u);
}

TEST_F(UnseenRest, ThePaceGoesOnWithoutMakingUpForTheRest) {
    Start("Shade.Enabled=0\nSolid.MinPoints=100000000\nPointsPerSecond=20000\n");
    ServeFor(300);
    GoUnseen();
    const auto points = drawing->Fractal().pointsDrawn;
    ServeFor(1000);
    viewer.Set(true);
    ServeFor(250);
    // Read while the loop rests again, not while it draws.
    GoUnseen();
    // A quarter of a second at 20000 a second is 5000 points; making up for the second of rest
    // would draw 20000 more at once.
    EXPECT_GT(drawing->Fractal().pointsDrawn, points);
    EXPECT_LE(drawing->Fractal().pointsDrawn, points + 5000 + 2000);
}

TEST_F(UnseenRest, TheOffScreenPictureIsShownBeforeTheRest) {
    Start("Solid.Enabled=0\nShade.Count=1 1\nShade.MinTime=3600\nShade.MinPoints=0\n");
    ASSERT_TRUE(ServeUntil([&] { return drawing->FractalsBegun() == 1; }));
    ServeFor(100);
    GoUnseen();
    ASSERT_TRUE(drawing->DrawingOffScreen());
    const std::vector<COLORREF> resting = Screen();
    // At the stop the loop shows whatever it had not shown yet: it must have shown all of it.
    Stop();
    EXPECT_TRUE(resting == Screen()) << "a resting window lacks what was drawn off screen";
}

TEST_F(UnseenRest, AStopEndsTheRestAtOnce) {
    Start("Shade.Enabled=0\n");
    GoUnseen();
    const DWORD stopAt = GetTickCount();
    Stop();
    EXPECT_LT(GetTickCount() - stopAt, 1000u);
}

// The whole saver: the headless screen tells USER that nobody sees the saver's window, USER
// tells the saver through the display's state, and the drawing thread rests until it is seen.
class SaverUnseen : public SaverSettingsFixture {};

std::vector<std::uint32_t> ScreenPixels() {
    std::vector<std::uint32_t> pixels;
    auto screen = headless::Screen();
    for (int y = 0; y < screen->Height(); y += 2)
        for (int x = 0; x < screen->Width(); x += 2) pixels.push_back(screen->Load(x, y));
    return pixels;
}

TEST_F(SaverUnseen, RestsWhileNobodySeesItAndDrawsAgainWhenSeen) {
    ASSERT_NE(headless::Get(), nullptr);
    WriteSettings(
        "Solid.Enabled=0\nShade.Count=1 1\nShade.MinTime=3600\n"
        "Shade.MinPoints=2000000000\n");
    NimboluxSaver saver;
    ASSERT_NE(saver.hwnd, nullptr);
    ShowWindow(saver.hwnd, SW_SHOW);
    const auto windows = headless::Windows();
    ASSERT_FALSE(windows.empty());
    const platform::NativeWindow native = windows.back().id;
    auto serveFor = [](DWORD ms) {
        const DWORD start = GetTickCount();
        while (GetTickCount() - start < ms) {
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
            Sleep(5);
        }
    };
    auto serveUntil = [](const std::function<bool()>& done) {
        const DWORD start = GetTickCount();
        while (!done() && GetTickCount() - start < kPatienceMs) {
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
            Sleep(5);
        }
        return done();
    };
    serveFor(300);
    EXPECT_TRUE(saver.viewer.Sees()) << "the headless screen never hides a window by itself";

    headless::SetSeen(native, false);
    ASSERT_TRUE(serveUntil([&] { return !saver.viewer.Sees(); }));
    // Whatever was on its way to the screen gets there; after that nothing changes.
    serveFor(300);
    const auto resting = ScreenPixels();
    serveFor(700);
    EXPECT_TRUE(resting == ScreenPixels()) << "the saver drew while nobody could see it";

    headless::SetSeen(native, true);
    EXPECT_TRUE(serveUntil([&] { return saver.viewer.Sees() && ScreenPixels() != resting; }))
        << "the saver did not draw again once seen";
    DestroyWindow(saver.hwnd);
    EXPECT_FALSE(saver.drawingThreadTerminated);
    // The quit request its end posted is this test's, not the next one's.
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
}

}  // namespace
