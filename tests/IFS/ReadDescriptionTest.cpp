#include <gtest/gtest.h>

#include <cstdint>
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

// Each failure keeps the engine's message, says what is wrong after it, and names the line
// (counted from 1, CR LF as one line end) where the read stopped.
TEST_F(ReadDescription, EveryFailureHasItsMessageItsLineAndLeavesTheTargetAlone) {
    struct Case {
        std::string content;
        const char* message;
        std::int64_t line;
    };
    const Case cases[] = {
        {"Range 0 0 1 1\n", "Invalid line (no equal sign)", 1},
        {"ColourSystem=Shaded\n", "Unknown colour system: Shaded", 1},
        {"ColourSystem = Shade # note\n", "Unknown colour system: Shade # note", 1},
        {"SolidColour=1 2\n", "Invalid solid colour definition: 2 numbers, 3 expected", 1},
        {"SolidColour=1 2 x\n", "Invalid solid colour definition: 'x' is not a number", 1},
        {"SolidColour=1 2 3000000000\n",
         "Invalid solid colour definition: '3000000000' is not a whole number from 0 to 255", 1},
        {"SolidColour=999 -5 1e9\n",
         "Invalid solid colour definition: '999' is not a whole number from 0 to 255", 1},
        {"SolidColour=9 -5 1\n",
         "Invalid solid colour definition: '-5' is not a whole number from 0 to 255", 1},
        {"SolidColour=9 5 1e9\n",
         "Invalid solid colour definition: '1e9' is not a whole number from 0 to 255", 1},
        {"SolidColour=9 5 1.5\n",
         "Invalid solid colour definition: '1.5' is not a whole number from 0 to 255", 1},
        {"SolidColour=9 5 1 7\n", "Invalid solid colour definition: more than 3 numbers", 1},
        {"Range=0 0 1\n", "Invalid range definition: 3 numbers, 4 expected", 1},
        {"Range=0 0 1 abc\n", "Invalid range definition: 'abc' is not a number", 1},
        {"Range=0 0 1 1 1\n", "Invalid range definition: more than 4 numbers", 1},
        {"Range=2 0 1 1\n", "Invalid range definition: xMin is greater than xMax", 1},
        {"Range=0 2 1 1\n", "Invalid range definition: yMin is greater than yMax", 1},
        {"Range=0 0 nan 1\n", "Invalid range definition: 'nan' is not a finite number", 1},
        {"Range=-inf 0 1 1\n", "Invalid range definition: '-inf' is not a finite number", 1},
        {"Range=0 0 1e999 1\n", "Invalid range definition: '1e999' is not a finite number", 1},
        {"Colour=Solid\n", "Unknown keyword: Colour", 1},
        {"=Solid\n", "Unknown keyword: ", 1},
        {"  Rules = x\n", "Unknown keyword: Rules", 1},
        {"Rule=Linear1 1 0 0 0 0 0\n", "Invalid rule system", 1},
        {"Rule=Trig squared 1 0 0 0 0 0 0\n",
         "Invalid number of rule parameters: 'squared' is not a number", 1},
        {"Rule=Bogus -1 0 0 0 0 0 0\n", "Invalid rule system", 1},
        {"Rule=\n", "Invalid rule system", 1},
        {"Rule=Linear\n", "Invalid number of rule parameters: 0 numbers, 7 or 11 expected", 1},
        {"Rule=Linear 1 2 3 4 5 6\n",
         "Invalid number of rule parameters: 6 numbers, 7 or 11 expected", 1},
        {"Rule=Linear 1 2 3 abc 5 6 7\n",
         "Invalid number of rule parameters: 'abc' is not a number", 1},
        {"Rule=Linear 1 2 3 4 5 6 7 8\n",
         "Invalid number of rule parameters: 8 numbers, 7 or 11 expected", 1},
        {"Rule=Linear 1 2 3 4 5 6 7 8 9\n",
         "Invalid number of rule parameters: 9 numbers, 7 or 11 expected", 1},
        {"Rule=Linear 1 2 3 4 5 6 7 8 9 10\n",
         "Invalid number of rule parameters: 10 numbers, 7 or 11 expected", 1},
        {"Rule=Linear 1 2 3 4 5 6 7 1 1 1 1 12\n",
         "Invalid number of rule parameters: more than 11 numbers", 1},
        {"Rule=Linear 1 2 3 nan 5 6 7\n",
         "Invalid number of rule parameters: 'nan' is not a finite number", 1},
        {"Rule=Linear 1 2 3 4 5 6 7 inf 1 1 1\n",
         "Invalid number of rule parameters: 'inf' is not a finite number", 1},
        {"Rule=Linear 1 2 3 4 5 6 7 1 1 1 1e999\n",
         "Invalid number of rule parameters: '1e999' is not a finite number", 1},
        {"Rule=Linear 0 2 3 4 5 6 7\n", "Invalid rule weight: must be greater than 0", 1},
        {"Rule=Linear -1 2 3 4 5 6 7\n", "Invalid rule weight: must be greater than 0", 1},
        {"Rule=Linear 1e308 0 0 0 0 0 0\nRule=Linear 1e308 0 0 0 0 0 0\n",
         "Invalid rule weight: the weights add up to more than any number", 2},
        {std::string(rule7) + "Bogus=1\n" + rule7, "Unknown keyword: Bogus", 2},
        {"# note\r\n\r\n" + std::string(rule7) + "\rRule=Linear 1 2\n",
         "Invalid number of rule parameters: 2 numbers, 7 or 11 expected", 5},
        {"ColourSystem=Shade\nNoEquals", "Invalid line (no equal sign)", 2},
        {std::string("Rule\0=x\n", 8), "Unknown keyword: Rule\\x00", 1},
        {std::string("ColourSystem=Shade\0\n", 20), "Unknown colour system: Shade\\x00", 1},
    };
    for (const Case& c : cases) {
        IFSFractal ifs = Marked();
        std::int64_t line = -1;
        Error error = ifs.ReadDescription(File(c.content), &line);
        EXPECT_EQ(error.severity, 3) << c.content;
        EXPECT_STREQ(error.message, c.message) << c.content;
        EXPECT_EQ(line, c.line) << c.content;
        EXPECT_EQ(error.code, 0);
        ExpectMarked(ifs);
    }
}

