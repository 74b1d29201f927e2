#include <gtest/gtest.h>

#include "IFS/IFS.h"

namespace {

TEST(IFSFractal, Defaults) {
    IFSFractal ifs(20);
    EXPECT_EQ(ifs.ruleCount, 0);
    EXPECT_EQ(ifs.rules, nullptr);
    EXPECT_EQ(ifs.totalWeight, 0.0);
    EXPECT_EQ(ifs.warmUp, 20);
    EXPECT_EQ(ifs.xMin, -1.0);
    EXPECT_EQ(ifs.yMin, -1.0);
    EXPECT_EQ(ifs.xMax, 1.0);
    EXPECT_EQ(ifs.yMax, 1.0);
    EXPECT_EQ(ifs.limit, 10000.0);
    EXPECT_EQ(ifs.colourSystem, Solid);
    EXPECT_EQ(ifs.solidColour.red, 255);
    EXPECT_EQ(ifs.solidColour.green, 255);
    EXPECT_EQ(ifs.solidColour.blue, 255);
    EXPECT_EQ(IFSFractal(7).warmUp, 7);
}

TEST(IFSFractal, AddRuleAppendsInOrderAndSumsWeights) {
    IFSFractal ifs;
    ifs.AddRule(IFSRule(Linear, 1.5, 1, 0, 0, 0, 0, 0));
    ifs.AddRule(IFSRule(Trig, 2.0, 2, 0, 0, 0, 0, 0));
    ifs.AddRule(IFSRule(SignedSquareRoot, 0.25, 3, 0, 0, 0, 0, 0));
    ASSERT_EQ(ifs.ruleCount, 3);
    EXPECT_EQ(ifs.totalWeight, 3.75);
    EXPECT_EQ(ifs.rules[0].a, 1.0);
    EXPECT_EQ(ifs.rules[1].ruleSystem, Trig);
    EXPECT_EQ(ifs.rules[2].a, 3.0);
}

IFSFractal Sample() {
    IFSFractal ifs;
    ifs.AddRule(IFSRule(Linear, 1, 0.5, 0, 0, 0, 0.5, 0));
    ifs.AddRule(IFSRule(Trig, 3, 0, 0.5, 0, 0, 0, 0.5));
    ifs.xMin = -2;
    ifs.yMax = 4;
    ifs.limit = 50;
    ifs.warmUp = 5;
    ifs.colourSystem = Shade;
    ifs.solidColour = {1, 2, 3};
    return ifs;
}

void ExpectSame(const IFSFractal& a, const IFSFractal& b) {
    ASSERT_EQ(a.ruleCount, b.ruleCount);
    for (int i = 0; i < a.ruleCount; ++i) {
        EXPECT_EQ(a.rules[i].ruleSystem, b.rules[i].ruleSystem);
        EXPECT_EQ(a.rules[i].weight, b.rules[i].weight);
        EXPECT_EQ(a.rules[i].b, b.rules[i].b);
    }
    EXPECT_EQ(a.totalWeight, b.totalWeight);
    EXPECT_EQ(a.warmUp, b.warmUp);
    EXPECT_EQ(a.xMin, b.xMin);
    EXPECT_EQ(a.yMax, b.yMax);
    EXPECT_EQ(a.limit, b.limit);
    EXPECT_EQ(a.colourSystem, b.colourSystem);
    EXPECT_EQ(a.solidColour.blue, b.solidColour.blue);
}

TEST(IFSFractal, CopiesAreDeep) {
    IFSFractal original = Sample();
    IFSFractal copy(original);
    IFSFractal assigned;
    assigned.AddRule(IFSRule());
    assigned = original;
    ExpectSame(copy, original);
    ExpectSame(assigned, original);
    EXPECT_NE(copy.rules.get(), original.rules.get());
    EXPECT_NE(assigned.rules.get(), original.rules.get());
    copy.rules[0].weight = 9;
    EXPECT_EQ(original.rules[0].weight, 1.0);
}

TEST(IFSFractal, SelfAssignmentChangesNothing) {
    IFSFractal ifs = Sample();
    const IFSRule* before = ifs.rules.get();
    IFSFractal& alias = ifs;
    ifs = alias;
    EXPECT_EQ(ifs.rules.get(), before);
    ExpectSame(ifs, Sample());
}

TEST(IFSFractal, AssigningAnEmptyIFSDropsTheRules) {
    IFSFractal ifs = Sample();
    ifs = IFSFractal(20);
    EXPECT_EQ(ifs.ruleCount, 0);
    EXPECT_EQ(ifs.rules, nullptr);
    EXPECT_EQ(ifs.totalWeight, 0.0);
    EXPECT_EQ(ifs.colourSystem, Solid);
}

}  // namespace
