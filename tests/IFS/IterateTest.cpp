#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "IFS/IFS.h"
#include "IFS/IFSRandom.h"
#include "IFS/IFSRuleChoice.h"
#include "IFS/IFSRuleTable.h"
#include "tests/IFS/RandomDraws.h"

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// The rule choice as the algorithm states it, one subtraction and test at a time.
int ChooseStepByStep(const IFSFractal& ifs, double unit) {
    double t = unit * ifs.totalWeight;
    for (int i = 0; i <= ifs.ruleCount - 2; ++i) {
        t -= ifs.rules[i].weight;
        if (t <= 0) return i;
    }
    return ifs.ruleCount - 1;
}

int Chosen(IFSFractal& ifs) {
    return static_cast<int>(&ifs.ChooseRule() - ifs.rules.get());
}

IFSFractal WithWeights(std::initializer_list<double> weights) {
    IFSFractal ifs;
    for (double w : weights) ifs.AddRule(IFSRule(Linear, w, 0, 0, 0, 0, 0, 0));
    return ifs;
}

TEST(ChooseRule, EdgesOfTheDraw) {
    IFSFractal ifs = WithWeights({1, 3});
    IFSSeedRandom(SeedGivingDraw(0));
    EXPECT_EQ(Chosen(ifs), 0);
    IFSSeedRandom(SeedGivingDraw(32767));
    EXPECT_EQ(Chosen(ifs), 1);

    // A remainder of exactly 0 chooses the earlier rule: t equal to the first weight.
    IFSFractal split = WithWeights({16383, 16384});
    IFSSeedRandom(SeedGivingDraw(16383));
    EXPECT_EQ(16383 * IFSUnitScale * split.totalWeight, 16383.0);
    EXPECT_EQ(Chosen(split), 0);
}

TEST(ChooseRule, ZeroWeightFirstRuleOnlyOnADrawOfZero) {
    IFSFractal ifs = WithWeights({0, 1});
    IFSSeedRandom(SeedGivingDraw(0));
    EXPECT_EQ(Chosen(ifs), 0);
    IFSSeedRandom(SeedGivingDraw(1));
    EXPECT_EQ(Chosen(ifs), 1);
}

TEST(ChooseRule, SingleRuleStillDraws) {
    IFSFractal ifs = WithWeights({2});
    IFSSeedRandom(10);
    EXPECT_EQ(Chosen(ifs), 0);
    EXPECT_EQ(ifsRandomState, StateAfter(10, 1));
}

