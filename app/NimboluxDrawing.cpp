#include "app/NimboluxDrawing.h"

#include "IFS/IFSRandom.h"
#include "framework/qbScreenSaverWindow.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <ctime>

namespace {

// NIMBOLUX_SEED fixes the seed for reproducible runs; otherwise it is the time in seconds.
unsigned DrawingSeed() {
    if (const char* text = std::getenv("NIMBOLUX_SEED"); text && *text) {
        char* end = nullptr;
        unsigned long seed = std::strtoul(text, &end, 10);
        if (end && *end == '\0') return static_cast<unsigned>(seed);
    }
    return static_cast<unsigned>(std::time(nullptr));
}

RECT ClientRect(HWND window) {
    RECT client = {0, 0, 0, 0};
    GetClientRect(window, &client);
    return client;
}

}  // namespace

NimboluxDrawing::NimboluxDrawing(HWND window, const std::atomic<int>& stopRequested, HANDLE wake)
    : window(window),
      stopRequested(stopRequested),
      wake(wake),
      client(ClientRect(window)),
      palette(window) {
    IFSSeedRandom(DrawingSeed());
    for (int system = 0; system < kColourSystems; ++system) {
        profiles[system] = std::make_unique<NimboluxINI>(static_cast<IFSColourSystem>(system));
        if (profiles[system]->ReadEnabled()) colourSystems[colourSystemCount++] = system;
    }
    if (colourSystemCount == 0) colourSystems[colourSystemCount++] = 0;  // Solid
}

bool NimboluxDrawing::Pass() {
    if (Stopping()) {
        // What was drawn off screen reaches the window before the loop ends.
        buffer.End();
        return false;
    }
    // Nothing is begun or drawn for nobody, not even a fractal that is due.
    if (Unseen()) {
        RestWhileUnseen();
        return true;
    }
    if (first || FractalComplete()) BeginFractal();
    if (Stopping()) return true;
    if (PictureStill()) {
        RestUntilDue();
        return true;
    }
    DrawOneStep();
    if (pointsPerSecond > 0) KeepPace();
    return true;
}

bool NimboluxDrawing::PictureStill() const {
    // Most passes end here, before the clock is read.
    if (!still.StillFor(kShortestStillRun)) return false;
    // Had the last new pixel been found `run` watched points ago, a point would find one with a
    // chance of about 1 in `run`; drawing on would then light about pointsToCome / run more.
    // The run asked for is kStillFactor times the points the fractal would still draw before it
    // is due, at the rate it has drawn so far, so that fewer than one is expected even of
    // attractors whose rare corners turn up in bursts (bench_solid_rest measures the rule).
    const DWORD now = GetTickCount();
    const std::int64_t left = static_cast<std::int64_t>(minTimeMs) - (now - fractalStart);
    const std::int64_t drawingMs = std::max<std::int64_t>(now - drawingStart, 1);
    const std::int64_t pointsToCome = fractal.pointsDrawn * std::max<std::int64_t>(left, 0) /
                                      drawingMs;
    return still.StillFor(std::max(kShortestStillRun, kStillFactor * pointsToCome));
}

bool NimboluxDrawing::FractalComplete() const {
    // Unsigned tick difference: right across the counter's wrap, and minTimeMs is never
    // negative.
    DWORD elapsed = GetTickCount() - fractalStart;
    return fractal.pointsDrawn >= settings.minPoints && elapsed >= static_cast<DWORD>(minTimeMs);
}

void NimboluxDrawing::BeginFractal() {
    first = false;
    --fractalsLeft;
    bool newScreen = fractalsLeft <= 0;
    if (newScreen) BeginScreen();
    // The time to generate and fit the fractal counts towards its MinTime.
    fractalStart = GetTickCount();
    const NimboluxINI& current = *profiles[profile];
    if (newScreen) {
        fractalsLeft = settings.countMin;
        if (settings.countMax > settings.countMin) {
            fractalsLeft += IFSRandom() % (settings.countMax - settings.countMin);
        }
        minTimeMs = NimboluxScreenSettings::ReadMinTimeMs(current);
        fractalsOnScreen = 0;
    }
    ruleSystem = ruleSystems[IFSRandom() % ruleSystemCount];
    int minRules = 1;
    int maxRules = 1;
    NimboluxScreenSettings::ReadRules(current, ruleSystem, minRules, maxRules);

    fractal.NewRandom(ruleSystem, minRules, maxRules, settings.minIntensity, profile);
    if (palette.Handle()) fractal.paletteBase = palette.CubeBase();
    fractal.FitRange(kFitSamples);
    fractal.ScaleAndCentre(settings.centre, settings.scaleMin, settings.scaleMax);
    fractal.pointsDrawn = 0;
    if (!Stopping() && IsWindow(window)) {
        // Taken again for each fractal: a window drawn inside another program's may be resized.
        client = ClientRect(window);
        ChooseWhereToDraw(newScreen);
        fractal.PrepareDisplay(window, client.right, client.bottom, 0, 0);
        if (history) history->Record(fractal, client.right, client.bottom);
    }
    qbScreenSaverWindow::NudgeCursor();
    still.Reset(fractal);
    drawingStart = GetTickCount();
    ++fractalsBegun;
    ++fractalsOnScreen;
}

