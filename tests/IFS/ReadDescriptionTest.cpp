#include <gtest/gtest.h>

#include <string>

#include "IFS/IFS.h"
#include "tests/IFS/DescriptionFiles.h"

namespace {

using ReadDescription = DescriptionFiles;

const char* const rule7 = "Rule=Linear 1 0.5 0 0 0 0.5 0\n";

// An IFS with recognisable contents, to show that a failed read leaves it alone.
IFSFractal Marked() {
    IFSFractal ifs;
    ifs.AddRule(IFSRule(Trig, 2, 1, 2, 3, 4, 5, 6));
    ifs.colourSystem = Intensity;
    ifs.xMin = -42;
    return ifs;
}

void ExpectMarked(const IFSFractal& ifs) {
    ASSERT_EQ(ifs.ruleCount, 1);
    EXPECT_EQ(ifs.rules[0].ruleSystem, Trig);
    EXPECT_EQ(ifs.totalWeight, 2);
    EXPECT_EQ(ifs.colourSystem, Intensity);
    EXPECT_EQ(ifs.xMin, -42);
}

TEST_F(ReadDescription, EveryFailureHasItsMessageAndLeavesTheTargetAlone) {
    struct Case {
        std::string content;
        const char* message;
    };
    const Case cases[] = {
        {"Range 0 0 1 1\n", "Invalid line (no equal sign)"},
        {"ColourSystem=Shaded\n", "Unknown colour system: Shaded"},
        {"ColourSystem = Shade # note\n", "Unknown colour system: Shade # note"},
        {"SolidColour=1 2\n", "Invalid solid colour definition"},
        {"SolidColour=1 2 x\n", "Invalid solid colour definition"},
        {"SolidColour=1 2 3000000000\n", "Invalid solid colour definition"},
        {"Range=0 0 1\n", "Invalid range definition"},
        {"Range=2 0 1 1\n", "Invalid range definition"},
        {"Range=0 2 1 1\n", "Invalid range definition"},
        {"Range=0 0 nan 1\n", "Invalid range definition"},
        {"Range=-inf 0 1 1\n", "Invalid range definition"},
        {"Range=0 0 1e999 1\n", "Invalid range definition"},
        {"Colour=Solid\n", "Unknown keyword: Colour"},
        {"=Solid\n", "Unknown keyword: "},
        {"  Rules = x\n", "Unknown keyword: Rules"},
        {"Rule=Linear1 1 0 0 0 0 0\n", "Invalid rule system"},
        {"Rule=Trig squared 1 0 0 0 0 0 0\n", "Invalid number of rule parameters"},
        {"Rule=Bogus -1 0 0 0 0 0 0\n", "Invalid rule system"},
        {"Rule=\n", "Invalid rule system"},
        {"Rule=Linear\n", "Invalid number of rule parameters"},
        {"Rule=Linear 1 2 3 4 5 6\n", "Invalid number of rule parameters"},
        {"Rule=Linear 1 2 3 4 5 6 7 8\n", "Invalid number of rule parameters"},
        {"Rule=Linear 1 2 3 4 5 6 7 8 9\n", "Invalid number of rule parameters"},
        {"Rule=Linear 1 2 3 4 5 6 7 8 9 10\n", "Invalid number of rule parameters"},
        {"Rule=Linear 1 2 3 nan 5 6 7\n", "Invalid number of rule parameters"},
        {"Rule=Linear 1 2 3 4 5 6 7 inf 1 1 1\n", "Invalid number of rule parameters"},
        {"Rule=Linear 1 2 3 4 5 6 7 1 1 1 1e999\n", "Invalid number of rule parameters"},
        {"Rule=Linear 0 2 3 4 5 6 7\n", "Invalid rule weight"},
        {"Rule=Linear -1 2 3 4 5 6 7\n", "Invalid rule weight"},
        {std::string(rule7) + "Bogus=1\n" + rule7, "Unknown keyword: Bogus"},
        {std::string(rule7) + "Rule=Linear 1 2\n", "Invalid number of rule parameters"},
        {"ColourSystem=Shade\nNoEquals", "Invalid line (no equal sign)"},
        {std::string("Rule\0=x\n", 8), "Unknown keyword: Rule\\x00"},
        {std::string("ColourSystem=Shade\0\n", 20), "Unknown colour system: Shade\\x00"},
    };
    for (const Case& c : cases) {
        IFSFractal ifs = Marked();
        Error error = ifs.ReadDescription(File(c.content));
        EXPECT_EQ(error.severity, 3) << c.content;
        EXPECT_STREQ(error.message, c.message) << c.content;
        EXPECT_EQ(error.code, 0);
        ExpectMarked(ifs);
    }
}

TEST_F(ReadDescription, MissingFileOrDirectoryCannotBeRead) {
    IFSFractal ifs = Marked();
    for (const std::string& name : {path + ".absent", ::testing::TempDir()}) {
        Error error = ifs.ReadDescription(name.c_str());
        EXPECT_STREQ(error.message, "Error reading file") << name;
        EXPECT_EQ(error.severity, 3);
        ExpectMarked(ifs);
    }
    EXPECT_STREQ(ifs.ReadDescription(nullptr).message, "Error reading file");
}

TEST_F(ReadDescription, EmptyOrCommentOnlyFileGivesAFreshIFSWithoutRules) {
    for (const char* content : {"", "\n\n  \t\n", "# Range=0 0 1 1\n; Rule=x\n\r\n"}) {
        IFSFractal ifs = Marked();
        Error error = ifs.ReadDescription(File(content));
        EXPECT_FALSE(error.Failed()) << content;
        EXPECT_EQ(ifs.ruleCount, 0);
        EXPECT_EQ(ifs.totalWeight, 0);
        EXPECT_EQ(ifs.colourSystem, Solid);
        EXPECT_EQ(ifs.xMin, -1);
        EXPECT_EQ(ifs.yMax, 1);
        EXPECT_EQ(ifs.solidColour.red, 255);
    }
}

TEST_F(ReadDescription, KeywordLinesSetTheirFields) {
    IFSFractal ifs;
    ASSERT_FALSE(ifs.ReadDescription(File("  colourSYSTEM =  sHaDe  \r\n"
                                          "ColourSystem=Intensity\r\n"
                                          "SolidColour= 300 -2 7 and more\r"
                                          "Range=1 0 1 1 # equal x edges\n"
                                          "rule=linear 2 0.5 -0.25 0.125 0.25 0.5 -0.375\n"
                                          "Rule=SignedSquareRoot 0.5 1 2 3 4 5 6 0.1 0.2 0.3 "
                                          "0.4 99 98\n"
                                          "Range=-1.5 -2 3 4"))
                     .Failed());
    EXPECT_EQ(ifs.colourSystem, Intensity);
    EXPECT_EQ(ifs.solidColour.red, 300);
    EXPECT_EQ(ifs.solidColour.green, -2);
    EXPECT_EQ(ifs.solidColour.blue, 7);
    EXPECT_EQ(ifs.xMin, -1.5);
    EXPECT_EQ(ifs.yMin, -2);
    EXPECT_EQ(ifs.xMax, 3);
    EXPECT_EQ(ifs.yMax, 4);
    ASSERT_EQ(ifs.ruleCount, 2);
    EXPECT_EQ(ifs.totalWeight, 2.5);
    const IFSRule& first = ifs.rules[0];
    EXPECT_EQ(first.ruleSystem, Linear);
    EXPECT_EQ(first.b, -0.25);
    EXPECT_EQ(first.f, -0.375);
    EXPECT_EQ(first.red, 1);
    EXPECT_EQ(first.blend, 1);
    const IFSRule& second = ifs.rules[1];
    EXPECT_EQ(second.ruleSystem, SignedSquareRoot);
    EXPECT_EQ(second.weight, 0.5);
    EXPECT_EQ(second.f, 6);
    EXPECT_EQ(second.red, 0.1);
    EXPECT_EQ(second.blend, 0.4);
    EXPECT_EQ(ifs.warmUp, 20);
    EXPECT_EQ(ifs.limit, 10000);
}

TEST_F(ReadDescription, WithoutARangeTheRangeIsFitted) {
    IFSFractal ifs;
    ASSERT_FALSE(ifs.ReadDescription(File("Rule=Linear 1 0 0 0.25 0 0 -0.5")).Failed());
    EXPECT_EQ(ifs.xMin, 0.25);
    EXPECT_EQ(ifs.xMax, 0.25);
    EXPECT_EQ(ifs.yMin, -0.5);
    EXPECT_EQ(ifs.yMax, -0.5);
}

TEST_F(ReadDescription, ReadingADerivedObjectReplacesOnlyTheIFS) {
    struct Displayed : IFSFractal {
        int width = 640;
    } shown;
    shown.width = 123;
    ASSERT_FALSE(shown.ReadDescription(File(rule7)).Failed());
    EXPECT_EQ(shown.width, 123);
    EXPECT_EQ(shown.ruleCount, 1);
}

TEST_F(ReadDescription, HugeLinesBinaryBytesAndManyRules) {
    std::string content = "# " + std::string(3 << 20, 'x') + "\n";
    for (int i = 0; i < 5000; ++i) content += "Rule=Trig 1 0.1 0.2 0.3 0.4 0.5 0.6\n";
    content += std::string("\x01\x7f\xff", 3) + " ; not a comment\n";
    IFSFractal ifs = Marked();
    Error error = ifs.ReadDescription(File(content));
    EXPECT_STREQ(error.message, "Invalid line (no equal sign)");
    ExpectMarked(ifs);

    content.resize(content.size() - 20);
    content += "Range=0 0 1 1\n";
    ASSERT_FALSE(ifs.ReadDescription(File(content)).Failed());
    EXPECT_EQ(ifs.ruleCount, 5000);
    EXPECT_EQ(ifs.totalWeight, 5000);
}

}  // namespace