// The choice is computed without branches; it must pick the same rule as the step-by-step
// algorithm for every possible draw, whatever the weights.
TEST(ChooseRule, SameRuleAsTheStepByStepAlgorithmForEveryDraw) {
    const std::vector<std::vector<double>> weightSets = {
        {1, 1, 1, 1},
        {1, 3},
        {0.1, 0.2, 0.3, 0.4},
        {0, 0, 1},
        {1e-300, 1, 1e300},
        {1, 0, 0, 1},
        {5, -2, 1, 1},
        {1, nan, 1},
        {1e308, 1e308, 1},
        {inf, 1},
        {0.7},
        {1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
        {3, 1e-17, 1e-17, 2},
        {-1, -1, 5},
    };
    for (const auto& weights : weightSets) {
        IFSFractal ifs;
        for (double w : weights) ifs.AddRule(IFSRule(Linear, w, 0, 0, 0, 0, 0, 0));
        for (int draw = 0; draw <= 32767; ++draw) {
            double unit = draw * IFSUnitScale;
            int expected = ChooseStepByStep(ifs, unit);
            IFSSeedRandom(SeedGivingDraw(draw));
            ASSERT_EQ(Chosen(ifs), expected) << "draw " << draw << " of " << weights.size();
        }
    }
}

// Every form of the choice that Iterate may use, for every draw.
TEST(ChooseRule, EveryFormChoosesTheStepByStepRule) {
    std::vector<IFSFractal> cases;
    for (int n = 1; n <= 100; ++n) {
        IFSFractal unit;
        for (int i = 0; i < n; ++i) unit.AddRule(IFSRule());
        cases.push_back(unit);
    }
    for (const auto& weights : std::vector<std::vector<double>>{
             {0.1, 0.2, 0.3, 0.4}, {1, nan, 1}, {1e308, 1e308}, {3, 0, -1, 2}, {0.5}}) {
        IFSFractal ifs;
        for (double w : weights) ifs.AddRule(IFSRule(Linear, w, 0, 0, 0, 0, 0, 0));
        cases.push_back(ifs);
    }
    for (const IFSFractal& ifs : cases) {
        const bool unitWeights = ifs.totalWeight == ifs.ruleCount && ifs.rules[0].weight == 1;
        const std::shared_ptr<const IFSRuleTable> table = IFSRuleTable::For(ifs);
        ASSERT_TRUE(table && table->Matches(ifs));
        for (int draw = 0; draw <= 32767; ++draw) {
            double t = draw * IFSUnitScale * ifs.totalWeight;
            int expected = ChooseStepByStep(ifs, draw * IFSUnitScale);
            const IFSRule* rules = ifs.rules.get();
            ASSERT_EQ(ChooseByCounting::Index(rules, ifs.ruleCount, t), expected) << draw;
            ASSERT_EQ(ChooseByScanning::Index(rules, ifs.ruleCount, t), expected) << draw;
            ASSERT_EQ(table->Rules()[draw], expected) << draw << " of " << ifs.ruleCount;
            if (unitWeights) {
                ASSERT_EQ(ChooseByUnitWeights::Index(rules, ifs.ruleCount, t), expected)
                    << draw << " of " << ifs.ruleCount;
            }
        }
    }
}

TEST(IFSRuleTable, OnlyForOneToTwoHundredFiftySixRulesAndTheWeightsItWasMadeFor) {
    IFSFractal none;
    EXPECT_EQ(IFSRuleTable::For(none), nullptr);
    IFSFractal ifs;
    for (int i = 0; i < IFSRuleTable::kMostRules; ++i) ifs.AddRule(IFSRule());
    const std::shared_ptr<const IFSRuleTable> table = IFSRuleTable::For(ifs);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->Rules()[32767], IFSRuleTable::kMostRules - 1);
    ifs.AddRule(IFSRule());
    EXPECT_FALSE(table->Matches(ifs));
    EXPECT_EQ(IFSRuleTable::For(ifs), nullptr);

    IFSFractal weighted = WithWeights({1, nan, 2});
    const std::shared_ptr<const IFSRuleTable> nanTable = IFSRuleTable::For(weighted);
    EXPECT_TRUE(nanTable->Matches(weighted)) << "NaN weights compare bit for bit";
    weighted.rules[2].weight = 3;
    EXPECT_FALSE(nanTable->Matches(weighted));
    weighted.rules[2].weight = 2;
    weighted.totalWeight = 4;
    EXPECT_FALSE(nanTable->Matches(weighted));

    // Shade's blend terms are made from the colours and blends: a change to any is seen.
    IFSFractal shaded = WithWeights({1, 1});
    for (double IFSRule::*field :
         {&IFSRule::red, &IFSRule::green, &IFSRule::blue, &IFSRule::blend}) {
        const std::shared_ptr<const IFSRuleTable> before = IFSRuleTable::For(shaded);
        shaded.rules[1].*field = 0.375;
        EXPECT_FALSE(before->Matches(shaded));
    }
}

