/*
 * Runs each test against a live X server over two connections, the backend's and the probe's.
 * SetUp opens the probe before it creates the backend, and skips the test if the environment is
 * unsuitable. The window helpers and ReadFirst build on ReadUntil, which pumps the backend's input
 * into a list until a condition holds or time runs out. Events read by one helper are consumed, so
 * a later read does not see them again.
 */
#include "backend/x11/TestDisplay.h"

#include <X11/extensions/XTest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>

namespace platform::testing {

namespace {

using Clock = std::chrono::steady_clock;

bool RunningHeadless() {
    const char* backend = std::getenv("NIMBOLUX_BACKEND");
    return backend != nullptr && std::string(backend) == "headless";
}

}  // namespace

void X11Test::SetUp() {
    if (RunningHeadless())
        GTEST_SKIP() << "x11 tests run on their own Xvfb (ctest: x11_under_xvfb)";
    // A skip further down leaves this connection open; TearDown still runs then and closes it.
    probe = XOpenDisplay(nullptr);
    if (probe == nullptr) GTEST_SKIP() << "no X display";
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(probe, &event, &error, &major, &minor)) {
        GTEST_SKIP() << "the X server has no XTEST";
    }
    backend = CreateX11Backend();
    ASSERT_NE(backend, nullptr);
}

void X11Test::TearDown() {
    backend.reset();
    if (probe != nullptr) XCloseDisplay(probe);
}

void X11Test::RecreateBackend(const X11BackendOptions& options) {
    // Resetting first ends the old backend before the new one is made; assignment alone would have
    // both alive for a moment. Window handles from the old one must not be used afterwards.
    backend.reset();
    backend = CreateX11Backend(options);
    ASSERT_NE(backend, nullptr);
}

NativeWindow X11Test::OpenWindow(TopLevelStyle style) {
    const NativeWindow window = backend->CreateTopLevel(style);
    EXPECT_NE(window, 0u);
    // Waiting for the exposure matters to callers that draw or read pixels at once, since mapping
    // is asynchronous.
    backend->ShowTopLevel(window, true);
    const auto events = ReadUntil([&](const std::vector<InputEvent>& read) {
        return std::any_of(read.begin(), read.end(), [&](const InputEvent& event) {
            return event.kind == InputKind::Exposed && event.window == window;
        });
    });
    EXPECT_FALSE(OfKind(events, InputKind::Exposed).empty()) << "window never exposed";
    return window;
}

NativeWindow X11Test::OpenPopup(int x, int y, int width, int height, bool topmost) {
    TopLevelStyle style;
    style.x = x;
    style.y = y;
    style.width = width;
    style.height = height;
    style.popup = true;
    style.topmost = topmost;
    return OpenWindow(style);
}

void X11Test::SyncBackend() {
    // A round trip on the backend's own connection: the server answers after the earlier requests.
    backend->CursorPos();
}

std::vector<InputEvent> X11Test::ReadUntil(
    const std::function<bool(const std::vector<InputEvent>&)>& done) {
    std::vector<InputEvent> events;
    // The condition sees everything read so far, not just the newest batch. On a timeout the
    // partial list is returned without a failure, so callers must check it.
    const auto deadline = Clock::now() + std::chrono::seconds(2);
    while (!done(events) && Clock::now() < deadline) backend->WaitForInput(50, events);
    return events;
}

std::vector<InputEvent> X11Test::ReadFor(int milliseconds) {
    std::vector<InputEvent> events;
    // Runs for the full time even when events arrive, so an empty result means that none came in
    // that period.
    const auto deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
    while (Clock::now() < deadline) backend->WaitForInput(10, events);
    return events;
}

InputEvent X11Test::ReadFirst(InputKind kind) {
    const auto events =
        ReadUntil([&](const std::vector<InputEvent>& read) { return !OfKind(read, kind).empty(); });
    const auto found = OfKind(events, kind);
    if (found.empty()) {
        ADD_FAILURE() << "no event of kind " << static_cast<int>(kind);
        // The failure above does not stop the test, so the caller goes on with a default event.
        return InputEvent{};
    }
    return found.front();
}

std::vector<InputEvent> OfKind(const std::vector<InputEvent>& events, InputKind kind) {
    std::vector<InputEvent> found;
    std::copy_if(events.begin(), events.end(), std::back_inserter(found),
                 [&](const InputEvent& event) { return event.kind == kind; });
    return found;
}

}  // namespace platform::testing
