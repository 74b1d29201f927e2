// The drawing loop's schedule, driven pass by pass on the test's own thread with a fixed seed
// and a settings file: screens and their fractal counts, the choice of profile and rule system,
// the points and time per fractal, the clearing of the screen and the palette.
#include "app/NimboluxDrawing.h"

#include <gtest/gtest.h>

#include "tests/support/CaseName.h"

#include "backend/headless/Headless.h"
#include "framework/qbWindow.h"
#include "tests/app/SaverSettingsFixture.h"

#include <cstdlib>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

// Settings under which every drawing step completes its fractal.
const std::string kEveryStepANewFractal =
    "Solid.MinPoints=0\nSolid.MinTime=0\n"
    "Shade.MinPoints=0\nShade.MinTime=0\n"
    "Intensity.MinPoints=0\nIntensity.MinTime=0\n";

class Drawing : public SaverSettingsFixture {
protected:
    void SetUp() override {
        SaverSettingsFixture::SetUp();
        window = std::make_unique<qbWindow>(nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, kWidth,
                                            kHeight, 1);
        ASSERT_NE(window->hwnd, nullptr);
        SetClassLongA(window->hwnd, GCL_HBRBACKGROUND,
                      reinterpret_cast<LONG>(GetStockObject(BLACK_BRUSH)));
    }
    void TearDown() override {
        drawing.reset();
        window.reset();
        SaverSettingsFixture::TearDown();
    }

    NimboluxDrawing& Start(const std::string& settings) {
        WriteSettings(settings);
        drawing = std::make_unique<NimboluxDrawing>(window->hwnd, stop);
        return *drawing;
    }

    // The number of fractals of each screen, for `screens` complete screens; one pass per
    // fractal (every step completes one).
    std::vector<int> FractalsPerScreen(int screens) {
        std::vector<int> counts;
        int screen = drawing->ScreensBegun();
        while (static_cast<int>(counts.size()) < screens) {
            int previous = drawing->FractalsOnScreen();
            drawing->Pass();
            if (drawing->ScreensBegun() != screen) {
                if (screen > 0) counts.push_back(previous);
                screen = drawing->ScreensBegun();
            }
        }
        return counts;
    }

    int LitPixels() {
        HDC dc = GetDC(window->hwnd);
        int lit = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) lit += (GetPixel(dc, x, y) & 0xFFFFFF) != 0;
        }
        ReleaseDC(window->hwnd, dc);
        return lit;
    }

    std::vector<COLORREF> WindowPixels() {
        HDC dc = GetDC(window->hwnd);
        std::vector<COLORREF> pixels;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) pixels.push_back(GetPixel(dc, x, y));
        }
        ReleaseDC(window->hwnd, dc);
        return pixels;
    }

    std::atomic<int> stop{0};
    std::unique_ptr<qbWindow> window;
    std::unique_ptr<NimboluxDrawing> drawing;
};

struct CountCase {
    const char* count;
    int fewest;
    int most;
};

void PrintTo(const CountCase& c, std::ostream* out) {
    *out << '"' << c.count << '"';
}

class Count : public Drawing, public ::testing::WithParamInterface<CountCase> {};

TEST_P(Count, FractalsPerScreenRunFromMinimumToBelowMaximum) {
    const CountCase& c = GetParam();
    Start(kEveryStepANewFractal + "Shade.Enabled=0\nSolid.Count=" + c.count + "\n");
    std::set<int> seen;
    for (int count : FractalsPerScreen(60)) {
        EXPECT_GE(count, c.fewest);
        EXPECT_LE(count, c.most);
        seen.insert(count);
    }
    EXPECT_EQ(*seen.begin(), c.fewest);
    EXPECT_EQ(*seen.rbegin(), c.most);
}

INSTANTIATE_TEST_SUITE_P(Counts, Count,
                         ::testing::Values(CountCase{"1 1", 1, 1}, CountCase{"4 4", 4, 4},
                                           CountCase{"3 4", 3, 3}, CountCase{"3 12", 3, 11},
                                           CountCase{"0 5", 3, 11}),
                         testcase::ByField(&CountCase::count));  // 0 5: the default

