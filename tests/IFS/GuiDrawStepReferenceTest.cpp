// DrawStep sets only the pixels a batch changes; these tests hold it to the plain plotting it
// stands for: after every step its canvas equals that of a twin drawn from the same generator
// states with one SetPixel for every visible point. The scenarios are the ones in which what a
// picture has shown could be mistaken: pixels that saturate, several pictures on one screen,
// maxima cleared in the middle of a picture, another device context, a colour changed between
// steps, palette colours; each also with the canvas's pixels lent to the drawn fractal, which
// then stores into them itself (except for palette colours, which still go through SetPixel).
#include "IFS/GuiIFS.h"
#include "IFS/GuiIFSMapping.h"
#include "IFS/IFSRandom.h"
#include "tests/IFS/GuiMemoryCanvas.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

namespace {

constexpr int kWidth = 40;
constexpr int kHeight = 30;

// One batch plotted point by point, as DrawStep is specified: Iterate, then one SetPixel per
// visible point in its colour system's colour.
void ReferenceStep(GuiIFSFractal& fractal, HDC dc) {
    const bool shaded = fractal.colourSystem == Shade;
    IFSColour pointColours[GuiIFSFractal::batchSize];
    fractal.Iterate(GuiIFSFractal::batchSize, fractal.points.get(),
                    shaded ? pointColours : nullptr);
    fractal.pointsDrawn += GuiIFSFractal::batchSize;
    for (int i = 0; i < GuiIFSFractal::batchSize; ++i) {
        std::int32_t px = 0, py = 0;
        if (!fractal.PointToPixel(fractal.points[i].x, fractal.points[i].y, px, py)) continue;
        COLORREF colour =
            RGB(fractal.solidColour.red, fractal.solidColour.green, fractal.solidColour.blue);
        if (shaded) {
            const IFSColour& c = pointColours[i];
            colour = RGB(c.red, c.green, c.blue);
        } else if (fractal.colourSystem == Intensity) {
            colour = fractal.PlotIntensity(px, py);
        }
        SetPixel(dc, fractal.xOrigin + px, fractal.yOrigin + py,
                 guiifs::DeviceColour(fractal.paletteBase, colour));
    }
}

// The fractal under test and its twin, drawn step by step from the same generator states.
struct Pair {
    GuiIFSFractal drawn;
    GuiIFSFractal reference;

    void Begin(std::int32_t ruleSystem, std::int32_t colourSystem, std::int32_t paletteBase,
               std::int32_t xOrigin) {
        drawn.NewRandom(ruleSystem, 3, 5, 128, colourSystem);
        drawn.paletteBase = paletteBase;
        drawn.FitRange(2000);
        reference = drawn;
        const std::uint32_t state = ifsRandomState;
        drawn.PrepareDisplay(NULL, kWidth - xOrigin, kHeight, xOrigin, 0);
        ifsRandomState = state;
        reference.PrepareDisplay(NULL, kWidth - xOrigin, kHeight, xOrigin, 0);
    }
    void Steps(int steps, MemoryCanvas& canvas, MemoryCanvas& referenceCanvas) {
        for (int i = 0; i < steps; ++i) {
            const std::uint32_t state = ifsRandomState;
            drawn.DrawStep(canvas.Dc());
            const std::uint32_t after = ifsRandomState;
            ifsRandomState = state;
            ReferenceStep(reference, referenceCanvas.Dc());
            ASSERT_EQ(ifsRandomState, after);
        }
    }
};

void ExpectSamePixels(const MemoryCanvas& canvas, const MemoryCanvas& reference,
                      const std::string& what) {
    int differing = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (canvas.Pixel(x, y) != reference.Pixel(x, y) && ++differing <= 3) {
                ADD_FAILURE() << what << ": pixel (" << x << ", " << y << ") is " << std::hex
                              << canvas.Pixel(x, y) << ", plain plotting gives "
                              << reference.Pixel(x, y);
            }
        }
    }
    EXPECT_EQ(differing, 0) << what;
}

enum class Scenario {
    OnePicture,           // long enough for Intensity pixels to reach the top level
    ThreePictures,        // one screen: pictures drawn over each other, maxima accumulating
    MaximaClearedMidway,  // a new screen in the middle of a picture: canvas and maxima cleared
    AnotherDcMidway,      // the second half of the picture drawn into another canvas
    ColourChangedMidway,  // the solid colour changed between steps without PrepareDisplay
};

