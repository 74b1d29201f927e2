// Whether anyone can see our windows on a real X server: the monitor's power state (DPMS, from a
// stand-in, since Xvfb has none), a window fully covered by another client's or unmapped, and in
// hack mode the host window of another client unmapped, covered or destroyed.
// The fixture first: gtest must come before Xlib's macros.
#include "backend/x11/TestDisplay.h"

#include "backend/x11/X11DisplayPower.h"

#include <atomic>
#include <cstdlib>
#include <memory>
#include <string>

namespace platform::testing {
namespace {

// What the stand-in's monitor does, and how often it was asked.
struct FakeMonitor {
    std::atomic<bool> available{true};
    std::atomic<bool> on{true};
    std::atomic<int> asked{0};
};

class FakePower final : public x11::X11DisplayPower {
public:
    explicit FakePower(std::shared_ptr<FakeMonitor> monitor) : monitor(std::move(monitor)) {}
    bool Available() override { return monitor->available.load(); }
    bool MonitorOn() override {
        ++monitor->asked;
        return monitor->on.load();
    }

private:
    std::shared_ptr<FakeMonitor> monitor;
};

X11BackendOptions WithMonitor(const std::shared_ptr<FakeMonitor>& monitor) {
    X11BackendOptions options;
    options.displayPower = [monitor](_XDisplay*) { return std::make_unique<FakePower>(monitor); };
    return options;
}

// The Visibility events of one window, in order.
std::vector<bool> SeenChanges(const std::vector<InputEvent>& events, NativeWindow window) {
    std::vector<bool> changes;
    for (const InputEvent& event : OfKind(events, InputKind::Visibility))
        if (event.window == window) changes.push_back(event.visible);
    return changes;
}

class X11Visibility : public X11Test {
protected:
    void SetUp() override {
        X11Test::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        RecreateBackend(WithMonitor(monitor));
    }
    void TearDown() override {
        if (cover != None && probe != nullptr) XDestroyWindow(probe, cover);
        X11Test::TearDown();
    }

    // Reads until the window's visibility has changed `count` times, or two seconds pass.
    std::vector<bool> ReadChanges(NativeWindow window, std::size_t count = 1) {
        return SeenChanges(ReadUntil([&](const std::vector<InputEvent>& read) {
                               return SeenChanges(read, window).size() >= count;
                           }),
                           window);
    }

    // A window of the probe over (x, y, width, height), above everything.
    void Cover(int x, int y, int width, int height) {
        XSetWindowAttributes attributes{};
        attributes.override_redirect = True;
        cover =
            XCreateWindow(probe, DefaultRootWindow(probe), x, y, width, height, 0, CopyFromParent,
                          InputOutput, CopyFromParent, CWOverrideRedirect, &attributes);
        XMapRaised(probe, cover);
        XSync(probe, False);
    }
    void Uncover() {
        XDestroyWindow(probe, cover);
        XSync(probe, False);
        cover = None;
    }

