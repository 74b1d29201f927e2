// Which backend the process gets: each case runs in a fresh child process, since the choice is
// made once per process. The headless screen comes only when asked for; without a display that
// opens, the program says so and ends at once.
#include "backend/Backend.h"
#include "backend/headless/HeadlessBackend.h"

#include <cstdlib>
#include <ostream>

#include <gtest/gtest.h>

namespace {

[[noreturn]] void ExitWithHeadlessOrNot(const char* backend, const char* display,
                                        const char* wayland = nullptr) {
    if (wayland)
        setenv("WAYLAND_DISPLAY", wayland, 1);
    else
        unsetenv("WAYLAND_DISPLAY");
    if (backend)
        setenv("NIMBOLUX_BACKEND", backend, 1);
    else
        unsetenv("NIMBOLUX_BACKEND");
    if (display)
        setenv("DISPLAY", display, 1);
    else
        unsetenv("DISPLAY");
    std::exit(dynamic_cast<platform::HeadlessBackend*>(&platform::CurrentBackend()) ? 0 : 2);
}

class BackendChoice : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(BackendChoice, HeadlessWhenAskedWithOrWithoutADisplay) {
    EXPECT_EXIT(ExitWithHeadlessOrNot("headless", ":0"), ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(ExitWithHeadlessOrNot("headless", nullptr), ::testing::ExitedWithCode(0), "");
}

struct NoDisplayCase {
    const char* name;
    const char* backend;
    const char* display;
    const char* message;
    const char* wayland = nullptr;
};

void PrintTo(const NoDisplayCase& c, std::ostream* out) {
    *out << c.name;
}

class BackendWithoutDisplay : public BackendChoice,
                              public ::testing::WithParamInterface<NoDisplayCase> {};

TEST_P(BackendWithoutDisplay, SaysSoAndEndsAtOnce) {
    const NoDisplayCase& c = GetParam();
    EXPECT_EXIT(ExitWithHeadlessOrNot(c.backend, c.display, c.wayland),
                ::testing::ExitedWithCode(platform::kNoDisplayExitCode), c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BackendWithoutDisplay,
    ::testing::Values(
        NoDisplayCase{"DisplayUnset", nullptr, nullptr, "DISPLAY is not set"},
        NoDisplayCase{"DisplayEmpty", nullptr, "", "DISPLAY is not set"},
        NoDisplayCase{"X11AskedDisplayUnset", "x11", nullptr, "DISPLAY is not set"},
        NoDisplayCase{"Unreachable", nullptr, ":99999", "cannot open the X display \":99999\""},
        NoDisplayCase{"X11AskedUnreachable", "x11", ":99999",
                      "cannot open the X display \":99999\""},
        NoDisplayCase{"UnknownNameChoosesByDisplay", "mir", nullptr,
                      "unknown NIMBOLUX_BACKEND \"mir\".*\n.*DISPLAY is not set"},
        // Not the saver (no command line was noted): a Wayland display does not count.
        NoDisplayCase{"SettingsIgnoreWayland", nullptr, nullptr, "DISPLAY is not set",
                      "nimbolux-test-nowhere"},
        NoDisplayCase{"WaylandAskedUnreachable", "wayland", ":0",
                      "cannot connect to the Wayland display \"nimbolux-test-nowhere\"",
                      "nimbolux-test-nowhere"}),
    [](const ::testing::TestParamInfo<NoDisplayCase>& info) { return info.param.name; });

}  // namespace
