#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <sstream>
#include <string>

#include "IFS/IFS.h"
#include "IFS/IFSRandom.h"
#include "tests/IFS/DescriptionFiles.h"

namespace {

using WriteDescription = DescriptionFiles;

TEST_F(WriteDescription, ShadeWritesRuleColoursAndNoSolidColour) {
    IFSFractal ifs;
    ifs.colourSystem = Shade;
    ifs.xMin = -1.25;
    ifs.yMin = -0.875;
    ifs.xMax = 1.5;
    ifs.yMax = 1.125;
    IFSRule first(Linear, 1, 0.5, -0.25, 0.125, 0.25, 0.5, -0.375);
    first.blend = 0.25;
    first.blue = 0;
    first.green = 0.5;
    IFSRule second(Linear, 1, -0.4375, 0.3125, 0.5, 0.1875, -0.5625, 0.25);
    second.red = 0;
    second.green = 0.75;
    second.blue = 1;
    second.blend = 0.0625;
    ifs.AddRule(first);
    ifs.AddRule(second);
    ASSERT_FALSE(ifs.WriteDescription(path.c_str()).Failed());
    EXPECT_EQ(Contents(),
              "ColourSystem=Shade\n"
              "Range=-1.25 -0.875 1.5 1.125\n"
              "Rule=Linear 1 0.5 -0.25 0.125 0.25 0.5 -0.375 1 0.5 0 0.25\n"
              "Rule=Linear 1 -0.4375 0.3125 0.5 0.1875 -0.5625 0.25 0 0.75 1 0.0625\n");
}

TEST_F(WriteDescription, SolidAndIntensityWriteTheSolidColourAndSevenNumbers) {
    for (IFSColourSystem system : {Solid, Intensity}) {
        IFSFractal ifs;
        ifs.colourSystem = system;
        ifs.solidColour = {255, 160, 32};
        ifs.xMin = -0.75;
        ifs.yMin = -0.5;
        ifs.xMax = 0.625;
        ifs.yMax = 0.875;
        ifs.AddRule(IFSRule(SignedSquareRoot, 1, 0.5, 0.25, -0.125, -0.25, 0.5, 0.375));
        ASSERT_FALSE(ifs.WriteDescription(path.c_str()).Failed());
        EXPECT_EQ(Contents(), std::string("ColourSystem=") + colourSystemNames.ValueOf(system) +
                                  "\nSolidColour=255 160 32\n"
                                  "Range=-0.75 -0.5 0.625 0.875\n"
                                  "Rule=SignedSquareRoot 1 0.5 0.25 -0.125 -0.25 0.5 0.375\n");
    }
}

TEST_F(WriteDescription, NumbersUseSixAndTenSignificantDigits) {
    IFSFractal ifs;
    ifs.xMin = 0.123456789;
    ifs.yMin = -1234567.0;
    ifs.xMax = 0.00001;
    ifs.yMax = 100000;
    ifs.AddRule(IFSRule(Trig, 2.0 / 3.0, 1e-5, 12345678901.0, -0.0001, 1e21, 5e-324, 100));
    ASSERT_FALSE(ifs.WriteDescription(path.c_str()).Failed());
    EXPECT_EQ(Contents(),
              "ColourSystem=Solid\nSolidColour=255 255 255\n"
              "Range=0.123457 -1.23457e+06 1e-05 100000\n"
              "Rule=Trig 0.6666666667 1e-05 1.23456789e+10 -0.0001 1e+21 4.940656458e-324 100\n");
}

// The writer's numbers are printf's "%g" and "%.10g", whatever the value.
TEST(WriteRuleDescription, NumbersMatchPrintf) {
    const double values[] = {0.0,
                             -0.0,
                             1.0,
                             0.1,
                             2.0 / 3,
                             1e-4,
                             9.9999995e-5,
                             123456,
                             999999.5,
                             1e100,
                             -3.25e-300,
                             4.9e-324,
                             1.7976931348623157e308,
                             0.30000000000000004,
                             12345.678901234};
    for (double v : values) {
        IFSRule rule(Linear, v, v, v, v, v, v, v);
        std::ostringstream out;
        rule.WriteDescription(out, false);
        char number[64];
        std::snprintf(number, sizeof number, " %.10g", v);
        std::string expected = "Linear";
        for (int i = 0; i < 7; ++i) expected += number;
        EXPECT_EQ(out.str(), expected);
    }
}

TEST(WriteRuleDescription, UnnamedRuleSystemFailsTheStream) {
    std::ostringstream out;
    IFSRule(IFSRuleSystem(7), 1, 0, 0, 0, 0, 0, 0).WriteDescription(out, true);
    EXPECT_TRUE(out.fail());
    EXPECT_EQ(out.str(), "");
}

TEST_F(WriteDescription, FailuresAreReported) {
    IFSFractal ifs;
    ifs.AddRule(IFSRule());
    const std::string unwritable = ::testing::TempDir() + "no such directory/x.ifs";
    EXPECT_STREQ(ifs.WriteDescription(unwritable.c_str()).message, "Error writing file");
    EXPECT_EQ(ifs.WriteDescription(unwritable.c_str()).severity, 3);
    EXPECT_STREQ(ifs.WriteDescription(nullptr).message, "Error writing file");
    // A system without a name could not be read back: nothing is written.
    ifs.rules[0].ruleSystem = IFSRuleSystem(-1);
    EXPECT_STREQ(ifs.WriteDescription(path.c_str()).message, "Error writing file");
    ifs.rules[0].ruleSystem = Linear;
    ifs.colourSystem = IFSColourSystem(5);
    EXPECT_STREQ(ifs.WriteDescription(path.c_str()).message, "Error writing file");
    EXPECT_EQ(std::fopen(path.c_str(), "r"), nullptr);
}

TEST_F(WriteDescription, ReadingBackGivesTheSameIFS) {
    for (IFSColourSystem colours : {Solid, Shade, Intensity}) {
        for (IFSRuleSystem system :
             {Linear, Trig, TrigSquared, LinearTrigCombo, SignedSquareRoot}) {
            IFSSeedRandom(1000 + system * 10 + colours);
            IFSFractal written;
            written.GenerateRandom(system, 2, 9, 300, colours);
            written.FitRange(1000);
            ASSERT_FALSE(written.WriteDescription(path.c_str()).Failed());
            IFSFractal read;
            std::uint32_t before = ifsRandomState;
            ASSERT_FALSE(read.ReadDescription(path.c_str()).Failed());
            EXPECT_EQ(ifsRandomState, before) << "no range fitting";
            EXPECT_EQ(read.colourSystem, colours);
            ASSERT_EQ(read.ruleCount, written.ruleCount);
            EXPECT_EQ(read.totalWeight, written.totalWeight);
            for (double edge : {read.xMin - written.xMin, read.yMin - written.yMin,
                                read.xMax - written.xMax, read.yMax - written.yMax})
                EXPECT_NEAR(edge, 0, 1e-5 * 10000);
            for (int i = 0; i < read.ruleCount; ++i) {
                const IFSRule& r = read.rules[i];
                const IFSRule& w = written.rules[i];
                EXPECT_EQ(r.ruleSystem, w.ruleSystem);
                const double pairs[][2] = {{r.weight, w.weight}, {r.a, w.a}, {r.b, w.b}, {r.c, w.c},
                                           {r.d, w.d},           {r.e, w.e}, {r.f, w.f}};
                for (const auto& p : pairs) EXPECT_NEAR(p[0], p[1], 1e-10);
                if (colours == Shade) {
                    EXPECT_NEAR(r.red, w.red, 1e-10);
                    EXPECT_NEAR(r.blend, w.blend, 1e-10);
                } else {
                    EXPECT_EQ(r.red, 1.0);
                    EXPECT_EQ(r.blend, 1.0);
                }
            }
            if (colours == Shade) {
                EXPECT_EQ(read.solidColour.red, 255);
            } else {
                EXPECT_EQ(read.solidColour.red, written.solidColour.red);
                EXPECT_EQ(read.solidColour.blue, written.solidColour.blue);
            }
        }
    }
}

}  // namespace