struct Case {
    const char* name;
    IFSColourSystem colourSystem;
    IFSRuleSystem ruleSystem;
    Scenario scenario;
    std::int32_t paletteBase = -1;
    std::int32_t xOrigin = 0;
    bool lent = false;  // the first canvas's pixels lent to the drawn fractal
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class DrawStepAgainstPlainPlotting : public ::testing::TestWithParam<Case> {};

TEST_P(DrawStepAgainstPlainPlotting, EveryStepLeavesTheSamePixels) {
    const Case& c = GetParam();
    MemoryCanvas canvas(kWidth, kHeight), reference(kWidth, kHeight);
    MemoryCanvas otherCanvas(kWidth, kHeight), otherReference(kWidth, kHeight);
    ASSERT_TRUE(canvas.Ready() && reference.Ready() && otherCanvas.Ready() &&
                otherReference.Ready());
    IFSSeedRandom(17);
    Pair pair;
    if (c.lent) pair.drawn.lentPixels = canvas.Lend();
    const int pictures = c.scenario == Scenario::ThreePictures ? 3 : 1;
    for (int picture = 0; picture < pictures; ++picture) {
        pair.Begin(c.ruleSystem, c.colourSystem, c.paletteBase, c.xOrigin);
        pair.Steps(150, canvas, reference);
        switch (c.scenario) {
            case Scenario::MaximaClearedMidway:
                canvas.Clear();
                reference.Clear();
                pair.drawn.ClearIntensityBuffers();
                pair.reference.ClearIntensityBuffers();
                break;
            case Scenario::ColourChangedMidway:
                pair.drawn.solidColour = pair.reference.solidColour = {10, 250, 90};
                break;
            default:
                break;
        }
        if (c.scenario == Scenario::AnotherDcMidway) {
            pair.Steps(150, otherCanvas, otherReference);
            ExpectSamePixels(otherCanvas, otherReference, "the other canvas");
        } else {
            pair.Steps(150, canvas, reference);
        }
        ExpectSamePixels(canvas, reference, "picture " + std::to_string(picture));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scenarios, DrawStepAgainstPlainPlotting,
    ::testing::Values(
        Case{"SolidLinear", Solid, Linear, Scenario::OnePicture},
        Case{"SolidTrigOffset", Solid, Trig, Scenario::OnePicture, -1, 7},
        Case{"SolidPalette", Solid, Linear, Scenario::OnePicture, 10},
        Case{"SolidThreePictures", Solid, SignedSquareRoot, Scenario::ThreePictures},
        Case{"SolidAnotherDc", Solid, Linear, Scenario::AnotherDcMidway},
        Case{"SolidColourChanged", Solid, Linear, Scenario::ColourChangedMidway},
        Case{"ShadeLinear", Shade, Linear, Scenario::OnePicture},
        Case{"ShadeThreePictures", Shade, LinearTrigCombo, Scenario::ThreePictures},
        Case{"IntensityLinear", Intensity, Linear, Scenario::OnePicture},
        Case{"IntensityPalette", Intensity, TrigSquared, Scenario::OnePicture, 10},
        Case{"IntensityThreePictures", Intensity, Linear, Scenario::ThreePictures},
        Case{"IntensityMaximaCleared", Intensity, Linear, Scenario::MaximaClearedMidway},
        Case{"IntensityAnotherDc", Intensity, Trig, Scenario::AnotherDcMidway},
        Case{"SolidLent", Solid, Linear, Scenario::ThreePictures, -1, 0, true},
        Case{"SolidLentPalette", Solid, Linear, Scenario::OnePicture, 10, 0, true},
        Case{"ShadeLent", Shade, Linear, Scenario::ThreePictures, -1, 0, true},
        Case{"ShadeLentOffset", Shade, Trig, Scenario::OnePicture, -1, 7, true},
        Case{"ShadeLentAnotherDc", Shade, Linear, Scenario::AnotherDcMidway, -1, 0, true},
        Case{"IntensityLent", Intensity, Linear, Scenario::MaximaClearedMidway, -1, 0, true},
        Case{"IntensityLentPalette", Intensity, TrigSquared, Scenario::OnePicture, 10, 0, true}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