TEST(ClampToLimit, PinsEscapedCoordinates) {
    IFSFractal ifs;
    struct Case {
        double v, pinned;
        bool escaped;
    };
    const Case cases[] = {{10000.0, 10000.0, false}, {-10000.0, -10000.0, false},
                          {10000.5, 10000.0, true},  {-20000, -10000, true},
                          {3.5, 3.5, false},         {inf, 10000, true},
                          {-inf, -10000, true},      {nan, -10000, true}};
    for (const Case& c : cases) {
        double v = c.v;
        EXPECT_EQ(ifs.ClampToLimit(v), c.escaped) << c.v;
        EXPECT_EQ(v, c.pinned) << c.v;
    }
}

// Iterate as the algorithm states it: sequential choice, Apply or ApplyShaded, both clamps.
void IterateStepByStep(const IFSFractal& ifs, int count, IFSPoint* points, IFSColour* colours) {
    double x = IFSUnitRandom(), y = IFSUnitRandom();
    double r, g, b;
    if (ifs.colourSystem == Shade) {
        r = IFSUnitRandom();
        g = IFSUnitRandom();
        b = IFSUnitRandom();
    } else {
        r = ifs.solidColour.red / 255.0;
        g = ifs.solidColour.green / 255.0;
        b = ifs.solidColour.blue / 255.0;
    }
    bool shaded = colours && ifs.colourSystem == Shade;
    auto move = [&] {
        const IFSRule& rule = ifs.rules[ChooseStepByStep(ifs, IFSUnitRandom())];
        double nx, ny;
        if (shaded)
            rule.ApplyShaded(x, y, nx, ny, r, g, b);
        else
            rule.Apply(x, y, nx, ny);
        x = nx;
        y = ny;
    };
    auto colour = [&] { return IFSColour{int(255.999 * r), int(255.999 * g), int(255.999 * b)}; };
    for (int i = 0; i < ifs.warmUp; ++i) move();
    for (int i = 0; i < count; ++i) {
        move();
        bool escaped = ifs.ClampToLimit(x);
        if (!escaped)
            escaped = ifs.ClampToLimit(y);
        else
            ifs.ClampToLimit(y);
        for (int j = i; j < (escaped ? count : i + 1); ++j) {
            points[j] = {x, y};
            if (colours) colours[j] = colour();
        }
        if (escaped) return;
    }
}

IFSFractal RandomIFS(unsigned seed, IFSRuleSystem system, IFSColourSystem colours, int rules) {
    IFSSeedRandom(seed);
    IFSFractal ifs;
    ifs.GenerateRandom(system, rules, rules, 200, colours);
    return ifs;
}

void ExpectSameBatch(IFSFractal& ifs, unsigned seed, int count, bool withColours) {
    std::vector<IFSPoint> points(count + 1), expectedPoints(count + 1);
    std::vector<IFSColour> colours(count + 1), expectedColours(count + 1);
    IFSSeedRandom(seed);
    ifs.Iterate(count, points.data(), withColours ? colours.data() : nullptr);
    std::uint32_t after = ifsRandomState;
    IFSSeedRandom(seed);
    IterateStepByStep(ifs, count, expectedPoints.data(),
                      withColours ? expectedColours.data() : nullptr);
    ASSERT_EQ(after, ifsRandomState) << "the same number of draws";
    for (int i = 0; i < count; ++i) {
        ASSERT_EQ(points[i].x, expectedPoints[i].x) << i;
        ASSERT_EQ(points[i].y, expectedPoints[i].y) << i;
        if (withColours) {
            ASSERT_EQ(colours[i].red, expectedColours[i].red) << i;
            ASSERT_EQ(colours[i].green, expectedColours[i].green) << i;
            ASSERT_EQ(colours[i].blue, expectedColours[i].blue) << i;
        }
    }

    // Packed colours: the same points, each colour as red | green << 8 | blue << 16.
    if (withColours) {
        std::vector<IFSPoint> rgbPoints(count + 1);
        std::vector<std::uint32_t> rgb(count + 1);
        IFSSeedRandom(seed);
        ifs.IterateRgb(count, rgbPoints.data(), rgb.data());
        ASSERT_EQ(ifsRandomState, after);
        for (int i = 0; i < count; ++i) {
            ASSERT_EQ(rgbPoints[i].x, points[i].x) << i;
            ASSERT_EQ(rgb[i], static_cast<std::uint32_t>(colours[i].red | colours[i].green << 8 |
                                                         colours[i].blue << 16))
                << i;
        }
    }

    // From a state of the caller's own: the same batch, and the engine's state untouched.
    std::vector<IFSPoint> ownPoints(count + 1);
    std::vector<IFSColour> ownColours(count + 1);
    std::uint32_t own = seed;
    IFSSeedRandom(4242);
    std::as_const(ifs).Iterate(count, ownPoints.data(), withColours ? ownColours.data() : nullptr,
                               own);
    ASSERT_EQ(ifsRandomState, 4242u);
    ASSERT_EQ(own, after);
    for (int i = 0; i < count; ++i) {
        ASSERT_EQ(ownPoints[i].x, points[i].x) << i;
        ASSERT_EQ(ownPoints[i].y, points[i].y) << i;
        if (withColours) {
            ASSERT_EQ(ownColours[i].green, colours[i].green) << i;
        }
    }
}

