#include <gtest/gtest.h>

#include <set>

#include "IFS/IFS.h"
#include "IFS/IFSRandom.h"
#include "tests/IFS/RandomDraws.h"

namespace {

TEST(GenerateRandom, EqualBoundsGiveExactlyThatManyRulesWithoutACountDraw) {
    IFSSeedRandom(5);
    IFSFractal ifs;
    ifs.GenerateRandom(Linear, 3, 3, 0, Solid);
    EXPECT_EQ(ifs.ruleCount, 3);
    // Six draws per rule and one accepted colour (three draws, minimum intensity 0).
    EXPECT_EQ(ifsRandomState, StateAfter(5, 3 * 6 + 3));
}

TEST(GenerateRandom, MaximumIsNeverReached) {
    IFSSeedRandom(77);
    std::set<int> counts;
    IFSFractal ifs;
    for (int i = 0; i < 400; ++i) {
        ifs.GenerateRandom(Trig, 2, 6, 0, Intensity);
        counts.insert(ifs.ruleCount);
    }
    EXPECT_EQ(counts, (std::set<int>{2, 3, 4, 5}));
}

TEST(GenerateRandom, DrawsInTheirFixedOrder) {
    const unsigned seed = 2024;
    IFSSeedRandom(seed);
    IFSFractal ifs;
    ifs.GenerateRandom(SignedSquareRoot, 2, 5, 0, Shade);

    IFSSeedRandom(seed);
    int count = 2 + IFSRandom() % 3;
    ASSERT_EQ(ifs.ruleCount, count);
    for (int i = 0; i < count; ++i) {
        double f = 2 * IFSUnitRandom() - 1, e = 2 * IFSUnitRandom() - 1;
        double d = 2 * IFSUnitRandom() - 1, c = 2 * IFSUnitRandom() - 1;
        double b = 2 * IFSUnitRandom() - 1, a = 2 * IFSUnitRandom() - 1;
        const IFSRule& rule = ifs.rules[i];
        EXPECT_EQ(rule.ruleSystem, SignedSquareRoot);
        EXPECT_EQ(rule.weight, 1.0);
        EXPECT_EQ(rule.a, a);
        EXPECT_EQ(rule.b, b);
        EXPECT_EQ(rule.c, c);
        EXPECT_EQ(rule.d, d);
        EXPECT_EQ(rule.e, e);
        EXPECT_EQ(rule.f, f);
    }
    for (int i = 0; i < count; ++i) {
        int red = IFSRandom() % 255, green = IFSRandom() % 255, blue = IFSRandom() % 255;
        double u1 = IFSUnitRandom(), u2 = IFSUnitRandom();
        const IFSRule& rule = ifs.rules[i];
        EXPECT_EQ(rule.red, red / 255.0);
        EXPECT_EQ(rule.green, green / 255.0);
        EXPECT_EQ(rule.blue, blue / 255.0);
        EXPECT_EQ(rule.blend, u1 * u2);
    }
    EXPECT_EQ(ifs.totalWeight, count);
    EXPECT_EQ(ifs.colourSystem, Shade);
    EXPECT_EQ(ifs.solidColour.red, 255);
    EXPECT_EQ(ifs.solidColour.green, 255);
    EXPECT_EQ(ifs.solidColour.blue, 255);
}

TEST(GenerateRandom, SolidAndIntensityGetOneColourAndWhiteRules) {
    for (IFSColourSystem system : {Solid, Intensity}) {
        IFSSeedRandom(31);
        IFSFractal ifs;
        ifs.GenerateRandom(Linear, 4, 4, 0, system);
        IFSSeedRandom(31);
        for (int i = 0; i < 24; ++i) IFSRandom();
        int red = IFSRandom() % 255, green = IFSRandom() % 255, blue = IFSRandom() % 255;
        EXPECT_EQ(ifs.colourSystem, system);
        EXPECT_EQ(ifs.solidColour.red, red);
        EXPECT_EQ(ifs.solidColour.green, green);
        EXPECT_EQ(ifs.solidColour.blue, blue);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(ifs.rules[i].red, 1.0);
            EXPECT_EQ(ifs.rules[i].blend, 1.0);
        }
    }
}

TEST(GenerateRandom, ResetsTheRestOfTheIFS) {
    IFSFractal ifs;
    ifs.xMin = -7;
    ifs.limit = 3;
    ifs.warmUp = 2;
    ifs.AddRule(IFSRule());
    ifs.GenerateRandom(Linear, 1, 1, 0, Solid);
    EXPECT_EQ(ifs.ruleCount, 1);
    EXPECT_EQ(ifs.xMin, -1.0);
    EXPECT_EQ(ifs.limit, 10000.0);
    EXPECT_EQ(ifs.warmUp, 20);
}

TEST(GenerateRandom, BoundsOutsideTheSettingsRangeAreMadeSound) {
    IFSFractal ifs;
    ifs.GenerateRandom(Linear, 0, 0, 0, Solid);
    EXPECT_EQ(ifs.ruleCount, 1);
    ifs.GenerateRandom(Linear, -5, 3, 0, Solid);
    EXPECT_GE(ifs.ruleCount, 1);
    EXPECT_LT(ifs.ruleCount, 3);
    ifs.GenerateRandom(Linear, 4, 2, 0, Solid);
    EXPECT_EQ(ifs.ruleCount, 4);
}

TEST(RandomColour, MinimumIntensity) {
    struct Case {
        int minIntensity;
        int low, high;
    };
    const Case cases[] = {{0, 0, 254},     {300, 0, 254},   {510, 0, 254},   {511, 1, 255},
                          {700, 190, 255}, {765, 255, 255}, {800, 255, 255}, {-40, 0, 254}};
    IFSSeedRandom(3);
    for (const Case& c : cases) {
        for (int trial = 0; trial < 300; ++trial) {
            int r, g, b;
            IFSFractal::RandomColour(c.minIntensity, r, g, b);
            for (int v : {r, g, b}) {
                ASSERT_GE(v, c.low) << c.minIntensity;
                ASSERT_LE(v, c.high) << c.minIntensity;
            }
            if (c.minIntensity <= 600) {
                ASSERT_GE(r + g + b, c.minIntensity);
            }
        }
    }
}

TEST(RandomColour, ZeroTakesTheFirstAndWhiteNeedsOneTry) {
    IFSSeedRandom(8);
    int r, g, b;
    IFSFractal::RandomColour(0, r, g, b);
    EXPECT_EQ(ifsRandomState, StateAfter(8, 3));
    IFSFractal::RandomColour(765, r, g, b);
    EXPECT_EQ(r, 255);
    EXPECT_EQ(g, 255);
    EXPECT_EQ(b, 255);
    EXPECT_EQ(ifsRandomState, StateAfter(8, 6));
}

}  // namespace
