// The headless screen's own controls, for tests and tools: inject
// input as a person would give it, read what the screen shows, reconfigure it. Every call is
// safe from any thread and does nothing (or answers null/false) when the current backend is not
// the headless one.
#ifndef NIMBOLUX_PLATFORM_BACKEND_HEADLESS_HEADLESS_H
#define NIMBOLUX_PLATFORM_BACKEND_HEADLESS_HEADLESS_H

#include "backend/Backend.h"
#include "backend/headless/HeadlessBackend.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Surface;

namespace headless {

// The current backend if it is the headless one, else null.
HeadlessBackend* Get();

// Keys by virtual-key code. A key down types what a US keyboard types for it (with Shift and
// Control as held), unless `text` says otherwise.
void KeyDown(UINT virtualKey, std::optional<std::string> text = std::nullopt);
void KeyUp(UINT virtualKey);
// Buttons 1 left, 2 middle, 3 right.
void ButtonDown(int button);
void ButtonUp(int button);
// Moves the pointer to a screen position (clamped to the screen).
void MoveTo(int x, int y);
// Positive turns away from the user, in multiples of WHEEL_DELTA (120).
void Wheel(int delta, bool horizontal = false);
// The close box of a managed window.
void RequestClose(NativeWindow window);
// The display goes away, as when the X server ends under the program.
void LoseDisplay();
// Whether anyone can see a window (a real display's sleeping monitor or covered window); the
// headless screen itself never hides one. Sent on changes only, as real backends send it.
void SetSeen(NativeWindow window, bool seen);
// The window goes with another program's window that held it (a hack's host destroyed).
void DestroyHolder(NativeWindow window);

std::shared_ptr<const Surface> Screen();
bool CursorVisible();
POINT Cursor();
int Beeps();
std::vector<HeadlessWindow> Windows();  // bottom to top

// How a window manager would frame windows and move the focus; HeadlessWindowManager{} (the
// start: one that frames nothing) restores the first state.
void SetWindowManager(const HeadlessWindowManager& manager);

// The system palette as GDI last gave it to the display (Backend::SetSystemPalette), 0x00RRGGBB.
std::array<std::uint32_t, 256> SystemPalette();

// A fresh black screen of another size or depth; GDI's display follows (8 bits: a palette device
// whose system palette starts again with only the static colours).
void Reconfigure(const ScreenInfo& screen);

}  // namespace headless
}  // namespace platform

#endif
