#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "IFS/IFSRULE.h"
#include "IFS/IFSRandom.h"

namespace {

struct MapCase {
    const char* what;
    IFSRule rule;
    double x, y;
    double xOut, yOut;
};

TEST(IFSRule, DefaultIsLinearZeroMapWithWhiteFullBlend) {
    IFSRule rule;
    EXPECT_EQ(rule.ruleSystem, Linear);
    EXPECT_EQ(rule.weight, 1.0);
    for (double v : {rule.a, rule.b, rule.c, rule.d, rule.e, rule.f}) EXPECT_EQ(v, 0.0);
    for (double v : {rule.red, rule.green, rule.blue, rule.blend}) EXPECT_EQ(v, 1.0);
    IFSRule given(Trig, 2.5, 1, 2, 3, 4, 5, 6);
    EXPECT_EQ(given.ruleSystem, Trig);
    EXPECT_EQ(given.weight, 2.5);
    EXPECT_EQ(given.f, 6.0);
    EXPECT_EQ(given.blend, 1.0);
}

TEST(IFSRule, ApplyByRuleSystem) {
    const double pi = std::numbers::pi;
    const double s3 = std::sin(3.0);
    const MapCase cases[] = {
        {"default", IFSRule(), 0.7, -3.0, 0.0, 0.0},
        {"linear", IFSRule(Linear, 1, 0.5, 0, 0.5, 0, 0.5, 0.5), 1, -1, 1, 0},
        {"linear full", IFSRule(Linear, 1, 1, 2, 3, 4, 5, 6), 2, 3, 11, 29},
        {"trig", IFSRule(Trig, 1, 1, 0, 0, 0, 0, 0), 0, 5, 1, 0},
        {"trig y", IFSRule(Trig, 1, 0, 0, 0, 0, 1, 0), 0, 3, 0, s3},
        {"trig squared", IFSRule(TrigSquared, 1, 0, 1, 0, 1, 0, 0), 3, 0, 1, s3 * s3},
        {"combo", IFSRule(LinearTrigCombo, 1, 1, 0, 0, 0, 1, 0), 2, pi / 2, 2, 1},
        {"combo cos", IFSRule(LinearTrigCombo, 1, 0, 0, 0, 1, 0, 0), 0, 0, 0, 1},
        {"root", IFSRule(SignedSquareRoot, 1, 1, 0, 0, 0, 1, 0), -4, 9, -2, 3},
        {"root zero", IFSRule(SignedSquareRoot, 1, 1, 0, 0, 0, 1, 0), 0, 0, 0, 0},
        {"system 7", IFSRule(IFSRuleSystem(7), 1, 1, 1, 1, 1, 1, 1), 0.25, -8, 0.25, -8},
        {"system -1", IFSRule(IFSRuleSystem(-1), 1, 1, 1, 1, 1, 1, 1), 3, 4, 3, 4},
    };
    for (const MapCase& c : cases) {
        double xOut = -99, yOut = -99;
        c.rule.Apply(c.x, c.y, xOut, yOut);
        EXPECT_NEAR(xOut, c.xOut, 1e-15) << c.what;
        EXPECT_NEAR(yOut, c.yOut, 1e-15) << c.what;
    }
}

TEST(IFSRule, SignedSquareRootTreatsMinusZeroAsPositive) {
    IFSRule rule(SignedSquareRoot, 1, 1, 0, 0, 0, 1, 0);
    double xOut, yOut;
    rule.Apply(-0.0, -0.0, xOut, yOut);
    EXPECT_FALSE(std::signbit(xOut));
    EXPECT_FALSE(std::signbit(yOut));
}

TEST(IFSRule, ApplyShadedBlendsTowardsTheRuleColour) {
    struct Case {
        double blend;
        double red, green, blue;
    };
    const Case cases[] = {{0.0, 0.0, 0.5, 1.0}, {1.0, 1.0, 0.25, 0.0}, {0.5, 0.5, 0.375, 0.5}};
    for (const Case& c : cases) {
        IFSRule rule(Linear, 1, 1, 0, 0, 0, 1, 0);
        rule.red = 1.0;
        rule.green = 0.25;
        rule.blue = 0.0;
        rule.blend = c.blend;
        double red = 0.0, green = 0.5, blue = 1.0, x, y;
        rule.ApplyShaded(0.5, 0.25, x, y, red, green, blue);
        EXPECT_EQ(x, 0.5);
        EXPECT_EQ(y, 0.25);
        EXPECT_DOUBLE_EQ(red, c.red) << c.blend;
        EXPECT_DOUBLE_EQ(green, c.green) << c.blend;
        EXPECT_DOUBLE_EQ(blue, c.blue) << c.blend;
    }
}

// With coefficients in [-1, 1] the bending systems keep their orbits near the origin.
TEST(IFSRule, RandomBendingMapsStayBounded) {
    IFSSeedRandom(99);
    auto coefficient = [] { return 2.0 * IFSUnitRandom() - 1.0; };
    for (int trial = 0; trial < 2000; ++trial) {
        double k[6];
        for (double& v : k) v = coefficient();
        double x = 50.0 * coefficient(), y = 50.0 * coefficient();
        for (IFSRuleSystem system : {Trig, TrigSquared, LinearTrigCombo}) {
            double xOut, yOut;
            IFSRule(system, 1, k[0], k[1], k[2], k[3], k[4], k[5]).Apply(x, y, xOut, yOut);
            if (system != LinearTrigCombo) {
                EXPECT_LE(std::fabs(xOut), 3.0);
            }
            EXPECT_LE(std::fabs(yOut), 3.0);
        }
        IFSRule root(SignedSquareRoot, 1, k[0], k[1], k[2], k[3], k[4], k[5]);
        double px = IFSUnitRandom(), py = IFSUnitRandom();
        for (int step = 0; step < 50; ++step) {
            double nx, ny;
            root.Apply(px, py, nx, ny);
            px = nx;
            py = ny;
            ASSERT_LE(std::fabs(px), 6.0);
            ASSERT_LE(std::fabs(py), 6.0);
        }
    }
}

}  // namespace
