// The state and schedule of the drawing thread: which profile governs each screen, which rule
// system each fractal uses, how many fractals share a screen, how long each is drawn, and the
// batches of points that draw it. One Pass() is one turn of the drawing loop.
#ifndef NIMBOLUX_APP_NIMBOLUXDRAWING_H
#define NIMBOLUX_APP_NIMBOLUXDRAWING_H

#include <windows.h>

#include "IFS/GuiIFS.h"
#include "app/NimboluxHistory.h"
#include "app/NimboluxPalette.h"
#include "app/NimboluxScreenBuffer.h"
#include "app/NimboluxScreenSettings.h"
#include "app/NimboluxStillPicture.h"
#include "app/NimboluxViewer.h"
#include "settings/NimboluxINI.h"

#include <array>
#include <atomic>
#include <memory>

class NimboluxDrawing {
public:
    static constexpr int kColourSystems = 3;
    static constexpr int kRuleSystems = 5;
    static constexpr int kFitSamples = 10000;
    // The shortest run of watched points without a new pixel after which a Solid picture may
    // rest, and how many times the points still to come the run must be.
    static constexpr std::int64_t kShortestStillRun = 1000000;
    static constexpr std::int64_t kStillFactor = 2;

    // Seeds the random generator (NIMBOLUX_SEED, else the time), reads the enabled colour
    // systems and builds the palette of a 256-colour display. `wake`, an event that is set
    // together with stopRequested, lets the loop sleep: a Solid picture that has stopped changing
    // rests until the next fractal is due, and PointsPerSecond paces the steps. Without it the
    // loop draws without pause.
    NimboluxDrawing(HWND window, const std::atomic<int>& stopRequested, HANDLE wake = nullptr);
    NimboluxDrawing(const NimboluxDrawing&) = delete;
    NimboluxDrawing& operator=(const NimboluxDrawing&) = delete;

    // One turn: begins a fractal (and a screen) when the current one has had its points and its
    // time, then draws one batch, or rests while the picture can no longer change. Returns false,
    // doing nothing, once a stop is requested.
    bool Pass();

    // Whether Shade screens on a display without a palette are drawn off screen and copied to
    // the window once a frame (NimboluxScreenBuffer); on unless turned off, from the next screen.
    void DrawShadeOffScreen(bool on) { shadeOffScreen = on; }
    bool DrawingOffScreen() const { return buffer.Active(); }

    // From now on each fractal begun is recorded in `history` (null: none are).
    void RecordTo(NimboluxHistory* recorder) { history = recorder; }
    // From now on the loop rests while `viewer` (null: none) says nobody can see the window:
    // what was drawn off screen is shown, the thread sleeps until someone can see it again or a
    // stop is requested, and the fractal's schedule (its time, its pace) waits with it. Only a
    // loop with a wake event rests.
    void WatchViewer(const NimboluxViewer* watched) { viewer = watched; }

    // Whether the current fractal has had its points and its time: the next pass begins another.
    bool FractalComplete() const;
    // Whether the current picture has stopped changing, so that the next pass rests.
    bool PictureStill() const;

    // What the schedule has done so far, for those who watch it.
    int ScreensBegun() const { return screensBegun; }
    int FractalsBegun() const { return fractalsBegun.load(); }
    int FractalsOnScreen() const { return fractalsOnScreen; }
    int Profile() const { return profile; }
    int RuleSystem() const { return ruleSystem; }
    const NimboluxScreenSettings& Settings() const { return settings; }
    int MinTimeMs() const { return minTimeMs; }
    const NimboluxPalette& Palette() const { return palette; }
    const GuiIFSFractal& Fractal() const { return fractal; }
    int PointsPerSecond() const { return pointsPerSecond; }
    int Rests() const { return rests.load(); }
    // Rests while nobody could see the window, begun so far.
    int UnseenRests() const { return unseenRests.load(); }

private:
    bool Stopping() const { return stopRequested.load() != 0; }
    void BeginFractal();
    void BeginScreen();
    void ClearScreen();
    void ChooseRuleSystems();
    void DrawOneStep();
    // Draws the screen off screen when it is to be, for as long as the window keeps its size.
    void ChooseWhereToDraw(bool newScreen);
    void WatchPicture();
    void RestUntilDue();
    void KeepPace();
    // Shows what was drawn off screen, then waits on `wake` (or a change of what the viewer
    // sees) for up to `ms` milliseconds.
    void WaitForWake(DWORD ms);
    bool Unseen() const { return viewer && wake && !viewer->Sees(); }
    void RestWhileUnseen();

    HWND window;
    const std::atomic<int>& stopRequested;
    HANDLE wake;
    std::array<std::unique_ptr<NimboluxINI>, kColourSystems> profiles;
    std::array<int, kColourSystems> colourSystems{};
    int colourSystemCount = 0;
    std::array<int, kRuleSystems> ruleSystems{};
    int ruleSystemCount = 0;
    RECT client;  // taken at each fractal: the drawing area is right x bottom pixels
    GuiIFSFractal fractal;
    NimboluxPalette palette;
    NimboluxScreenBuffer buffer;
    bool shadeOffScreen = true;

    int profile = 0;
    int ruleSystem = 0;
    NimboluxScreenSettings settings;
    int minTimeMs = 0;
    int fractalsLeft = 0;
    DWORD fractalStart = 0;
    DWORD drawingStart = 0;  // when the current fractal's first step was due
    bool first = true;
    int pointsPerSecond = 0;
    NimboluxStillPicture still;
    NimboluxHistory* history = nullptr;
    const NimboluxViewer* viewer = nullptr;

    int screensBegun = 0;
    int fractalsOnScreen = 0;
    // Read by watchers on other threads.
    std::atomic<int> fractalsBegun{0};
    std::atomic<int> rests{0};
    std::atomic<int> unseenRests{0};
};

#endif