TEST(Iterate, MatchesTheStepByStepAlgorithmForEveryRuleAndColourSystem) {
    for (IFSRuleSystem system : {Linear, Trig, TrigSquared, LinearTrigCombo, SignedSquareRoot}) {
        for (IFSColourSystem colours : {Solid, Shade, Intensity}) {
            for (unsigned seed = 1; seed <= 20; ++seed) {
                IFSFractal ifs = RandomIFS(seed * 7919, system, colours, 2 + seed % 5);
                ExpectSameBatch(ifs, seed, 100, true);
                ExpectSameBatch(ifs, seed + 1000, 50, false);
            }
        }
    }
}

TEST(Iterate, MixedRuleSystemsAndUnequalWeights) {
    IFSFractal ifs;
    ifs.AddRule(IFSRule(Linear, 0.5, 0.5, 0.1, 0.2, -0.3, 0.4, 0.1));
    ifs.AddRule(IFSRule(Trig, 2, 0.6, -0.2, 0.1, 0.3, 0.5, -0.4));
    ifs.AddRule(IFSRule(SignedSquareRoot, 1, -0.5, 0.2, 0.3, 0.1, -0.6, 0.2));
    ifs.AddRule(IFSRule(IFSRuleSystem(9), 0.25, 0, 0, 0, 0, 0, 0));
    ifs.colourSystem = Shade;
    for (unsigned seed = 1; seed < 50; ++seed) ExpectSameBatch(ifs, seed, 100, true);
}

TEST(Iterate, ManyRulesOfUnequalWeight) {
    IFSSeedRandom(61);
    IFSFractal ifs;
    for (int i = 0; i < 40; ++i) {
        IFSRule rule(i % 2 ? Trig : Linear, 0.1 + IFSUnitRandom(), 0, 0, 0, 0, 0, 0);
        for (double* k : {&rule.a, &rule.b, &rule.c, &rule.d, &rule.e, &rule.f})
            *k = IFSUnitRandom() - 0.5;
        ifs.AddRule(rule);
    }
    for (unsigned seed = 1; seed < 20; ++seed) ExpectSameBatch(ifs, seed, 100, false);
    for (IFSRule* rule = ifs.rules.get(); rule != ifs.rules.get() + 40; ++rule)
        rule->ruleSystem = Linear;
    for (unsigned seed = 1; seed < 20; ++seed) ExpectSameBatch(ifs, seed, 100, false);
}

