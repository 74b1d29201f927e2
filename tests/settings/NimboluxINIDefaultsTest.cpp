// The built-in row of each profile: what the default queries answer, and what every reader gives
// when "control.ini" does not exist.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "SettingsFileFixture.h"
#include "settings/NimboluxINI.h"

namespace {

struct Limits {
    double minimum, maximum;
    bool operator==(const Limits&) const = default;
};

struct ProfileRow {
    IFSColourSystem colourSystem;
    int enabled, minPoints, minTime;
    Limits count;
    Limits scale;
    double centre;
    int minIntensity;
};

const ProfileRow profileRows[] = {
    {Solid, 1, 70000, 3, {3, 12}, {0.5, 2.0}, 0.8, 128},
    {Shade, 1, 100000, 5, {1, 7}, {0.5, 2.0}, 0.8, 128},
    {Intensity, 0, 200000, 6, {3, 9}, {0.5, 1.5}, 0.7, 512},
};

// The same in every profile: Linear, Trig, Trig squared, Linear/trig combo, Signed square root.
const Limits ruleRows[] = {{2, 6}, {2, 16}, {2, 16}, {2, 6}, {2, 12}};

// Names the row in test listings instead of dumping its bytes.
void PrintTo(const ProfileRow& row, std::ostream* out) {
    *out << "colour system " << row.colourSystem;
}

class BuiltInDefaults : public SettingsFileFixture,
                        public ::testing::WithParamInterface<ProfileRow> {};

TEST_P(BuiltInDefaults, DefaultQueriesGiveTheProfilesRow) {
    const ProfileRow& row = GetParam();
    const NimboluxINI profile(row.colourSystem);
    EXPECT_EQ(profile.DefaultEnabled(), row.enabled);
    EXPECT_EQ(profile.DefaultMinPoints(), row.minPoints);
    EXPECT_EQ(profile.DefaultMinTime(), row.minTime);
    EXPECT_EQ(profile.DefaultMinIntensity(), row.minIntensity);
    EXPECT_EQ(profile.DefaultCentre(), row.centre);
    int countMinimum = 0, countMaximum = 0;
    profile.DefaultCount(countMinimum, countMaximum);
    EXPECT_EQ((Limits{double(countMinimum), double(countMaximum)}), row.count);
    double scaleMinimum = 0, scaleMaximum = 0;
    profile.DefaultScale(scaleMinimum, scaleMaximum);
    EXPECT_EQ((Limits{scaleMinimum, scaleMaximum}), row.scale);
    for (int rule = 0; rule < 5; ++rule) {
        int minimum = 0, maximum = 0;
        profile.DefaultRules(rule, minimum, maximum);
        EXPECT_EQ((Limits{double(minimum), double(maximum)}), ruleRows[rule]) << rule;
        EXPECT_EQ(profile.DefaultRuleSystemEnabled(rule), 1) << rule;
    }
    EXPECT_FALSE(std::filesystem::exists(IniPath()));
}

TEST_P(BuiltInDefaults, ReadersGiveTheRowWithoutAFile) {
    const ProfileRow& row = GetParam();
    const NimboluxINI profile(row.colourSystem);
    EXPECT_EQ(profile.ReadEnabled(), row.enabled);
    EXPECT_EQ(profile.ReadMinPoints(), row.minPoints);
    EXPECT_EQ(profile.ReadMinTime(), row.minTime);
    EXPECT_EQ(profile.ReadMinIntensity(), row.minIntensity);
    EXPECT_EQ(profile.ReadCentre(), row.centre);
    int countMinimum = 0, countMaximum = 0;
    profile.ReadCount(countMinimum, countMaximum);
    EXPECT_EQ((Limits{double(countMinimum), double(countMaximum)}), row.count);
    double scaleMinimum = 0, scaleMaximum = 0;
    profile.ReadScale(scaleMinimum, scaleMaximum);
    EXPECT_EQ((Limits{scaleMinimum, scaleMaximum}), row.scale);
    for (int rule = 0; rule < 5; ++rule) {
        int minimum = 0, maximum = 0;
        profile.ReadRules(rule, minimum, maximum);
        EXPECT_EQ((Limits{double(minimum), double(maximum)}), ruleRows[rule]) << rule;
        EXPECT_EQ(profile.ReadRuleSystemEnabled(rule), 1) << rule;
    }
    EXPECT_FALSE(std::filesystem::exists(IniPath()));
}

std::string ColourSystemOf(const ::testing::TestParamInfo<ProfileRow>& info) {
    const char* names[] = {"Solid", "Shade", "Intensity"};
    return names[info.param.colourSystem];
}

INSTANTIATE_TEST_SUITE_P(Settings, BuiltInDefaults, ::testing::ValuesIn(profileRows),
                         ColourSystemOf);

// Callers keep to colour systems 0 to 2 and rule systems 0 to 4; anything else must still be safe.
class OutOfRangeNumbers : public SettingsFileFixture {};

TEST_F(OutOfRangeNumbers, FallBackToTheFirstRowInsteadOfReadingPastTheTable) {
    const NimboluxINI profile(Intensity);
    int minimum = 0, maximum = 0;
    profile.DefaultRules(7, minimum, maximum);
    EXPECT_EQ((Limits{double(minimum), double(maximum)}), (Limits{2, 6}));
    profile.ReadRules(-1, minimum, maximum);
    EXPECT_EQ((Limits{double(minimum), double(maximum)}), (Limits{2, 6}));
    EXPECT_EQ(profile.DefaultRuleSystemEnabled(5), 1);

    const NimboluxINI unknown(static_cast<IFSColourSystem>(3));
    EXPECT_EQ(std::string(unknown.keyPrefix), ".");
    EXPECT_EQ(unknown.ReadMinPoints(), 70000);
}

}  // namespace