    std::shared_ptr<FakeMonitor> monitor = std::make_shared<FakeMonitor>();
    Window cover = None;
};

TEST_F(X11Visibility, AMonitorOutOfPowerHidesTheWindowsUntilItIsOnAgain) {
    const NativeWindow saver = OpenPopup(0, 0, 200, 150);
    const NativeWindow other = OpenPopup(300, 0, 50, 50, false);
    EXPECT_TRUE(SeenChanges(ReadFor(300), saver).empty()) << "a window starts out seen";
    monitor->on = false;
    const auto events = ReadUntil([&](const std::vector<InputEvent>& read) {
        return !SeenChanges(read, saver).empty() && !SeenChanges(read, other).empty();
    });
    EXPECT_EQ(SeenChanges(events, saver), std::vector<bool>{false});
    EXPECT_EQ(SeenChanges(events, other), std::vector<bool>{false});
    monitor->on = true;
    EXPECT_EQ(ReadChanges(saver), std::vector<bool>{true});
}

TEST_F(X11Visibility, ThePowerStateIsAskedAboutOnceASecondAndNeverWithoutDpms) {
    OpenPopup(0, 0, 100, 100);
    ReadFor(100);
    const int before = monitor->asked.load();
    ReadFor(2500);
    const int asked = monitor->asked.load() - before;
    EXPECT_GE(asked, 2);
    EXPECT_LE(asked, 4);

    auto none = std::make_shared<FakeMonitor>();
    none->available = false;
    RecreateBackend(WithMonitor(none));
    OpenPopup(0, 0, 100, 100);
    ReadFor(1500);
    EXPECT_EQ(none->asked.load(), 0);
}

TEST_F(X11Visibility, AWindowFullyCoveredOrUnmappedIsUnseen) {
    const NativeWindow saver = OpenPopup(20, 20, 200, 150, false);
    ReadFor(100);
    Cover(30, 30, 50, 50);
    EXPECT_TRUE(SeenChanges(ReadFor(300), saver).empty()) << "partly covered is still seen";
    Uncover();
    Cover(0, 0, 300, 300);
    EXPECT_EQ(ReadChanges(saver), std::vector<bool>{false});
    Uncover();
    EXPECT_EQ(ReadChanges(saver), std::vector<bool>{true});

    backend->ShowTopLevel(saver, false);
    EXPECT_EQ(ReadChanges(saver), std::vector<bool>{false});
    backend->ShowTopLevel(saver, true);
    EXPECT_EQ(ReadChanges(saver), std::vector<bool>{true});
}

// Hack mode: the host belongs to the probe, standing in for the daemon.
class X11HostVisibility : public X11Visibility {
protected:
    void SetUp() override {
        X11Test::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        host = XCreateSimpleWindow(probe, DefaultRootWindow(probe), 40, 40, 320, 200, 0, 0, 0);
        XMapWindow(probe, host);
        XSync(probe, False);
        setenv("XSCREENSAVER_WINDOW", std::to_string(host).c_str(), 1);
        RecreateBackend(WithMonitor(monitor));
    }
    void TearDown() override {
        backend.reset();
        unsetenv("XSCREENSAVER_WINDOW");
        if (probe != nullptr && host != None) XDestroyWindow(probe, host);
        X11Visibility::TearDown();
    }
    // Our full-screen window in the host; what was read meanwhile is kept in `read`.
    NativeWindow OpenInHost() {
        const ScreenInfo screen = backend->Screen();
        TopLevelStyle style;
        style.width = screen.width;
        style.height = screen.height;
        style.popup = true;
        const NativeWindow window = backend->CreateTopLevel(style);
        backend->ShowTopLevel(window, true);
        read = ReadFor(200);
        return window;
    }

    Window host = None;
    std::vector<InputEvent> read;
};

TEST_F(X11HostVisibility, TheHostUnmappedOrCoveredHidesOurWindow) {
    const NativeWindow saver = OpenInHost();
    ASSERT_NE(saver, 0u);
    XUnmapWindow(probe, host);
    XSync(probe, False);
    EXPECT_EQ(ReadChanges(saver), std::vector<bool>{false});
    XMapWindow(probe, host);
    XSync(probe, False);
    EXPECT_EQ(ReadChanges(saver), std::vector<bool>{true});
    Cover(0, 0, 500, 400);
    EXPECT_EQ(ReadChanges(saver), std::vector<bool>{false});
    Uncover();
    EXPECT_EQ(ReadChanges(saver), std::vector<bool>{true});
}

TEST_F(X11HostVisibility, AHostHiddenAtTheStartMakesOurWindowUnseenUntilItIsShown) {
    XUnmapWindow(probe, host);
    XSync(probe, False);
    RecreateBackend(WithMonitor(monitor));
    const NativeWindow saver = OpenInHost();
    ASSERT_NE(saver, 0u);
    EXPECT_EQ(SeenChanges(read, saver), std::vector<bool>{false});
    XMapWindow(probe, host);
    XSync(probe, False);
    EXPECT_EQ(ReadChanges(saver), std::vector<bool>{true});
}

TEST_F(X11HostVisibility, TheHostDestroyedTakesOurWindowWithIt) {
    const NativeWindow saver = OpenInHost();
    ASSERT_NE(saver, 0u);
    XDestroyWindow(probe, host);
    XSync(probe, False);
    host = None;
    const InputEvent gone = ReadFirst(InputKind::Destroyed);
    EXPECT_EQ(gone.window, saver);
    // The backend has forgotten it: nothing more is asked of the server for it.
    backend->DestroyTopLevel(saver);
    EXPECT_TRUE(OfKind(ReadFor(200), InputKind::Destroyed).empty());
}

}  // namespace
}  // namespace platform::testing