TEST_F(ReadDescription, AFileThatCannotBeReadSaysWhy) {
    IFSFractal ifs = Marked();
    const struct {
        std::string name;
        const char* message;
    } cases[] = {
        {path + ".absent", "Error reading file: No such file or directory"},
        {::testing::TempDir(), "Error reading file: Is a directory"},
    };
    for (const auto& c : cases) {
        std::int64_t line = -1;
        Error error = ifs.ReadDescription(c.name.c_str(), &line);
        EXPECT_STREQ(error.message, c.message) << c.name;
        EXPECT_EQ(line, 0);
        EXPECT_EQ(error.severity, 3);
        ExpectMarked(ifs);
    }
    EXPECT_STREQ(ifs.ReadDescription(nullptr).message, "Error reading file");
}

TEST_F(ReadDescription, ALeadingByteOrderMarkIsSkipped) {
    IFSFractal ifs;
    ASSERT_FALSE(ifs.ReadDescription(File("\xEF\xBB\xBF"
                                          "ColourSystem=Shade\n" +
                                          std::string(rule7)))
                     .Failed());
    EXPECT_EQ(ifs.colourSystem, Shade);
    EXPECT_EQ(ifs.ruleCount, 1);
    // Anywhere else the same bytes are text of the line.
    std::int64_t line = 0;
    EXPECT_STREQ(ifs.ReadDescription(File("\n\xEF\xBB\xBF"
                                          "ColourSystem=Shade\n"),
                                     &line)
                     .message,
                 "Unknown keyword: \\xef\\xbb\\xbfColourSystem");
    EXPECT_EQ(line, 2);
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
                                          "SolidColour= 200 2 7 and more\r"
                                          "Range=1 0 1 1 # equal x edges\n"
                                          "rule=linear 2 0.5 -0.25 0.125 0.25 0.5 -0.375\n"
                                          "Rule=SignedSquareRoot 0.5 1 2 3 4 5 6 0.1 0.2 0.3 "
                                          "0.4 and a note\n"
                                          "Range=-1.5 -2 3 4"))
                     .Failed());
    EXPECT_EQ(ifs.colourSystem, Intensity);
    EXPECT_EQ(ifs.solidColour.red, 200);
    EXPECT_EQ(ifs.solidColour.green, 2);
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