// The rule table follows weights and colours changed between batches; a stale one is never read.
TEST(Iterate, WeightsChangedBetweenBatchesChooseAnew) {
    IFSFractal ifs;
    ifs.AddRule(IFSRule(Linear, 1, 0.5, 0.1, 0.2, -0.3, 0.4, 0.1));
    ifs.AddRule(IFSRule(Linear, 1, -0.4, 0.3, -0.2, 0.5, 0.1, -0.3));
    ifs.AddRule(IFSRule(Linear, 1, 0.3, -0.5, 0.4, 0.2, -0.2, 0.4));
    ExpectSameBatch(ifs, 5, 100, false);
    ifs.rules[0].weight = 6;
    ifs.totalWeight = 8;
    ExpectSameBatch(ifs, 6, 100, false);
    ifs.colourSystem = Shade;
    ExpectSameBatch(ifs, 8, 100, true);
    ifs.rules[1].red = 0.25;
    ifs.rules[2].blend = 0.875;
    ExpectSameBatch(ifs, 9, 100, true);

    // Prepared for these weights, then changed: the threads' Iterate computes each choice.
    ifs.PrepareRuleTable();
    ifs.rules[2].weight = 0.25;
    ifs.totalWeight = 7.25;
    std::vector<IFSPoint> own(100), expected(100);
    std::uint32_t state = 7;
    std::as_const(ifs).Iterate(100, own.data(), nullptr, state);
    IFSSeedRandom(7);
    IterateStepByStep(ifs, 100, expected.data(), nullptr);
    EXPECT_EQ(state, ifsRandomState);
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(own[i].x, expected[i].x) << i;
        ASSERT_EQ(own[i].y, expected[i].y) << i;
    }
}

TEST(Iterate, EscapedOrbitFillsTheRestOfTheBatch) {
    // x grows by half every step from its start in [0, 1]; find a start that passes 10000 in
    // exactly 38 steps, so the orbit escapes at slot 37.
    IFSFractal ifs;
    ifs.AddRule(IFSRule(Linear, 1, 1.5, 0, 0, 0, 1, 0));
    ifs.warmUp = 0;
    for (unsigned seed = 1;; ++seed) {
        IFSSeedRandom(seed);
        double x = IFSUnitRandom();
        int steps = 0;
        while (x <= 10000.0) {
            x *= 1.5;
            ++steps;
        }
        if (steps != 38) continue;
        IFSPoint points[100];
        IFSColour colours[100];
        IFSSeedRandom(seed);
        ifs.solidColour = {10, 20, 30};
        ifs.Iterate(100, points, colours);
        EXPECT_LT(points[36].x, 10000.0);
        for (int i = 37; i < 100; ++i) {
            EXPECT_EQ(points[i].x, 10000.0);
            EXPECT_EQ(points[i].y, points[37].y);
            EXPECT_EQ(colours[i].red, 10);
            EXPECT_EQ(colours[i].blue, 30);
        }
        // 2 start draws and 38 rule choices: the orbit ends with its escape.
        EXPECT_EQ(ifsRandomState, StateAfter(seed, 2 + 38));
        break;
    }
}

TEST(Iterate, CountZeroStillDrawsTheStartAndTheWarmUp) {
    IFSFractal ifs = RandomIFS(3, Linear, Solid, 4);
    IFSSeedRandom(42);
    ifs.Iterate(0, nullptr, nullptr);
    EXPECT_EQ(ifsRandomState, StateAfter(42, 2 + 20));
    IFSFractal shaded = RandomIFS(3, Linear, Shade, 4);
    IFSSeedRandom(42);
    shaded.Iterate(-5, nullptr, nullptr);
    EXPECT_EQ(ifsRandomState, StateAfter(42, 2 + 3 + 20));
}

TEST(Iterate, WithoutRulesThePointStaysAtItsStart) {
    IFSFractal ifs;
    IFSPoint points[5];
    IFSColour colours[5];
    IFSSeedRandom(6);
    ifs.Iterate(5, points, colours);
    IFSSeedRandom(6);
    double x = IFSUnitRandom(), y = IFSUnitRandom();
    for (const IFSPoint& p : points) {
        EXPECT_EQ(p.x, x);
        EXPECT_EQ(p.y, y);
    }
    EXPECT_EQ(colours[4].green, 255);
}