TEST(DrawingSeed, OnlyAWholeNumberInRangeIsASeed) {
    const struct {
        const char* text;
        std::optional<unsigned> seed;
    } cases[] = {
        {"0", 0u},
        {"42", 42u},
        {"4294967295", 4294967295u},
        {"4294967296", {}},
        {"-1", {}},
        {" 7", {}},
        {"7x", {}},
        {"1e3", {}},
        {"", {}},
        {"+5", {}},
        {"99999999999999999999", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseDrawingSeed(c.text), c.seed) << c.text;
}

// A bad NIMBOLUX_SEED is said, as a bad NIMBOLUX_SCREEN is, and the time seeds instead.
TEST_F(Drawing, ABadSeedSettingIsReported) {
    const char* old = std::getenv("NIMBOLUX_SEED");
    const std::string saved = old ? old : "";
    setenv("NIMBOLUX_SEED", "-12abc", 1);
    testing::internal::CaptureStderr();
    Start("");
    const std::string reported = testing::internal::GetCapturedStderr();
    if (old)
        setenv("NIMBOLUX_SEED", saved.c_str(), 1);
    else
        unsetenv("NIMBOLUX_SEED");
    EXPECT_EQ(reported,
              "nimbolux: NIMBOLUX_SEED=\"-12abc\" is not a whole number from 0 to "
              "4294967295; using the time\n");
}

TEST_F(Drawing, FirstPassBeginsAScreenAndAFractal) {
    Start("");
    EXPECT_TRUE(drawing->Pass());
    EXPECT_EQ(drawing->ScreensBegun(), 1);
    EXPECT_EQ(drawing->FractalsBegun(), 1);
    EXPECT_EQ(drawing->Fractal().pointsDrawn, 100);
}

TEST_F(Drawing, WithEveryColourSystemDisabledEveryScreenIsSolid) {
    Start(kEveryStepANewFractal + "Solid.Enabled=0\nShade.Enabled=0\nIntensity.Enabled=0\n");
    for (int screen = 0; screen < 30; ++screen) {
        FractalsPerScreen(1);
        EXPECT_EQ(drawing->Profile(), 0);
    }
}

TEST_F(Drawing, ProfilesAreChosenAmongTheEnabledOnesOnly) {
    Start(kEveryStepANewFractal + "Solid.Enabled=0\nShade.Enabled=1\nIntensity.Enabled=2\n");
    std::set<int> seen;
    for (int screen = 0; screen < 40; ++screen) {
        FractalsPerScreen(1);
        seen.insert(drawing->Profile());
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2}));
}

TEST_F(Drawing, WithEveryRuleSystemDisabledOnlyLinearIsDrawn) {
    std::string disabled;
    for (int system = 0; system < 5; ++system) {
        disabled += "Solid.RuleSystemEnabled" + std::to_string(system) + "=0\n";
    }
    Start(kEveryStepANewFractal + "Shade.Enabled=0\n" + disabled);
    for (int pass = 0; pass < 50; ++pass) {
        drawing->Pass();
        EXPECT_EQ(drawing->RuleSystem(), 0);
    }
}

TEST_F(Drawing, RuleSystemsAreChosenAmongTheEnabledOnesOnly) {
    Start(kEveryStepANewFractal +
          "Shade.Enabled=0\nSolid.RuleSystemEnabled0=0\nSolid.RuleSystemEnabled2=0\n"
          "Solid.RuleSystemEnabled4=0\n");
    std::set<int> seen;
    for (int pass = 0; pass < 60; ++pass) {
        drawing->Pass();
        seen.insert(drawing->RuleSystem());
    }
    EXPECT_EQ(seen, (std::set<int>{1, 3}));
}

TEST_F(Drawing, AFractalHasItsMinimumPointsBeforeTheNextBegins) {
    Start("Shade.Enabled=0\nSolid.MinPoints=1000\nSolid.MinTime=0\n");
    for (int pass = 0; pass < 100; ++pass) drawing->Pass();
    EXPECT_EQ(drawing->FractalsBegun(), 10);
}

TEST_F(Drawing, AFractalHasItsMinimumTimeBeforeTheNextBegins) {
    Start("Shade.Enabled=0\nSolid.MinPoints=0\nSolid.MinTime=1\n");
    DWORD start = GetTickCount();
    drawing->Pass();
    while (GetTickCount() - start < 300) drawing->Pass();
    EXPECT_EQ(drawing->FractalsBegun(), 1);
    EXPECT_EQ(drawing->MinTimeMs(), 1000);
    while (GetTickCount() - start < 1100) drawing->Pass();
    EXPECT_GE(drawing->FractalsBegun(), 2);
}

