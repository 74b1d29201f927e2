// The drawing loop's treatment of hand-edited settings the store lets through but the fractal
// engine cannot use.
#include "app/NimboluxScreenSettings.h"

#include <gtest/gtest.h>

#include "tests/support/CaseName.h"

#include "tests/app/SaverSettingsFixture.h"

namespace {

class ScreenSettings : public SaverSettingsFixture {
protected:
    NimboluxScreenSettings ReadSolid(const std::string& lines) {
        WriteSettings(lines);
        return NimboluxScreenSettings::Read(NimboluxINI(static_cast<IFSColourSystem>(0)));
    }
};

TEST_F(ScreenSettings, UsableValuesPassUnchanged) {
    NimboluxScreenSettings s = ReadSolid(
        "Solid.MinPoints=500\nSolid.Scale=0.25 4\nSolid.Count=2 9\nSolid.Centre=0\n"
        "Solid.MinIntensity=765\n");
    EXPECT_EQ(s.minPoints, 500);
    EXPECT_DOUBLE_EQ(s.scaleMin, 0.25);
    EXPECT_DOUBLE_EQ(s.scaleMax, 4.0);
    EXPECT_EQ(s.countMin, 2);
    EXPECT_EQ(s.countMax, 9);
    EXPECT_DOUBLE_EQ(s.centre, 0.0);
    EXPECT_EQ(s.minIntensity, 765);
}

TEST_F(ScreenSettings, MissingFileGivesTheProfileDefaults) {
    NimboluxScreenSettings s = ReadSolid("");
    EXPECT_EQ(s.minPoints, 70000);
    EXPECT_DOUBLE_EQ(s.scaleMin, 0.5);
    EXPECT_DOUBLE_EQ(s.scaleMax, 2.0);
    EXPECT_EQ(s.countMin, 3);
    EXPECT_EQ(s.countMax, 12);
    EXPECT_DOUBLE_EQ(s.centre, 0.8);
    EXPECT_EQ(s.minIntensity, 128);
}

struct IntensityCase {
    const char* stored;
    int used;
};

void PrintTo(const IntensityCase& c, std::ostream* out) {
    *out << '"' << c.stored << '"';
}

class MinIntensity : public ScreenSettings, public ::testing::WithParamInterface<IntensityCase> {};

TEST_P(MinIntensity, IsKeptBetweenBlackAndWhite) {
    EXPECT_EQ(ReadSolid(std::string("Solid.MinIntensity=") + GetParam().stored + "\n").minIntensity,
              GetParam().used);
}

INSTANTIATE_TEST_SUITE_P(Values, MinIntensity,
                         ::testing::Values(IntensityCase{"0", 0}, IntensityCase{"765", 765},
                                           IntensityCase{"766", 765}, IntensityCase{"100000", 765},
                                           IntensityCase{"-1", 0}, IntensityCase{"-2147483648", 0}),
                         testcase::ByField(&IntensityCase::stored));

struct ScaleCase {
    const char* stored;
    double usedMin;
    double usedMax;
};

void PrintTo(const ScaleCase& c, std::ostream* out) {
    *out << '"' << c.stored << '"';
}

class Scale : public ScreenSettings, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(Scale, UnusableLimitsFallBackToTheProfileDefault) {
    NimboluxScreenSettings s = ReadSolid(std::string("Solid.Scale=") + GetParam().stored + "\n");
    EXPECT_DOUBLE_EQ(s.scaleMin, GetParam().usedMin);
    EXPECT_DOUBLE_EQ(s.scaleMax, GetParam().usedMax);
}

INSTANTIATE_TEST_SUITE_P(Values, Scale,
                         ::testing::Values(ScaleCase{"1 1", 1.0, 1.0},
                                           ScaleCase{"0.001 1000", 0.001, 1000.0},
                                           ScaleCase{"0 2", 0.5, 2.0}, ScaleCase{"-1 2", 0.5, 2.0},
                                           ScaleCase{"-2 -1", 0.5, 2.0},
                                           ScaleCase{"1 inf", 0.5, 2.0},
                                           ScaleCase{"inf inf", 0.5, 2.0}),
                         testcase::ByField(&ScaleCase::stored));

TEST_F(ScreenSettings, IntensityProfileFallsBackToItsOwnScale) {
    WriteSettings("Intensity.Scale=0 3\n");
    NimboluxScreenSettings s =
        NimboluxScreenSettings::Read(NimboluxINI(static_cast<IFSColourSystem>(2)));
    EXPECT_DOUBLE_EQ(s.scaleMin, 0.5);
    EXPECT_DOUBLE_EQ(s.scaleMax, 1.5);
}

TEST_F(ScreenSettings, NegativeMinPointsAsksForNone) {
    EXPECT_EQ(ReadSolid("Solid.MinPoints=-5\n").minPoints, 0);
    EXPECT_EQ(ReadSolid("Solid.MinPoints=2147483647\n").minPoints, 2147483647);
}

TEST_F(ScreenSettings, InfiniteCentreFallsBackToTheDefault) {
    EXPECT_DOUBLE_EQ(ReadSolid("Solid.Centre=inf\n").centre, 0.8);
    EXPECT_DOUBLE_EQ(ReadSolid("Solid.Centre=2.5\n").centre, 2.5);
}

struct MinTimeCase {
    const char* stored;
    int usedMs;
};

void PrintTo(const MinTimeCase& c, std::ostream* out) {
    *out << '"' << c.stored << '"';
}

class MinTime : public ScreenSettings, public ::testing::WithParamInterface<MinTimeCase> {};

TEST_P(MinTime, IsNeverNegativeAndItsMillisecondsNeverOverflow) {
    WriteSettings(std::string("Solid.MinTime=") + GetParam().stored + "\n");
    EXPECT_EQ(NimboluxScreenSettings::ReadMinTimeMs(NimboluxINI(static_cast<IFSColourSystem>(0))),
              GetParam().usedMs);
}

INSTANTIATE_TEST_SUITE_P(Values, MinTime,
                         ::testing::Values(MinTimeCase{"0", 0}, MinTimeCase{"3", 3000},
                                           MinTimeCase{"-1", 0}, MinTimeCase{"-2147483648", 0},
                                           MinTimeCase{"2147483", 2147483000},
                                           MinTimeCase{"2147484", 2147483000},
                                           MinTimeCase{"2147483647", 2147483000}),
                         testcase::ByField(&MinTimeCase::stored));

struct RulesCase {
    const char* stored;
    int usedMin;
    int usedMax;
};

void PrintTo(const RulesCase& c, std::ostream* out) {
    *out << '"' << c.stored << '"';
}

class Rules : public ScreenSettings, public ::testing::WithParamInterface<RulesCase> {};

TEST_P(Rules, StayWithinTheDialogsLimit) {
    WriteSettings(std::string("Solid.Rules1=") + GetParam().stored + "\n");
    int minimum = 0;
    int maximum = 0;
    NimboluxScreenSettings::ReadRules(NimboluxINI(static_cast<IFSColourSystem>(0)), 1, minimum,
                                      maximum);
    EXPECT_EQ(minimum, GetParam().usedMin);
    EXPECT_EQ(maximum, GetParam().usedMax);
}

INSTANTIATE_TEST_SUITE_P(Values, Rules,
                         ::testing::Values(RulesCase{"3 7", 3, 7}, RulesCase{"", 2, 16},
                                           RulesCase{"5 3", 2, 16}, RulesCase{"1 100", 1, 100},
                                           RulesCase{"2 2000000000", 2, 100},
                                           RulesCase{"500 2000000000", 100, 100}),
                         testcase::ByField(&RulesCase::stored));

}  // namespace
