// The rule that picks a backend from the environment and the program's mode, without starting
// one: the saver goes to Wayland on a Wayland desktop, everything else stays on X11, and
// NIMBOLUX_BACKEND forces either.
#include "backend/BackendChoice.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(BackendChoiceRule, PicksByNameDisplayAndMode) {
    const struct {
        const char* backend;
        const char* wayland;
        bool hostWindow;
        bool saver;
        BackendKind expected;
    } cases[] = {
        {"", "wayland-1", false, true, BackendKind::Wayland},
        {"", "wayland-1", false, false, BackendKind::X11},  // settings stay on X11
        {"", "wayland-1", true, true, BackendKind::X11},    // a hack draws in the daemon's window
        {"", "", false, true, BackendKind::X11},
        {"x11", "wayland-1", false, true, BackendKind::X11},
        {"wayland", "", false, false, BackendKind::Wayland},
        {"wayland", "", true, false, BackendKind::Wayland},
        {"headless", "wayland-1", false, true, BackendKind::Headless},
        {"mir", "wayland-1", false, true, BackendKind::Wayland},
    };
    for (const auto& c : cases) {
        BackendRequest request;
        request.backend = c.backend;
        request.waylandDisplay = c.wayland;
        request.hostWindow = c.hostWindow;
        request.saver = c.saver;
        const BackendChoice choice = ChooseBackend(request);
        EXPECT_EQ(choice.kind, c.expected) << c.backend << " " << c.wayland << " " << c.saver;
        EXPECT_EQ(choice.warning.empty(), std::string(c.backend) != "mir") << c.backend;
    }
}

TEST(BackendChoiceRule, TheSaverSwitchIsReadAsTheApplicationReadsIt) {
    const struct {
        const char* tail;
        bool saver;
    } cases[] = {
        {"/s", true},      {"-S", true}, {"s", true},    {"screen", true}, {"/c", false},
        {"/c:123", false}, {"", false},  {"//s", false}, {"/p 12", false}, {"/", false},
    };
    for (const auto& c : cases) EXPECT_EQ(CommandLineStartsSaver(c.tail), c.saver) << c.tail;
    EXPECT_FALSE(CommandLineStartsSaver(nullptr));
}

}  // namespace
}  // namespace platform
