// The command-line dispatch of qbScreenSaverApp, with the two modes replaced by recorders.
#include "framework/qbScreenSaverApp.h"

#include <gtest/gtest.h>

#include "tests/support/CaseName.h"

#include <string>

namespace {

struct ModeCalls {
    int saverRuns = 0;
    int saverShowCommand = -1;
    int configureRuns = 0;
    HWND configureParent = reinterpret_cast<HWND>(1);
    int saverResult = 0;
};
ModeCalls calls;

}  // namespace

int qbScreenSaverApp::RunSaver(int showCommand) {
    ++calls.saverRuns;
    calls.saverShowCommand = showCommand;
    return calls.saverResult;
}

void qbScreenSaverApp::RunConfigure(HWND parent) {
    ++calls.configureRuns;
    calls.configureParent = parent;
}

namespace {

enum class Mode { Saver, ConfigureOwned, ConfigureUnowned };

struct DispatchCase {
    const char* commandLine;
    Mode mode;
};

void PrintTo(const DispatchCase& c, std::ostream* out) {
    *out << '"' << c.commandLine << '"';
}

class Dispatch : public ::testing::TestWithParam<DispatchCase> {
protected:
    void SetUp() override { calls = ModeCalls{}; }
};

TEST_P(Dispatch, RunsExactlyOneModeWithItsOwner) {
    const DispatchCase& c = GetParam();
    qbScreenSaverApp app(c.commandLine, SW_SHOWNORMAL);
    EXPECT_EQ(app.exitCode, 0);
    if (c.mode == Mode::Saver) {
        EXPECT_EQ(calls.saverRuns, 1);
        EXPECT_EQ(calls.saverShowCommand, SW_SHOWNORMAL);
        EXPECT_EQ(calls.configureRuns, 0);
        return;
    }
    EXPECT_EQ(calls.saverRuns, 0);
    ASSERT_EQ(calls.configureRuns, 1);
    if (c.mode == Mode::ConfigureOwned) {
        EXPECT_EQ(calls.configureParent, GetForegroundWindow());
    } else {
        EXPECT_EQ(calls.configureParent, nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, Dispatch,
    ::testing::Values(
        DispatchCase{"/s", Mode::Saver}, DispatchCase{"/S", Mode::Saver},
        DispatchCase{"-s", Mode::Saver}, DispatchCase{"s", Mode::Saver},
        DispatchCase{"screen", Mode::Saver}, DispatchCase{"/s 1234", Mode::Saver},
        DispatchCase{"/c", Mode::ConfigureOwned}, DispatchCase{"-C", Mode::ConfigureOwned},
        DispatchCase{"/c:1234", Mode::ConfigureOwned},
        DispatchCase{"/c 1234", Mode::ConfigureOwned}, DispatchCase{"", Mode::ConfigureUnowned},
        DispatchCase{"/", Mode::ConfigureUnowned}, DispatchCase{"-", Mode::ConfigureUnowned},
        DispatchCase{"//s", Mode::ConfigureUnowned},
        DispatchCase{"/p 1234", Mode::ConfigureUnowned}, DispatchCase{"/a", Mode::ConfigureUnowned},
        DispatchCase{" /s", Mode::ConfigureUnowned}),
    testcase::ByField(&DispatchCase::commandLine));

TEST(DispatchExitCode, IsTheSaversResult) {
    calls = ModeCalls{};
    calls.saverResult = 7;
    qbScreenSaverApp app("/s", SW_SHOW);
    EXPECT_EQ(app.exitCode, 7);
}

}  // namespace
