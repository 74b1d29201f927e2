// Which backend the process gets: each case runs in a fresh child process, since the choice is
// made once per process.
#include "backend/Backend.h"
#include "backend/headless/HeadlessBackend.h"

#include <cstdlib>

#include <gtest/gtest.h>

namespace {

[[noreturn]] void ExitWithHeadlessOrNot(const char* backend, const char* display) {
    if (backend)
        setenv("NIMBOLUX_BACKEND", backend, 1);
    else
        unsetenv("NIMBOLUX_BACKEND");
    if (display)
        setenv("DISPLAY", display, 1);
    else
        unsetenv("DISPLAY");
    std::exit(dynamic_cast<platform::HeadlessBackend*>(&platform::CurrentBackend()) ? 0 : 1);
}

class BackendChoice : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(BackendChoice, HeadlessWhenAskedOrWithoutADisplay) {
    EXPECT_EXIT(ExitWithHeadlessOrNot("headless", ":0"), ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(ExitWithHeadlessOrNot(nullptr, nullptr), ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(ExitWithHeadlessOrNot(nullptr, ""), ::testing::ExitedWithCode(0), "");
}

TEST_F(BackendChoice, X11ThatCannotOpenItsDisplayFallsBackToHeadless) {
    EXPECT_EXIT(ExitWithHeadlessOrNot("x11", ":99999"), ::testing::ExitedWithCode(0),
                "cannot open the X display");
    EXPECT_EXIT(ExitWithHeadlessOrNot(nullptr, ":99999"), ::testing::ExitedWithCode(0),
                "cannot open the X display");
}

TEST_F(BackendChoice, AnUnknownNameIsReportedAndTheDefaultUsed) {
    EXPECT_EXIT(ExitWithHeadlessOrNot("wayland", nullptr), ::testing::ExitedWithCode(0),
                "unknown NIMBOLUX_BACKEND \"wayland\"");
}

}  // namespace
