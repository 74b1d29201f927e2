// The exact text each writer leaves in "control.ini", the key names it uses, and that what the
// settings dialog writes on OK reads back unchanged.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <string>

#include "CaseName.h"
#include "SettingsFileFixture.h"
#include "settings/NimboluxINI.h"

namespace {

// Every "key=value" line of the file, exactly as written.
std::map<std::string, std::string> KeyLinesInFile(const std::string& text) {
    std::map<std::string, std::string> lines;
    std::istringstream file(text);
    std::string line;
    while (std::getline(file, line)) {
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos) lines[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return lines;
}

struct WriteCase {
    const char* what;
    void (*write)(const NimboluxINI&);
    const char* key;
    const char* text;
};

const WriteCase writeCases[] = {
    {"enabled true", [](const NimboluxINI& p) { p.WriteEnabled(1); }, "Shade.Enabled", "1"},
    {"enabled any nonzero", [](const NimboluxINI& p) { p.WriteEnabled(7); }, "Shade.Enabled", "1"},
    {"enabled false", [](const NimboluxINI& p) { p.WriteEnabled(0); }, "Shade.Enabled", "0"},
    {"min points", [](const NimboluxINI& p) { p.WriteMinPoints(100000); }, "Shade.MinPoints",
     "100000"},
    {"min points negative", [](const NimboluxINI& p) { p.WriteMinPoints(-3); }, "Shade.MinPoints",
     "-3"},
    {"min time", [](const NimboluxINI& p) { p.WriteMinTime(5); }, "Shade.MinTime", "5"},
    {"count", [](const NimboluxINI& p) { p.WriteCount(3, 12); }, "Shade.Count", "3 12"},
    {"count unchecked", [](const NimboluxINI& p) { p.WriteCount(9, 0); }, "Shade.Count", "9 0"},
    {"rules", [](const NimboluxINI& p) { p.WriteRules(4, 2, 12); }, "Shade.Rules4", "2 12"},
    {"rule system on", [](const NimboluxINI& p) { p.WriteRuleSystemEnabled(0, 1); },
     "Shade.RuleSystemEnabled0", "1"},
    {"rule system off", [](const NimboluxINI& p) { p.WriteRuleSystemEnabled(3, 0); },
     "Shade.RuleSystemEnabled3", "0"},
    {"scale", [](const NimboluxINI& p) { p.WriteScale(0.5, 2); }, "Shade.Scale",
     "0.500000 2.000000"},
    {"scale rounded to six places", [](const NimboluxINI& p) { p.WriteScale(1.0 / 3, 1e6); },
     "Shade.Scale", "0.333333 1000000.000000"},
    {"centre", [](const NimboluxINI& p) { p.WriteCentre(0.8); }, "Shade.Centre", "0.800000"},
    {"min intensity", [](const NimboluxINI& p) { p.WriteMinIntensity(128); }, "Shade.MinIntensity",
     "128"},
};

// Names the row in test listings instead of dumping its bytes.
void PrintTo(const WriteCase& row, std::ostream* out) {
    *out << row.what;
}

class WriterText : public SettingsFileFixture, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(WriterText, StoresExactly) {
    const WriteCase& c = GetParam();
    c.write(NimboluxINI(Shade));
    const std::map<std::string, std::string> expected{{c.key, c.text}};
    EXPECT_EQ(KeyLinesInFile(IniText()), expected) << c.what;
    EXPECT_EQ(StoredValue(c.key), c.text) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Settings, WriterText, ::testing::ValuesIn(writeCases),
                         [](const ::testing::TestParamInfo<WriteCase>& info) {
                             return CaseName(info.index, info.param.what);
                         });

// The 17 writes the settings dialog makes per profile on OK, with values unlike the defaults.
void WriteEveryKey(const NimboluxINI& profile) {
    profile.WriteEnabled(0);
    profile.WriteMinPoints(1234);
    profile.WriteMinTime(11);
    for (int rule = 0; rule < 5; ++rule) {
        profile.WriteRules(rule, 3 + rule, 20 + rule);
        profile.WriteRuleSystemEnabled(rule, rule % 2);
    }
    profile.WriteScale(0.25, 3.5);
    profile.WriteCount(2, 4);
    profile.WriteCentre(0.125);
    profile.WriteMinIntensity(300);
}

std::set<std::string> KeysInFile(const std::string& text) {
    std::set<std::string> keys;
    for (const auto& [key, value] : KeyLinesInFile(text)) keys.insert(key);
    return keys;
}

class NimboluxINIWriting : public SettingsFileFixture {};

TEST_F(NimboluxINIWriting, KeysArePrefixedWithTheColourSystemName) {
    const struct {
        IFSColourSystem colourSystem;
        const char* prefix;
    } profiles[] = {{Solid, "Solid."}, {Shade, "Shade."}, {Intensity, "Intensity."}};
    const char* names[] = {"Enabled",
                           "MinPoints",
                           "MinTime",
                           "Rules0",
                           "Rules1",
                           "Rules2",
                           "Rules3",
                           "Rules4",
                           "RuleSystemEnabled0",
                           "RuleSystemEnabled1",
                           "RuleSystemEnabled2",
                           "RuleSystemEnabled3",
                           "RuleSystemEnabled4",
                           "Scale",
                           "Count",
                           "Centre",
                           "MinIntensity"};
    for (const auto& profile : profiles) {
        std::filesystem::remove(IniPath());
        const NimboluxINI ini(profile.colourSystem);
        EXPECT_EQ(std::string(ini.keyPrefix), profile.prefix);
        WriteEveryKey(ini);
        std::set<std::string> expected;
        for (const char* name : names) expected.insert(std::string(profile.prefix) + name);
        EXPECT_EQ(KeysInFile(IniText()), expected) << profile.prefix;
    }
    EXPECT_EQ(IniText().find("Shaded"), std::string::npos);
}

TEST_F(NimboluxINIWriting, WrittenProfileReadsBackUnchanged) {
    const NimboluxINI written(Intensity);
    WriteEveryKey(written);
    const NimboluxINI profile(Intensity);
    EXPECT_EQ(profile.ReadEnabled(), 0);
    EXPECT_EQ(profile.ReadMinPoints(), 1234);
    EXPECT_EQ(profile.ReadMinTime(), 11);
    for (int rule = 0; rule < 5; ++rule) {
        int minimum = 0, maximum = 0;
        profile.ReadRules(rule, minimum, maximum);
        EXPECT_EQ(minimum, 3 + rule);
        EXPECT_EQ(maximum, 20 + rule);
        EXPECT_EQ(profile.ReadRuleSystemEnabled(rule), rule % 2);
    }
    double scaleMinimum = 0, scaleMaximum = 0;
    profile.ReadScale(scaleMinimum, scaleMaximum);
    EXPECT_EQ(scaleMinimum, 0.25);
    EXPECT_EQ(scaleMaximum, 3.5);
    int countMinimum = 0, countMaximum = 0;
    profile.ReadCount(countMinimum, countMaximum);
    EXPECT_EQ(countMinimum, 2);
    EXPECT_EQ(countMaximum, 4);
    EXPECT_EQ(profile.ReadCentre(), 0.125);
    EXPECT_EQ(profile.ReadMinIntensity(), 300);
    // The other profiles were not touched.
    EXPECT_EQ(NimboluxINI(Solid).ReadMinPoints(), 70000);
}

TEST_F(NimboluxINIWriting, RewritingAKeyReplacesItsValue) {
    const NimboluxINI profile(Solid);
    profile.WriteCount(2, 4);
    profile.WriteCount(5, 6);
    EXPECT_EQ(StoredValue("Solid.Count"), "5 6");
    EXPECT_EQ(KeysInFile(IniText()), std::set<std::string>{"Solid.Count"});
}

TEST_F(NimboluxINIWriting, KeysTheDialogDoesNotShowOutliveItsWrites) {
    // PointsPerSecond is set by hand; the dialog's OK must leave it, and any other key, alone.
    WriteIni("[Screen Saver.Nimbolux]\nPointsPerSecond=20000\nSolid.MinPoints=5\n");
    for (IFSColourSystem colourSystem : {Solid, Shade, Intensity})
        WriteEveryKey(NimboluxINI(colourSystem));
    EXPECT_EQ(StoredValue("PointsPerSecond"), "20000");
    EXPECT_EQ(StoredValue("Solid.MinPoints"), "1234");
}

}  // namespace