TEST(Iterate, ColoursOutsideTheUnitRangeSaturate) {
    IFSFractal ifs;
    IFSRule rule(Linear, 1, 0.5, 0, 0, 0, 0.5, 0);
    rule.red = 7.0;
    rule.green = -3.0;
    rule.blue = nan;
    ifs.AddRule(rule);
    ifs.colourSystem = Shade;
    IFSPoint points[3];
    IFSColour colours[3];
    ifs.Iterate(3, points, colours);
    EXPECT_EQ(colours[2].red, 255);
    EXPECT_EQ(colours[2].green, 0);
    EXPECT_EQ(colours[2].blue, 0);
}

// Rule colours at the ends of [0, 1], with blends whose complements round, keep every channel of
// every point at exactly 0 or 255: rounding never carries a channel past either end.
TEST(Iterate, ColoursAtTheEndsOfTheUnitRangeStayThere) {
    for (double channel : {0.0, 1.0}) {
        IFSFractal ifs;
        for (double blend : {1.0, 0.1, 0.3, 0.7}) {
            IFSRule rule(Linear, 1, 0.5, 0.1, 0, -0.1, 0.5, 0);
            rule.red = rule.green = rule.blue = channel;
            rule.blend = blend;
            ifs.AddRule(rule);
        }
        ifs.colourSystem = Shade;
        ifs.warmUp = 200;  // long enough for every start colour to reach the rules' colour
        IFSSeedRandom(9);
        IFSPoint points[100];
        IFSColour colours[100];
        const std::int32_t expected = channel == 0.0 ? 0 : 255;
        for (int batch = 0; batch < 200; ++batch) {
            ifs.Iterate(100, points, colours);
            for (const IFSColour& c : colours) {
                ASSERT_EQ(c.red, expected) << channel;
                ASSERT_EQ(c.green, expected) << channel;
                ASSERT_EQ(c.blue, expected) << channel;
            }
        }
    }
}

TEST(FitRange, OneSampleGivesARangeOfZeroSize) {
    IFSFractal ifs = RandomIFS(12, Trig, Solid, 3);
    IFSSeedRandom(100);
    IFSPoint p;
    ifs.Iterate(1, &p, nullptr);
    IFSSeedRandom(100);
    ifs.FitRange(1);
    EXPECT_EQ(ifs.xMin, p.x);
    EXPECT_EQ(ifs.xMax, p.x);
    EXPECT_EQ(ifs.yMin, p.y);
    EXPECT_EQ(ifs.yMax, p.y);
}

TEST(FitRange, RunsBatchesOfFifty) {
    IFSFractal ifs = RandomIFS(13, TrigSquared, Solid, 4);
    IFSSeedRandom(200);
    ifs.FitRange(120);
    EXPECT_EQ(ifsRandomState, StateAfter(200, 3 * (2 + 20) + 120));

    IFSSeedRandom(200);
    double xMin = inf, xMax = -inf, yMin = inf, yMax = -inf;
    for (int n : {50, 50, 20}) {
        IFSPoint points[50];
        ifs.Iterate(n, points, nullptr);
        for (int i = 0; i < n; ++i) {
            xMin = std::fmin(xMin, points[i].x);
            xMax = std::fmax(xMax, points[i].x);
            yMin = std::fmin(yMin, points[i].y);
            yMax = std::fmax(yMax, points[i].y);
        }
    }
    EXPECT_EQ(ifs.xMin, xMin);
    EXPECT_EQ(ifs.xMax, xMax);
    EXPECT_EQ(ifs.yMin, yMin);
    EXPECT_EQ(ifs.yMax, yMax);
}

TEST(FitRange, NoSamplesLeaveTheRange) {
    IFSFractal ifs = RandomIFS(14, Linear, Solid, 2);
    ifs.xMin = -3;
    ifs.FitRange(0);
    ifs.FitRange(-10);
    EXPECT_EQ(ifs.xMin, -3);
    EXPECT_EQ(ifs.yMax, 1);
}

