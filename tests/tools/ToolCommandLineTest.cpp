// nimbolux-ifs's command line: help, and every kind of nonsense refused with one line that names
// the option, and the usage exit code.
#include "tools/Tool.h"

#include "NimboluxVersion.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

struct ToolRun {
    int exit;
    std::string out;
    std::string err;
};

ToolRun RunWords(const std::vector<std::string>& words) {
    std::ostringstream out, err;
    const int exit = tools::RunTool(words, {out, err, false});
    return {exit, out.str(), err.str()};
}

TEST(ToolCommandLine, HelpForTheToolAndEachCommand) {
    struct Case {
        std::vector<std::string> words;
        const char* mentions;
    } cases[] = {
        {{"--help"}, "random"},
        {{"random", "--help"}, "--min-intensity"},
        {{"render", "--help"}, "--zoom MIN MAX"},
        {{"render", "--help"}, "--rule-system"},
    };
    for (const Case& c : cases) {
        const ToolRun run = RunWords(c.words);
        EXPECT_EQ(run.exit, tools::kExitOk);
        EXPECT_NE(run.out.find("Usage: nimbolux-ifs"), std::string::npos);
        EXPECT_NE(run.out.find(c.mentions), std::string::npos) << c.mentions;
        EXPECT_EQ(run.err, "");
    }
}

TEST(ToolCommandLine, VersionOnStandardOutput) {
    const ToolRun run = RunWords({"--version"});
    EXPECT_EQ(run.exit, tools::kExitOk);
    EXPECT_EQ(run.out, "nimbolux-ifs " NIMBOLUX_VERSION "\n");
    EXPECT_EQ(run.err, "");
}

TEST(ToolCommandLine, NoCommandPrintsUsageToStderr) {
    const ToolRun run = RunWords({});
    EXPECT_EQ(run.exit, tools::kExitUsage);
    EXPECT_NE(run.err.find("Usage:"), std::string::npos);
}

TEST(ToolCommandLine, NonsenseIsRefusedWithOneLineNamingTheOption) {
    struct Case {
        std::vector<std::string> words;
        const char* message;
    } cases[] = {
        {{"draw"}, "unknown command 'draw'"},
        {{"random", "--bogus"}, "random: unknown option '--bogus'"},
        {{"random", "--rule-system", "Trig squared"}, "--rule-system: unknown rule system"},
        {{"random", "--rule-system"}, "--rule-system: missing value"},
        {{"random", "--colour-system", "Shaded"}, "--colour-system: unknown colour system"},
        {{"random", "--rules", "0", "3"}, "--rules: 0 is out of range (1 to 100)"},
        {{"random", "--rules", "2", "101"}, "--rules: 101 is out of range"},
        {{"random", "--rules", "4", "3"}, "--rules: MIN 4 is larger than MAX 3"},
        {{"random", "--rules", "2"}, "--rules: missing value"},
        {{"random", "--min-intensity", "766"}, "--min-intensity: 766 is out of range"},
        {{"random", "--min-intensity", "12abc"}, "--min-intensity: not a whole number"},
        {{"random", "--seed", "4294967296"}, "--seed: 4294967296 is out of range"},
        {{"random", "--seed", "99999999999999999999"},
         "--seed: 99999999999999999999 is out of range"},
        {{"random", "--seed", "-"}, "--seed: not a whole number"},
        {{"render", "--random", "--size", "0x100"}, "--size: 0x100: width and height must be"},
        {{"render", "--random", "--size", "-5x100"}, "--size: -5x100: width and height must be"},
        {{"render", "--random", "--size", "16385x2"}, "between 1 and 16384"},
        {{"render", "--random", "--size", "640"}, "--size: expected WIDTHxHEIGHT"},
        {{"render", "--random", "--size", "x480"}, "--size: expected WIDTHxHEIGHT"},
        {{"render", "--random", "--points", "0"}, "--points: 0 is out of range"},
        {{"render", "--random", "--points", "1e6"}, "--points: not a whole number: '1e6'"},
        {{"render", "--random", "--zoom", "0", "2"}, "--zoom: MIN must be greater than 0"},
        {{"render", "--random", "--zoom", "3", "2"},
         "--zoom: MIN must be greater than 0 and at most MAX"},
        {{"render", "--random", "--zoom", "nan", "2"}, "--zoom: not a finite number: 'nan'"},
        {{"render", "--random", "--centre", "-0.5"}, "--centre: must be 0 or greater"},
        {{"render", "--random", "--centre", "inf"}, "--centre: not a finite number"},
        {{"render"}, "render: no description FILE (or --random) given"},
        {{"render", "a.ifs", "b.ifs"}, "render: one description at a time"},
        {{"render", "a.ifs", "--random"}, "render: give a description FILE or --random, not both"},
        {{"render", "a.ifs", "--rules", "2", "3"}, "need --random"},
        {{"render", "a.png"}, "a.png already ends in .png"},
    };
    for (const Case& c : cases) {
        const ToolRun run = RunWords(c.words);
        EXPECT_EQ(run.exit, tools::kExitUsage) << c.message;
        EXPECT_EQ(run.err.rfind("nimbolux-ifs: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
        EXPECT_EQ(run.out, "");
    }
}

TEST(ToolCommandLine, NamesIgnoreLetterCase) {
    const ToolRun run = RunWords({"random", "--seed", "1", "--rule-system", "signedSQUAREroot",
                                  "--colour-system", "INTENSITY"});
    EXPECT_EQ(run.exit, tools::kExitOk) << run.err;
    EXPECT_NE(run.out.find("ColourSystem=Intensity"), std::string::npos);
    EXPECT_NE(run.out.find("Rule=SignedSquareRoot "), std::string::npos);
}

}  // namespace
