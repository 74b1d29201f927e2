// The whole saver on the headless screen: the drawing thread started and stopped (never killed,
// whenever the close comes), and input given as a person would give it closing the saver only
// after the grace period. Waits are generous for loaded machines; the checks are exact.
#include "app/NimboluxSaver.h"

#include <gtest/gtest.h>

#include "app/DrawingLoop.h"
#include "backend/headless/Headless.h"
#include "tests/app/SaverSettingsFixture.h"

#include <atomic>
#include <functional>
#include <memory>
#include <new>
#include <system_error>
#include <thread>

namespace {

namespace headless = platform::headless;

// Every drawing step begins a fractal on a new screen, so the drawing thread is in UpdateWindow,
// waiting for the main thread, as often as it can be.
const std::string kClearAtEveryStep =
    "Solid.Count=1 1\nSolid.MinPoints=0\nSolid.MinTime=0\n"
    "Shade.Count=1 1\nShade.MinPoints=0\nShade.MinTime=0\n";
// One fractal for the whole test: the cursor nudge of a new fractal cannot meddle with input.
const std::string kOneLongFractal =
    "Solid.MinTime=3600\nSolid.MinPoints=2000000000\nShade.MinTime=3600\n"
    "Shade.MinPoints=2000000000\n";

constexpr DWORD kPatienceMs = 20000;

// The saver's window procedure, watched: it notes when it last handled a mouse movement, and
// it can be slowed down at WM_CLOSE: meanwhile the drawing thread reaches UpdateWindow and
// waits for the main thread, which then destroys the window and waits for the drawing thread
// in turn.
WNDPROC saverProcedure = nullptr;
DWORD closeDelayMs = 0;
std::atomic<DWORD> lastMoveHandledAt{0};
LRESULT CALLBACK Watched(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CLOSE) Sleep(closeDelayMs);
    if (msg == WM_MOUSEMOVE) lastMoveHandledAt = GetTickCount();
    return CallWindowProcA(saverProcedure, hwnd, msg, wParam, lParam);
}

class Saver : public SaverSettingsFixture {
protected:
    void SetUp() override {
        SaverSettingsFixture::SetUp();
        ASSERT_NE(headless::Get(), nullptr);
    }

    // Runs a saver on this thread as RunSaver does, with `drive` on a second thread; returns
    // the message loop's result.
    int RunSaverWith(const std::function<void(NimboluxSaver&)>& drive) {
        saver = std::make_unique<NimboluxSaver>();
        EXPECT_NE(saver->hwnd, nullptr);
        ShowWindow(saver->hwnd, SW_SHOW);
        window = saver->hwnd;
        lastMoveHandledAt = 0;
        saverProcedure = reinterpret_cast<WNDPROC>(GetWindowLongA(window, GWL_WNDPROC));
        SetWindowLongA(window, GWL_WNDPROC, reinterpret_cast<LONG>(Watched));
        NimboluxSaver* running = saver.get();
        std::thread driver([&drive, running, this] {
            drive(*running);
            // A saver that failed to close when it should have must not hang the test.
            if (IsWindow(window)) PostMessageA(window, WM_CLOSE, 0, 0);
        });
        int result = saver->Run();
        driver.join();
        return result;
    }

    // From the driving thread: milliseconds since the saver was constructed.
    static DWORD Elapsed(DWORD startTime) { return GetTickCount() - startTime; }
    static void WaitUntilElapsed(DWORD startTime, DWORD ms) {
        while (Elapsed(startTime) <= ms) Sleep(5);
    }
    // Whether the window went within the patience; time to let input be handled otherwise.
    bool ClosesWithin(DWORD ms) const {
        DWORD start = GetTickCount();
        while (GetTickCount() - start < ms) {
            if (!IsWindow(window)) return true;
            Sleep(5);
        }
        return !IsWindow(window);
    }
    bool Closes() const { return ClosesWithin(kPatienceMs); }
    bool StaysOpen() const { return !ClosesWithin(300); }

    std::unique_ptr<NimboluxSaver> saver;
    HWND window = nullptr;
};

TEST_F(Saver, StartsItsDrawingThreadAndStopsItWithoutTerminatingIt) {
    WriteSettings(kClearAtEveryStep);
    // Close at many moments: at once, during the first fractals, and later, mostly while the
    // drawing thread is clearing the screen.
    for (DWORD delay : {0, 1, 2, 3, 5, 8, 13, 21, 34, 55, 89, 144, 233}) {
        int result = RunSaverWith([delay](NimboluxSaver& running) {
            Sleep(delay);
            PostMessageA(running.drawingWindow, WM_CLOSE, 0, 0);
        });
        EXPECT_EQ(result, 0) << "delay " << delay;
        EXPECT_FALSE(saver->drawingThreadTerminated) << "delay " << delay;
        EXPECT_EQ(saver->drawingThread, nullptr);
        EXPECT_EQ(saver->hwnd, nullptr);
        saver.reset();
    }
}

