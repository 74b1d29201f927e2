// The drawing loop's rest: a Solid picture that has stopped changing sleeps until its fractal is
// due instead of drawing on, and the screen it leaves is the one drawing on would have left. The
// same seed draws the same first fractal with and without the rest (the loop without a wake
// event draws without pause, as the saver always did), from the same points: both are drawn to
// the moment the next fractal is due and their screens compared pixel by pixel: they must be the
// same.
#include "app/NimboluxDrawing.h"

#include <gtest/gtest.h>

#include "framework/qbWindow.h"
#include "tests/app/SaverSettingsFixture.h"

#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kInstrumented = true;
#else
constexpr bool kInstrumented = false;
#endif

// One Solid fractal a screen, for one second each, with the profile's own MinPoints.
const std::string kOneSolid = "Shade.Enabled=0\nSolid.Count=1 1\n";
const std::string kSolidForOneSecond = kOneSolid + "Solid.MinTime=1\n";

class DrawingRest : public SaverSettingsFixture {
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
        CloseHandle(wake);
        window.reset();
        SaverSettingsFixture::TearDown();
    }

    std::vector<COLORREF> Screen() const {
        std::vector<COLORREF> pixels;
        HDC dc = GetDC(window->hwnd);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) pixels.push_back(GetPixel(dc, x, y));
        ReleaseDC(window->hwnd, dc);
        return pixels;
    }

    struct FirstFractal {
        std::vector<COLORREF> screen;
        int rests = 0;
        DWORD ms = 0;
        std::int32_t points = 0;
    };

    // The screen of the seed's first fractal when the next one is due. The clock may pass the
    // fractal's end between the loop's look and the pass's own, which then begins the next
    // fractal: that run is drawn again.
    FirstFractal DrawFirstFractal(unsigned seed, HANDLE wakeEvent) {
        setenv("NIMBOLUX_SEED", std::to_string(seed).c_str(), 1);
        for (int attempt = 1;; ++attempt) {
            std::atomic<int> stop{0};
            NimboluxDrawing drawing(window->hwnd, stop, wakeEvent);
            DWORD start = GetTickCount();
            do drawing.Pass();
            while (!drawing.FractalComplete());
            if (drawing.FractalsBegun() == 1 || attempt == 5) {
                EXPECT_EQ(drawing.FractalsBegun(), 1);
                return {Screen(), drawing.Rests(), GetTickCount() - start,
                        drawing.Fractal().pointsDrawn};
            }
        }
    }

    std::unique_ptr<qbWindow> window;
    HANDLE wake = nullptr;
};

int LitPixels(const std::vector<COLORREF>& screen) {
    int lit = 0;
    for (COLORREF pixel : screen) lit += (pixel & 0xFFFFFF) != 0;
    return lit;
}

int Differing(const std::vector<COLORREF>& a, const std::vector<COLORREF>& b) {
    int differing = 0;
    for (std::size_t i = 0; i < a.size(); ++i) differing += a[i] != b[i];
    return differing;
}

TEST_F(DrawingRest, ASolidPictureRestsAndLeavesTheScreenItWouldHaveDrawn) {
    struct Case {
        const char* scale;
        bool rests;  // whether most pictures stop changing well within their second
    };
    // Pictures of a pixel or two, lit within a few points, and pictures of the profile's own
    // size, which go on finding pixels for their whole second. Whether the rule rests too soon
    // for pictures whose last pixels turn up after millions of points is a matter of chance,
    // measured over many seeds by bench_solid_rest.
    for (const Case& c : {Case{"Solid.Scale=0.001 0.001\n", true}, Case{"", false}}) {
        SCOPED_TRACE(c.scale);
        constexpr unsigned kSeeds = 8;
        unsigned rested = 0;
        for (unsigned seed = 1; seed <= kSeeds; ++seed) {
            SCOPED_TRACE("seed " + std::to_string(seed));
            WriteSettings(kSolidForOneSecond + c.scale);
            FirstFractal watched = DrawFirstFractal(seed, wake);
            // The rest ends when the fractal is due, not before.
            EXPECT_GE(watched.ms, 1000u);
            const bool rests = watched.rests > 0;
            rested += rests;
            // The same fractal drawn without pause, as the saver always drew it (MinPoints
            // changes nothing but when the fractal is complete): a rested one for its second
            // and at least as far as it got before the rest, so that a busy machine cannot leave
            // it short; one that drew on to the same points, which the watch must not change.
            WriteSettings(kOneSolid + c.scale + "Solid.MinTime=" + (rests ? "1" : "0") +
                          "\nSolid.MinPoints=" + std::to_string(watched.points) + "\n");
            FirstFractal drawnOn = DrawFirstFractal(seed, nullptr);
            EXPECT_EQ(drawnOn.rests, 0);
            if (rests) {
                EXPECT_GE(drawnOn.points, watched.points);
            } else {
                EXPECT_EQ(drawnOn.points, watched.points);
            }
            EXPECT_GT(LitPixels(drawnOn.screen), 0);
            // What the watched picture shows, it shows exactly. A large picture that rested
            // may lack a last pixel that drawing on finds by chance (how often is measured, not
            // tested: it depends on how fast the machine draws).
            const int differing = Differing(watched.screen, drawnOn.screen);
            const int lacking = LitPixels(drawnOn.screen) - LitPixels(watched.screen);
            if (rests && !c.rests) {
                EXPECT_EQ(differing, lacking) << "the rested picture shows a pixel wrongly";
            } else {
                EXPECT_EQ(differing, 0)
                    << LitPixels(drawnOn.screen) << " lit, " << LitPixels(watched.screen)
                    << " watched, " << drawnOn.points << " points drawn on, " << watched.points
                    << (rests ? " before the rest" : "");
            }
        }
        // Unless the machine is so busy that the pictures hardly get drawn, as they are not
        // under a sanitizer, which slows the drawing several times over.
        if (c.rests && !kInstrumented) {
            EXPECT_GE(rested, kSeeds / 2);
        }
    }
}

