// The state and schedule of the drawing thread: which profile governs each screen, which rule
// system each fractal uses, how many fractals share a screen, how long each is drawn, and the
// batches of points that draw it. One Pass() is one turn of the drawing loop.
#ifndef NIMBOLUX_APP_NIMBOLUXDRAWING_H
#define NIMBOLUX_APP_NIMBOLUXDRAWING_H

#include <windows.h>

#include "IFS/GuiIFS.h"
#include "app/NimboluxPalette.h"
#include "app/NimboluxScreenSettings.h"
#include "settings/NimboluxINI.h"

#include <array>
#include <atomic>
#include <memory>

class NimboluxDrawing {
public:
    static constexpr int kColourSystems = 3;
    static constexpr int kRuleSystems = 5;
    static constexpr int kFitSamples = 10000;

    // Seeds the random generator (NIMBOLUX_SEED, else the time), reads the enabled colour
    // systems and builds the palette of a 256-colour display.
    NimboluxDrawing(HWND window, const std::atomic<int>& stopRequested);
    NimboluxDrawing(const NimboluxDrawing&) = delete;
    NimboluxDrawing& operator=(const NimboluxDrawing&) = delete;

    // One turn: begins a fractal (and a screen) when the current one has had its points and its
    // time, then draws one batch. Returns false, doing nothing, once a stop is requested.
    bool Pass();

    // What the schedule has done so far, for those who watch it.
    int ScreensBegun() const { return screensBegun; }
    int FractalsBegun() const { return fractalsBegun; }
    int FractalsOnScreen() const { return fractalsOnScreen; }
    int Profile() const { return profile; }
    int RuleSystem() const { return ruleSystem; }
    const NimboluxScreenSettings& Settings() const { return settings; }
    int MinTimeMs() const { return minTimeMs; }
    const NimboluxPalette& Palette() const { return palette; }
    const GuiIFSFractal& Fractal() const { return fractal; }

private:
    bool Stopping() const { return stopRequested.load() != 0; }
    bool FractalComplete() const;
    void BeginFractal();
    void BeginScreen();
    void ClearScreen();
    void ChooseRuleSystems();
    void DrawOneStep();

    HWND window;
    const std::atomic<int>& stopRequested;
    std::array<std::unique_ptr<NimboluxINI>, kColourSystems> profiles;
    std::array<int, kColourSystems> colourSystems{};
    int colourSystemCount = 0;
    std::array<int, kRuleSystems> ruleSystems{};
    int ruleSystemCount = 0;
    RECT client;  // taken at each fractal: the drawing area is right x bottom pixels
    GuiIFSFractal fractal;
    NimboluxPalette palette;

    int profile = 0;
    int ruleSystem = 0;
    NimboluxScreenSettings settings;
    int minTimeMs = 0;
    int fractalsLeft = 0;
    DWORD fractalStart = 0;
    bool first = true;

    int screensBegun = 0;
    int fractalsBegun = 0;
    int fractalsOnScreen = 0;
};

#endif