// Memory or threads running short on the drawing thread: a message, the saver closed and its
// failure noted (RunSaver then ends with status 1), never an uncaught exception.
TEST_F(Saver, ADrawingThreadThatRunsShortClosesTheSaverWithAMessage) {
    WriteSettings(kOneLongFractal);
    const struct {
        std::function<void(NimboluxSaver&)> draw;
        const char* message;
    } cases[] = {
        {[](NimboluxSaver&) { throw std::bad_alloc(); }, "nimbolux: out of memory\n"},
        {[](NimboluxSaver&) {
             throw std::system_error(
                 std::make_error_code(std::errc::resource_unavailable_try_again));
         },
         "nimbolux: Resource temporarily unavailable\n"},
    };
    for (const auto& c : cases) {
        int returned = -1;
        std::string reported;
        const int result = RunSaverWith([&](NimboluxSaver& running) {
            running.drawingFailed.store(0);
            testing::internal::CaptureStderr();
            returned = static_cast<int>(RunDrawingThread(running, c.draw));
            reported = testing::internal::GetCapturedStderr();
            EXPECT_TRUE(Closes());
        });
        EXPECT_EQ(returned, 0);
        EXPECT_EQ(reported, c.message);
        EXPECT_EQ(saver->drawingFailed.load(), 1);
        EXPECT_EQ(result, 0);  // the loop ended as on any close; RunSaver turns the failure into 1
        saver.reset();
    }
}

TEST_F(Saver, StopsADrawingThreadThatWaitsForTheMainThreadToPaint) {
    WriteSettings(kClearAtEveryStep);
    for (DWORD delay : {1, 5, 20, 50, 100}) {
        closeDelayMs = delay;
        DWORD closeStarted = 0;
        int result = RunSaverWith([&closeStarted](NimboluxSaver& running) {
            Sleep(30);
            closeStarted = GetTickCount();
            PostMessageA(running.drawingWindow, WM_CLOSE, 0, 0);
        });
        DWORD closing = GetTickCount() - closeStarted;
        EXPECT_EQ(result, 0);
        EXPECT_FALSE(saver->drawingThreadTerminated) << "close delay " << delay;
        EXPECT_LT(closing, NimboluxSaver::kStopTimeoutMs) << "close delay " << delay;
        saver.reset();
    }
    closeDelayMs = 0;
}

TEST_F(Saver, DeletingASaverWithItsWindowOpenStopsTheThreadFirst) {
    WriteSettings(kClearAtEveryStep);
    auto open = std::make_unique<NimboluxSaver>();
    ASSERT_NE(open->drawingThread, nullptr);
    Sleep(50);
    open.reset();  // must neither hang nor leave the thread reading a freed object
}

TEST_F(Saver, DrawsAtIdlePriority) {
    WriteSettings(kOneLongFractal);
    RunSaverWith([this](NimboluxSaver& running) {
        ASSERT_NE(running.drawingThread, nullptr);
        EXPECT_EQ(GetThreadPriority(running.drawingThread), THREAD_PRIORITY_IDLE);
        PostMessageA(window, WM_CLOSE, 0, 0);
    });
}

TEST_F(Saver, ItsOwnClassPaintsItBlack) {
    WriteSettings(kOneLongFractal);
    RunSaverWith([this](NimboluxSaver& running) {
        HWND hwnd = running.drawingWindow;
        EXPECT_EQ(GetClassLongA(hwnd, GCL_HBRBACKGROUND),
                  reinterpret_cast<ULONG>(GetStockObject(BLACK_BRUSH)));
        char name[64] = {};
        GetClassNameA(hwnd, name, sizeof name);
        EXPECT_STRNE(name, "Quillbox default");  // the brush is this saver's alone
        PostMessageA(window, WM_CLOSE, 0, 0);
    });
}

struct GraceCase {
    const char* name;
    std::function<void()> input;
};

void PrintTo(const GraceCase& c, std::ostream* out) {
    *out << '"' << c.name << '"';
}

class SaverGrace : public Saver, public ::testing::WithParamInterface<GraceCase> {};

TEST_P(SaverGrace, InputClosesOnlyAfterTheGracePeriod) {
    WriteSettings(kOneLongFractal);
    bool tooLate = false;
    int result = RunSaverWith([&](NimboluxSaver& running) {
        GetParam().input();
        // A machine this slow cannot tell whether the input came in time.
        tooLate = Elapsed(running.startTime) > 300;
        WaitUntilElapsed(running.startTime, 800);
        EXPECT_TRUE(StaysOpen()) << "input within the grace period closed the saver";
        GetParam().input();
        EXPECT_TRUE(Closes()) << "input after the grace period did not close the saver";
    });
    EXPECT_EQ(result, 0);
    saver.reset();
    EXPECT_TRUE(headless::CursorVisible());
    if (tooLate) GTEST_SKIP() << "the first input came too late to be inside the grace period";
}

