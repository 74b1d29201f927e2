// What each reader makes of the values a hand-edited or old "control.ini" may hold: the stored
// value when it passes, the profile's default otherwise, and never half of a pair.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "CaseName.h"
#include "SettingsFileFixture.h"
#include "settings/NimboluxINI.h"

namespace {

using Values = std::vector<double>;

Values Enabled(const NimboluxINI& profile) {
    return {double(profile.ReadEnabled())};
}
Values MinPoints(const NimboluxINI& profile) {
    return {double(profile.ReadMinPoints())};
}
Values MinTime(const NimboluxINI& profile) {
    return {double(profile.ReadMinTime())};
}
Values Centre(const NimboluxINI& profile) {
    return {profile.ReadCentre()};
}

Values Count(const NimboluxINI& profile) {
    int minimum = 0, maximum = 0;
    profile.ReadCount(minimum, maximum);
    return {double(minimum), double(maximum)};
}

Values TrigSquaredRules(const NimboluxINI& profile) {
    int minimum = 0, maximum = 0;
    profile.ReadRules(2, minimum, maximum);
    return {double(minimum), double(maximum)};
}

Values Scale(const NimboluxINI& profile) {
    double minimum = 0, maximum = 0;
    profile.ReadScale(minimum, maximum);
    return {minimum, maximum};
}

struct ReadCase {
    const char* what;
    IFSColourSystem profile;
    const char* line;  // one line of section "Screen Saver.Nimbolux", or empty
    Values (*read)(const NimboluxINI&);
    Values expected;
};

const ReadCase readCases[] = {
    {"missing count", Solid, "", Count, {3, 12}},
    {"missing enabled of Intensity", Intensity, "", Enabled, {0}},
    {"rules maximum below minimum", Solid, "Solid.Rules2=5 3", TrigSquaredRules, {2, 16}},
    {"rules accepted", Solid, "Solid.Rules2=4 9", TrigSquaredRules, {4, 9}},
    {"count minimum of zero", Shade, "Shade.Count=0 5", Count, {1, 7}},
    {"count negative", Shade, "Shade.Count=-3 5", Count, {1, 7}},
    {"count one and one", Shade, "Shade.Count=1 1", Count, {1, 1}},
    {"count single number", Shade, "Shade.Count=4", Count, {1, 7}},
    {"count empty", Shade, "Shade.Count=", Count, {1, 7}},
    {"count with words after", Shade, "Shade.Count=2 9 fractals please", Count, {2, 9}},
    {"count with signs", Shade, "Shade.Count=+2 +9", Count, {2, 9}},
    {"count separated by a comma", Shade, "Shade.Count=2,9", Count, {1, 7}},
    {"count not a number", Shade, "Shade.Count=many", Count, {1, 7}},
    {"count largest int", Shade, "Shade.Count=1 2147483647", Count, {1, 2147483647}},
    {"count above int", Shade, "Shade.Count=1 2147483648", Count, {1, 7}},
    {"count far above long", Shade, "Shade.Count=1 99999999999999999999999", Count, {1, 7}},
    {"count minimum above int", Shade, "Shade.Count=4294967298 4294967299", Count, {1, 7}},
    {"scale reversed", Intensity, "Intensity.Scale=2 1", Scale, {0.5, 1.5}},
    {"scale negative minimum", Intensity, "Intensity.Scale=-1 2", Scale, {-1, 2}},
    {"scale zero", Intensity, "Intensity.Scale=0 0", Scale, {0, 0}},
    {"scale exponent notation", Intensity, "Intensity.Scale=2.5e-1 1E1x", Scale, {0.25, 10}},
    {"scale single number", Intensity, "Intensity.Scale=0.75", Scale, {0.5, 1.5}},
    {"scale overflowing", Intensity, "Intensity.Scale=1 1e999", Scale, {0.5, 1.5}},
    {"scale infinite", Intensity, "Intensity.Scale=1 inf", Scale, {0.5, 1.5}},
    {"scale not a number", Intensity, "Intensity.Scale=nan 1", Scale, {0.5, 1.5}},
    {"scale underflowing to zero", Intensity, "Intensity.Scale=1e-400 1", Scale, {0, 1}},
    {"centre negative", Solid, "Solid.Centre=-0.5", Centre, {0.8}},
    {"centre zero", Solid, "Solid.Centre=0", Centre, {0}},
    {"centre with words after", Solid, "Solid.Centre=0.25 of the view", Centre, {0.25}},
    {"centre not a number", Solid, "Solid.Centre=middle", Centre, {0.8}},
    {"centre overflowing", Solid, "Solid.Centre=1e400", Centre, {0.8}},
    {"centre infinite", Solid, "Solid.Centre=infinity", Centre, {0.8}},
    {"enabled as a word", Solid, "Solid.Enabled=yes", Enabled, {0}},
    {"enabled as two", Solid, "Solid.Enabled=2", Enabled, {2}},
    {"min points stored", Shade, "Shade.MinPoints=12345", MinPoints, {12345}},
    {"min time stored", Intensity, "Intensity.MinTime=42", MinTime, {42}},
    {"other profile's key ignored", Shade, "Solid.MinTime=42", MinTime, {5}},
};

// Names the row in test listings instead of dumping its bytes.
void PrintTo(const ReadCase& row, std::ostream* out) {
    *out << row.what;
}

class ReaderEdgeCase : public SettingsFileFixture,
                       public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReaderEdgeCase, GivesStoredValueOrDefault) {
    const ReadCase& c = GetParam();
    WriteIni(std::string("[Screen Saver.Nimbolux]\n") + c.line + "\n");
    const NimboluxINI profile(c.profile);
    EXPECT_EQ(c.read(profile), c.expected) << c.what << " (" << c.line << ")";
}

INSTANTIATE_TEST_SUITE_P(Settings, ReaderEdgeCase, ::testing::ValuesIn(readCases),
                         [](const ::testing::TestParamInfo<ReadCase>& info) {
                             return CaseName(info.index, info.param.what);
                         });

class NimboluxINIReading : public SettingsFileFixture {};

// The saver reads the profile again at every new screen, so a change must show at once.
TEST_F(NimboluxINIReading, SeesChangesToTheFileAtTheNextRead) {
    const NimboluxINI profile(Solid);
    WriteIni("[Screen Saver.Nimbolux]\nSolid.MinTime=7\n");
    EXPECT_EQ(profile.ReadMinTime(), 7);
    WriteIni("[Screen Saver.Nimbolux]\nSolid.MinTime=9\n");
    EXPECT_EQ(profile.ReadMinTime(), 9);
}

TEST_F(NimboluxINIReading, IgnoresKeysOfOtherSections) {
    WriteIni("[Screen Saver.Other]\nSolid.MinPoints=1\n[Screen Saver.Nimbolux]\n");
    EXPECT_EQ(NimboluxINI(Solid).ReadMinPoints(), 70000);
}

}  // namespace