void NimboluxDrawing::BeginScreen() {
    // The last screen's final frame reaches the window before the window is cleared.
    buffer.End();
    if (!Stopping()) palette.Realise(window);
    ClearScreen();
    fractal.ClearIntensityBuffers();
    profile = colourSystems[IFSRandom() % colourSystemCount];
    ChooseRuleSystems();
    settings = NimboluxScreenSettings::Read(*profiles[profile]);
    pointsPerSecond = NimboluxScreenSettings::ReadPointsPerSecond();
    ++screensBegun;
}

void NimboluxDrawing::ClearScreen() {
    // UpdateWindow has the main thread erase the window with its black class brush, and waits
    // for it.
    if (Stopping()) return;
    InvalidateRect(window, nullptr, TRUE);
    if (Stopping()) return;
    UpdateWindow(window);
}

void NimboluxDrawing::ChooseRuleSystems() {
    ruleSystemCount = 0;
    for (int system = 0; system < kRuleSystems; ++system) {
        if (profiles[profile]->ReadRuleSystemEnabled(system))
            ruleSystems[ruleSystemCount++] = system;
    }
    if (ruleSystemCount == 0) ruleSystems[ruleSystemCount++] = 0;  // Linear
}

void NimboluxDrawing::ChooseWhereToDraw(bool newScreen) {
    if (newScreen && shadeOffScreen && profile == Shade && !palette.Handle())
        buffer.Begin(window, client.right, client.bottom);
    // A window resized in the middle of a screen (inside another program's) keeps what it
    // shows, and the rest of the screen is drawn on it.
    if (buffer.Active() && !buffer.Holds(client.right, client.bottom)) buffer.End();
    fractal.lentPixels = buffer.Lend();
}

void NimboluxDrawing::DrawOneStep() {
    // Off screen there is no palette (the buffer is made only without one).
    const bool offScreen = buffer.Active();
    HDC dc = offScreen ? buffer.Dc() : GetDC(window);
    if (!dc) return;
    {
        NimboluxPaletteSelection selection(dc, palette.Handle());
        still.BeforeStep(fractal);
        fractal.DrawStep(dc);
    }
    if (offScreen)
        buffer.ShowWhenDue();
    else
        ReleaseDC(window, dc);
    WatchPicture();
}

void NimboluxDrawing::WatchPicture() {
    // Shade and Intensity pictures change with every point; a Solid one is watched once it has
    // its points, and only when the loop can sleep.
    still.StepDrawn(fractal);
    if (wake && profile == Solid && fractal.pointsDrawn >= settings.minPoints) still.Watch(fractal);
}

void NimboluxDrawing::RestUntilDue() {
    const std::int64_t left = static_cast<std::int64_t>(minTimeMs) -
                              static_cast<DWORD>(GetTickCount() - fractalStart);
    if (left <= 0) return;
    ++rests;
    WaitForWake(static_cast<DWORD>(left));
}

void NimboluxDrawing::KeepPace() {
    // The step is due when the points drawn so far fit the rate: points * 1000 / rate ms after
    // the fractal's drawing began.
    const std::int64_t dueMs =
        static_cast<std::int64_t>(fractal.pointsDrawn) * 1000 / pointsPerSecond;
    const std::int64_t aheadMs = dueMs - static_cast<DWORD>(GetTickCount() - drawingStart);
    if (aheadMs > 0) WaitForWake(static_cast<DWORD>(std::min<std::int64_t>(aheadMs, INT_MAX)));
}

void NimboluxDrawing::WaitForWake(DWORD ms) {
    if (!wake || Stopping()) return;
    // What was drawn off screen reaches the window before the thread sleeps.
    buffer.Show();
    // A viewer who goes away ends the wait, so that the rest that follows holds the schedule.
    HANDLE handles[2] = {wake, viewer ? viewer->Changed() : nullptr};
    WaitForMultipleObjects(handles[1] ? 2 : 1, handles, FALSE, ms);
}

void NimboluxDrawing::RestWhileUnseen() {
    // The last frame drawn off screen is what a returning viewer sees first.
    buffer.Show();
    ++unseenRests;
    const DWORD start = GetTickCount();
    HANDLE handles[2] = {wake, viewer->Changed()};
    const DWORD count = handles[1] ? 2 : 1;
    // The stop event stays set once set, and the viewer's is set at each change after the value
    // is stored: each wait ends when there is something to look at, and nothing is missed.
    while (!viewer->Sees() && !Stopping()) WaitForMultipleObjects(count, handles, FALSE, INFINITE);
    // The fractal's clock stood still with the viewer: its MinTime, its pace and the still
    // picture's reckoning go on from where they were.
    const DWORD rested = GetTickCount() - start;
    fractalStart += rested;
    drawingStart += rested;
}