TEST(FitRange, DivergingLinearIFSReachesTheLimit) {
    IFSFractal ifs;
    ifs.AddRule(IFSRule(Linear, 1, 3, 0, 0, 0, -3, 0));
    ifs.FitRange(10000);
    EXPECT_EQ(ifs.xMax, 10000.0);
    EXPECT_EQ(ifs.yMin, -10000.0);
}

TEST(FitRange, OverflowingOrbitsStayFinite) {
    IFSFractal ifs;
    ifs.AddRule(IFSRule(Linear, 1, 1e300, -1e300, 0, 1e300, 1e300, 0));
    ifs.FitRange(500);
    for (double v : {ifs.xMin, ifs.xMax, ifs.yMin, ifs.yMax}) {
        EXPECT_TRUE(std::isfinite(v));
        EXPECT_LE(std::fabs(v), 10000.0);
    }
}

struct ScaleCase {
    double centring, minScale, maxScale;
    double xMin, yMin, xMax, yMax;
};

TEST(ScaleAndCentre, ZoomsAboutTheCentreWithoutCentring) {
    const ScaleCase cases[] = {
        {0, 2, 2, 0, 0.75, 2, 2.25},  // halves the range about its centre
        {0, 1, 1, -1, 0, 3, 3},       // leaves it
        {0, 0, 4, -1, 0, 3, 3},       // bad bounds: no zoom
        {0, 3, 2, -1, 0, 3, 3},       // bad bounds: no zoom
        {-1, 1, 1, -1, 0, 3, 3},      // negative centring: no shift
        {nan, 0.5, 0.5, -3, -1.5, 5, 4.5},
    };
    for (const ScaleCase& c : cases) {
        IFSFractal ifs;
        ifs.xMin = -1;
        ifs.yMin = 0;
        ifs.xMax = 3;
        ifs.yMax = 3;
        IFSSeedRandom(9);
        ifs.ScaleAndCentre(c.centring, c.minScale, c.maxScale);
        EXPECT_DOUBLE_EQ(ifs.xMin, c.xMin) << c.minScale << " " << c.maxScale;
        EXPECT_DOUBLE_EQ(ifs.yMin, c.yMin) << c.minScale << " " << c.maxScale;
        EXPECT_DOUBLE_EQ(ifs.xMax, c.xMax) << c.minScale << " " << c.maxScale;
        EXPECT_DOUBLE_EQ(ifs.yMax, c.yMax) << c.minScale << " " << c.maxScale;
        EXPECT_EQ(ifsRandomState, StateAfter(9, 3));
    }
}

TEST(ScaleAndCentre, ZoomIsLogUniformAndShiftUsesTheZoomedHalves) {
    IFSFractal ifs;
    ifs.xMin = 0;
    ifs.yMin = 0;
    ifs.xMax = 8;
    ifs.yMax = 4;
    IFSSeedRandom(77);
    ifs.ScaleAndCentre(0.5, 1, 4);
    IFSSeedRandom(77);
    double zoom = std::exp(std::log(1.0) + IFSUnitRandom() * (std::log(4.0) - std::log(1.0)));
    double halfX = 4 / zoom, halfY = 2 / zoom;
    double dx = (2 * IFSUnitRandom() - 1) * (halfX * 0.5);
    double dy = (2 * IFSUnitRandom() - 1) * (halfY * 0.5);
    EXPECT_DOUBLE_EQ(ifs.xMin, 4 - halfX + dx);
    EXPECT_DOUBLE_EQ(ifs.xMax, 4 + halfX + dx);
    EXPECT_DOUBLE_EQ(ifs.yMin, 2 - halfY + dy);
    EXPECT_DOUBLE_EQ(ifs.yMax, 2 + halfY + dy);
}

}  // namespace