TEST_F(DrawingRest, ShadedAndIntensityPicturesNeverRest) {
    for (const char* settings : {"Solid.Enabled=0\nShade.Count=1 1\nShade.MinTime=1\n",
                                 "Solid.Enabled=0\nShade.Enabled=0\nIntensity.Enabled=1\n"
                                 "Intensity.Count=1 1\nIntensity.MinTime=1\n"}) {
        SCOPED_TRACE(settings);
        WriteSettings(settings);
        EXPECT_EQ(DrawFirstFractal(1, wake).rests, 0);
    }
}

TEST_F(DrawingRest, AStopEndsTheRestAtOnce) {
    // A picture of a few pixels, still at once, rests for the second half of its four seconds.
    WriteSettings(
        "Shade.Enabled=0\nSolid.MinTime=4\nSolid.MinPoints=1000\n"
        "Solid.Scale=0.001 0.001\n");
    std::atomic<int> stop{0};
    std::atomic<bool> ended{false};
    NimboluxDrawing drawing(window->hwnd, stop, wake);
    std::thread loop([&] {
        while (drawing.Pass()) {
        }
        ended = true;
    });
    // This thread owns the window: it paints what the drawing thread's clearing asks for.
    auto serveUntil = [](auto done) {
        DWORD start = GetTickCount();
        while (!done() && GetTickCount() - start < 60000) {
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
            Sleep(5);
        }
    };
    serveUntil([&] { return drawing.Rests() > 0; });
    EXPECT_EQ(drawing.Rests(), 1);
    DWORD stopAt = GetTickCount();
    stop = 1;
    SetEvent(wake);
    serveUntil([&] { return ended.load(); });
    loop.join();
    EXPECT_LT(GetTickCount() - stopAt, 1000u);
    EXPECT_EQ(drawing.FractalsBegun(), 1);
}

TEST_F(DrawingRest, PointsPerSecondPacesTheDrawing) {
    WriteSettings("Shade.Enabled=0\nSolid.MinPoints=100000000\nPointsPerSecond=20000\n");
    std::atomic<int> stop{0};
    NimboluxDrawing drawing(window->hwnd, stop, wake);
    EXPECT_EQ(drawing.PointsPerSecond(), 0);
    drawing.Pass();
    EXPECT_EQ(drawing.PointsPerSecond(), 20000);
    DWORD start = GetTickCount();
    while (GetTickCount() - start < 500) drawing.Pass();
    // 20000 points a second for half a second, in steps of 100; the clock ticks in
    // milliseconds and a loaded machine may run late, never early.
    EXPECT_LE(drawing.Fractal().pointsDrawn, 10000 + 200);
    EXPECT_GE(drawing.Fractal().pointsDrawn, 2000);
}

TEST_F(DrawingRest, WithoutPointsPerSecondTheDrawingIsNotPaced) {
    for (const char* settings : {"", "PointsPerSecond=0\n", "PointsPerSecond=-5\n"}) {
        SCOPED_TRACE(settings);
        WriteSettings(std::string("Shade.Enabled=0\nSolid.MinPoints=100000000\n") + settings);
        std::atomic<int> stop{0};
        NimboluxDrawing drawing(window->hwnd, stop, wake);
        drawing.Pass();
        EXPECT_EQ(drawing.PointsPerSecond(), 0);
        DWORD start = GetTickCount();
        while (GetTickCount() - start < 100) drawing.Pass();
        EXPECT_GT(drawing.Fractal().pointsDrawn, 20000);
    }
}

}  // namespace