INSTANTIATE_TEST_SUITE_P(Inputs, SaverGrace,
                         ::testing::Values(GraceCase{"Key",
                                                     [] {
                                                         headless::KeyDown('A');
                                                         headless::KeyUp('A');
                                                     }},
                                           GraceCase{"LeftClick",
                                                     [] {
                                                         headless::ButtonDown(1);
                                                         headless::ButtonUp(1);
                                                     }},
                                           GraceCase{"RightClick",
                                                     [] {
                                                         headless::ButtonDown(3);
                                                         headless::ButtonUp(3);
                                                     }},
                                           GraceCase{"AltF4",
                                                     [] {
                                                         headless::KeyDown(VK_MENU);
                                                         headless::KeyDown(VK_F4);
                                                         headless::KeyUp(VK_F4);
                                                         headless::KeyUp(VK_MENU);
                                                     }}),
                         [](const ::testing::TestParamInfo<GraceCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(Saver, ButtonReleaseAndWheelDoNotClose) {
    WriteSettings(kOneLongFractal);
    RunSaverWith([this](NimboluxSaver& running) {
        WaitUntilElapsed(running.startTime, 800);
        headless::ButtonUp(1);
        headless::ButtonUp(3);
        headless::Wheel(120);
        headless::Wheel(-240);
        EXPECT_TRUE(StaysOpen());
        PostMessageA(window, WM_CLOSE, 0, 0);
    });
}

struct PathCase {
    const char* name;
    std::vector<POINT> path;  // offsets from the reference position
    bool closes;
};

void PrintTo(const PathCase& c, std::ostream* out) {
    *out << '"' << c.name << '"';
}

class SaverMouse : public Saver, public ::testing::WithParamInterface<PathCase> {};

TEST_P(SaverMouse, MovementClosesBeyondFourPixelsFromTheReference) {
    WriteSettings(kOneLongFractal);
    const POINT reference = {400, 300};
    headless::MoveTo(reference.x - 40, reference.y - 40);
    bool tooLate = false;
    RunSaverWith([&](NimboluxSaver& running) {
        // The first fractal's cursor nudge is a movement too: handled after the grace period,
        // it would take the reference itself (a machine that slow cannot run this test).
        const DWORD start = GetTickCount();
        while (!lastMoveHandledAt && GetTickCount() - start < kPatienceMs) Sleep(5);
        Sleep(50);
        tooLate = lastMoveHandledAt - running.startTime > 600;
        if (tooLate) return;
        WaitUntilElapsed(running.startTime, 800);
        // The first movement after the grace period, however far, only records the reference.
        headless::MoveTo(reference.x, reference.y);
        EXPECT_TRUE(StaysOpen());
        const std::vector<POINT>& path = GetParam().path;
        for (std::size_t i = 0; i + 1 < path.size(); ++i) {
            headless::MoveTo(reference.x + path[i].x, reference.y + path[i].y);
            EXPECT_TRUE(StaysOpen()) << "step " << i;
        }
        headless::MoveTo(reference.x + path.back().x, reference.y + path.back().y);
        if (GetParam().closes) {
            EXPECT_TRUE(Closes());
        } else {
            EXPECT_TRUE(StaysOpen());
            PostMessageA(window, WM_CLOSE, 0, 0);
        }
    });
    saver.reset();
    EXPECT_TRUE(headless::CursorVisible());
    if (tooLate) GTEST_SKIP() << "the cursor nudge was handled after the grace period";
}

INSTANTIATE_TEST_SUITE_P(
    Paths, SaverMouse,
    ::testing::Values(PathCase{"ThreeRightOneDown", {{3, 1}}, false},
                      PathCase{"ThreeRightTwoDown", {{3, 2}}, true},
                      PathCase{"SmallStepsAddingUpToFive", {{1, 0}, {2, 1}, {3, 1}, {3, 2}}, true}),
    [](const ::testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

TEST_F(Saver, TheCursorIsHiddenWhileTheSaverRuns) {
    WriteSettings(kOneLongFractal);
    RunSaverWith([this](NimboluxSaver& running) {
        WaitUntilElapsed(running.startTime, 100);
        EXPECT_FALSE(headless::CursorVisible());
        PostMessageA(window, WM_CLOSE, 0, 0);
    });
    saver.reset();
    EXPECT_TRUE(headless::CursorVisible());
}

}  // namespace