TEST_F(Drawing, HandEditedTimeAndPointsDoNotStallTheSchedule) {
    Start("Shade.Enabled=0\nSolid.MinPoints=-100\nSolid.MinTime=-5\nSolid.Count=1 1\n");
    for (int pass = 0; pass < 20; ++pass) drawing->Pass();
    EXPECT_EQ(drawing->FractalsBegun(), 20);
    EXPECT_EQ(drawing->ScreensBegun(), 20);
}

TEST_F(Drawing, SettingsAreReadAgainAtEachNewScreen) {
    Start(kEveryStepANewFractal + "Shade.Enabled=0\nSolid.Count=2 2\n");
    EXPECT_EQ(FractalsPerScreen(2), (std::vector<int>{2, 2}));
    WriteSettings(kEveryStepANewFractal + "Shade.Enabled=0\nSolid.Count=5 5\n");
    // The screen in progress was planned with the old count.
    std::vector<int> counts = FractalsPerScreen(3);
    EXPECT_EQ(counts[1], 5);
    EXPECT_EQ(counts[2], 5);
}

TEST_F(Drawing, ANewScreenIsClearedToBlack) {
    Start(
        "Shade.Enabled=0\nSolid.Count=1 1\nSolid.MinPoints=20000\nSolid.MinTime=0\n"
        "Solid.MinIntensity=300\nSolid.Scale=1 1\nSolid.Centre=0\n");
    for (int pass = 0; pass < 200; ++pass) drawing->Pass();
    ASSERT_EQ(drawing->ScreensBegun(), 1);
    EXPECT_GT(LitPixels(), 100);
    drawing->Pass();  // clears, begins the second screen and draws one batch
    ASSERT_EQ(drawing->ScreensBegun(), 2);
    EXPECT_LE(LitPixels(), 100);
}

TEST_F(Drawing, TheSameSeedDrawsTheSameSchedule) {
    auto record = [this] {
        std::vector<int> schedule;
        Start(kEveryStepANewFractal);
        for (int pass = 0; pass < 60; ++pass) {
            drawing->Pass();
            schedule.push_back(drawing->ScreensBegun() * 100 + drawing->Profile() * 10 +
                               drawing->RuleSystem());
        }
        return schedule;
    };
    EXPECT_EQ(record(), record());
}

TEST_F(Drawing, AStopRequestEndsTheLoopAtOnce) {
    Start("");
    drawing->Pass();
    stop.store(1);
    EXPECT_FALSE(drawing->Pass());
    EXPECT_EQ(drawing->FractalsBegun(), 1);
    EXPECT_EQ(drawing->Fractal().pointsDrawn, 100);
}

// Shade screens drawn off screen and copied to the window once a frame show, once the loop
// ends, exactly what drawing on the window shows: with several fractals and screens, and with
// the window resized in the middle of a screen (from then on the screen is drawn on the window).
struct OffScreenCase {
    const char* name;
    const char* settings;
    int passes;
    int resizeAtPass;  // -1: never
};

void PrintTo(const OffScreenCase& c, std::ostream* out) {
    *out << c.name;
}

class ShadeOffScreen : public Drawing, public ::testing::WithParamInterface<OffScreenCase> {
protected:
    // The window's pixels after the passes and the loop's end, and whether the first screen was
    // drawn off screen.
    std::vector<COLORREF> Run(bool offScreen, bool& wasOffScreen) {
        const OffScreenCase& c = GetParam();
        // A window that is resized grows from half its width.
        MoveWindow(window->hwnd, 0, 0, c.resizeAtPass < 0 ? kWidth : kWidth / 2, kHeight, FALSE);
        stop.store(0);
        Start(std::string("Solid.Enabled=0\nIntensity.Enabled=0\n") + c.settings);
        drawing->DrawShadeOffScreen(offScreen);
        drawing->Pass();
        wasOffScreen = drawing->DrawingOffScreen();
        for (int pass = 1; pass < c.passes; ++pass) {
            if (pass == c.resizeAtPass) MoveWindow(window->hwnd, 0, 0, kWidth, kHeight, FALSE);
            drawing->Pass();
        }
        stop.store(1);
        EXPECT_FALSE(drawing->Pass());
        return WindowPixels();
    }
};

