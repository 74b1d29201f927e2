// Shared fixture of the x11 backend's tests: the backend under test and a second connection of the
// test's own to the same X server, to inject input (XTest) and read back pixels and properties.
// The tests skip when there is no X display, and under the headless test runs (ctest runs them on
// a private Xvfb server of their own instead, so they never type into a desktop session).
#ifndef NIMBOLUX_TESTS_PLATFORM_BACKEND_X11_TESTDISPLAY_H
#define NIMBOLUX_TESTS_PLATFORM_BACKEND_X11_TESTDISPLAY_H

#include "backend/Backend.h"
#include "backend/x11/X11Backend.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <functional>
#include <memory>
#include <vector>

// X's focus event macros would hide InputKind::FocusIn and FocusOut.
#undef FocusIn
#undef FocusOut

namespace platform::testing {

class X11Test : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Re-creates the backend with other options.
    void RecreateBackend(const X11BackendOptions& options);

    // A shown top-level window, once the server has mapped it and it has been exposed.
    NativeWindow OpenWindow(TopLevelStyle style);
    NativeWindow OpenPopup(int x, int y, int width, int height, bool topmost = true);

    // Waits until the server has run every request the backend has sent so far.
    void SyncBackend();
    // Reads input until `done` holds for what has been read, or two seconds pass.
    std::vector<InputEvent> ReadUntil(
        const std::function<bool(const std::vector<InputEvent>&)>& done);
    // Reads input for a short while, for tests that expect nothing more.
    std::vector<InputEvent> ReadFor(int milliseconds);
    // The first event of `kind` read within two seconds; fails the test when none comes.
    InputEvent ReadFirst(InputKind kind);

    Display* probe = nullptr;  // the test's own connection
    std::unique_ptr<Backend> backend;
};

// Events of one kind, in order.
std::vector<InputEvent> OfKind(const std::vector<InputEvent>& events, InputKind kind);

}  // namespace platform::testing

#endif
