#include "app/NimboluxDrawing.h"

#include "IFS/IFSRandom.h"
#include "framework/qbScreenSaverWindow.h"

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

NimboluxDrawing::NimboluxDrawing(HWND window, const std::atomic<int>& stopRequested)
    : window(window), stopRequested(stopRequested), client(ClientRect(window)), palette(window) {
    IFSSeedRandom(DrawingSeed());
    for (int system = 0; system < kColourSystems; ++system) {
        profiles[system] = std::make_unique<NimboluxINI>(static_cast<IFSColourSystem>(system));
        if (profiles[system]->ReadEnabled()) colourSystems[colourSystemCount++] = system;
    }
    if (colourSystemCount == 0) colourSystems[colourSystemCount++] = 0;  // Solid
}

bool NimboluxDrawing::Pass() {
    if (Stopping()) return false;
    if (first || FractalComplete()) BeginFractal();
    if (!Stopping()) DrawOneStep();
    return true;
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
        fractal.PrepareDisplay(window, client.right, client.bottom, 0, 0);
    }
    qbScreenSaverWindow::NudgeCursor();
    ++fractalsBegun;
    ++fractalsOnScreen;
}

void NimboluxDrawing::BeginScreen() {
    if (!Stopping()) palette.Realise(window);
    ClearScreen();
    fractal.ClearIntensityBuffers();
    profile = colourSystems[IFSRandom() % colourSystemCount];
    ChooseRuleSystems();
    settings = NimboluxScreenSettings::Read(*profiles[profile]);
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

void NimboluxDrawing::DrawOneStep() {
    HDC dc = GetDC(window);
    if (!dc) return;
    {
        NimboluxPaletteSelection selection(dc, palette.Handle());
        fractal.DrawStep(dc);
    }
    ReleaseDC(window, dc);
}