TEST_P(ShadeOffScreen, ShowsWhatDrawingOnTheWindowShows) {
    bool offScreen = false, onWindow = true;
    const std::vector<COLORREF> drawnOffScreen = Run(true, offScreen);
    const std::vector<COLORREF> drawnOnWindow = Run(false, onWindow);
    EXPECT_TRUE(offScreen);
    EXPECT_FALSE(onWindow);
    int lit = 0, differing = 0;
    for (std::size_t i = 0; i < drawnOnWindow.size(); ++i) {
        lit += (drawnOnWindow[i] & 0xFFFFFF) != 0;
        differing += drawnOffScreen[i] != drawnOnWindow[i];
    }
    EXPECT_GT(lit, 100);
    EXPECT_EQ(differing, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ShadeOffScreen,
    ::testing::Values(
        OffScreenCase{"OneFractal", "Shade.Count=1 1\nShade.MinPoints=1000000\n", 120, -1},
        OffScreenCase{"ThreeFractalsOverTwoScreens",
                      "Shade.Count=3 3\nShade.MinPoints=4000\nShade.MinTime=0\n", 200, -1},
        OffScreenCase{"ResizedMidScreen",
                      "Shade.Count=2 2\nShade.MinPoints=4000\nShade.MinTime=0\n", 70, 20}),
    [](const ::testing::TestParamInfo<OffScreenCase>& info) {
        return std::string(info.param.name);
    });

TEST_F(Drawing, OffScreenFramesReachTheWindowWhileDrawing) {
    Start("Solid.Enabled=0\nIntensity.Enabled=0\nShade.Count=1 1\nShade.MinPoints=100000000\n");
    drawing->Pass();
    ASSERT_TRUE(drawing->DrawingOffScreen());
    // The first frame goes out with the first step; later ones once a frame is due.
    EXPECT_GT(LitPixels(), 0);
    const int first = LitPixels();
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < 3 * NimboluxScreenBuffer::kFrameMs) drawing->Pass();
    EXPECT_GT(LitPixels(), first);
}

// The display's depth decides: only a 256-colour display gets the palette.
class Palette : public Drawing, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        ASSERT_NE(platform::headless::Get(), nullptr);
        original = platform::headless::Get()->Screen();
        platform::ScreenInfo screen = original;
        screen.bitsPerPixel = GetParam();
        platform::headless::Reconfigure(screen);
        Drawing::SetUp();
    }
    void TearDown() override {
        Drawing::TearDown();
        platform::headless::Reconfigure(original);
    }
    platform::ScreenInfo original;
};

TEST_P(Palette, ExistsExactlyOnAPaletteDisplay) {
    Start(kEveryStepANewFractal);
    drawing->Pass();
    if (GetParam() != 8) {
        EXPECT_EQ(drawing->Palette().Handle(), nullptr);
        EXPECT_EQ(drawing->Fractal().paletteBase, -1);
        return;
    }
    // 20 reserved colours, then the cube: level (i, j, k) at 20 + 36i + 6j + k.
    HPALETTE palette = drawing->Palette().Handle();
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(drawing->Fractal().paletteBase, 20);
    PALETTEENTRY entries[256];
    ASSERT_EQ(GetPaletteEntries(palette, 0, 256, entries), 236u);
    for (int i = 0; i < 6; ++i) {
        for (int j = 0; j < 6; ++j) {
            for (int k = 0; k < 6; ++k) {
                const PALETTEENTRY& entry = entries[20 + 36 * i + 6 * j + k];
                EXPECT_EQ(entry.peRed, 51 * i);
                EXPECT_EQ(entry.peGreen, 51 * j);
                EXPECT_EQ(entry.peBlue, 51 * k);
                EXPECT_EQ(entry.peFlags, PC_NOCOLLAPSE);
            }
        }
    }
    for (int pass = 0; pass < 20; ++pass) {
        drawing->Pass();
        EXPECT_EQ(drawing->Fractal().paletteBase, 20);
    }
}

TEST_P(Palette, ShadeIsDrawnOffScreenOnlyWithoutAPalette) {
    Start("Solid.Enabled=0\nIntensity.Enabled=0\n");
    drawing->Pass();
    EXPECT_EQ(drawing->DrawingOffScreen(), GetParam() != 8);
}

TEST_P(Palette, FractalsReachTheScreen) {
    Start(
        "Shade.Enabled=0\nSolid.Count=1 1\nSolid.MinPoints=20000\nSolid.MinTime=0\n"
        "Solid.MinIntensity=300\nSolid.Scale=1 1\nSolid.Centre=0\n");
    for (int pass = 0; pass < 150; ++pass) drawing->Pass();
    EXPECT_GT(LitPixels(), 100);
}

INSTANTIATE_TEST_SUITE_P(Depths, Palette, ::testing::Values(8, 16, 24, 32),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::to_string(info.param) + "Bits";
                         });

}  // namespace
