#include <gtest/gtest.h>

#include <type_traits>

#include "IFS/IFS.h"
#include "IFS/IFSRULE.h"

namespace {

// Looked up while this file's statics are initialised, in whatever order the linker chose.
const IFSColourSystem shadeAtStartUp = colourSystemNames.KeyOf("Shade");
const char* const trigAtStartUp = ruleSystemNames.ValueOf(Trig);

TEST(NameTables, UsableDuringStaticInitialisation) {
    EXPECT_EQ(shadeAtStartUp, Shade);
    EXPECT_STREQ(trigAtStartUp, "Trig");
}

TEST(NameTables, NamesFoundRegardlessOfLetterCase) {
    struct Case {
        const char* name;
        int colourSystem, ruleSystem, keyword;
    };
    const Case cases[] = {
        {"Shade", 1, -1, -1},
        {"sHaDe", 1, -1, -1},
        {"SHADE", 1, -1, -1},
        {"Shaded", -1, -1, -1},
        {"solid", 0, -1, -1},
        {"Intensity", 2, -1, -1},
        {"trigsquared", -1, 2, -1},
        {"Trig squared", -1, -1, -1},
        {"LINEAR", -1, 0, -1},
        {"LinearTrigCombo", -1, 3, -1},
        {"signedsquareroot", -1, 4, -1},
        {"Trig", -1, 1, -1},
        {"rule", -1, -1, 3},
        {"rules", -1, -1, -1},
        {"colourSYSTEM", -1, -1, 0},
        {"SolidColour", -1, -1, 1},
        {"range", -1, -1, 2},
        {"", -1, -1, -1},
        {"Rul", -1, -1, -1},
        {"Colour", -1, -1, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(colourSystemNames.KeyOf(c.name), c.colourSystem) << c.name;
        EXPECT_EQ(ruleSystemNames.KeyOf(c.name), c.ruleSystem) << c.name;
        EXPECT_EQ(keywordNames.KeyOf(c.name), c.keyword) << c.name;
    }
}

TEST(NameTables, ValuesHaveTheirNames) {
    EXPECT_STREQ(colourSystemNames.ValueOf(Solid), "Solid");
    EXPECT_STREQ(colourSystemNames.ValueOf(Shade), "Shade");
    EXPECT_STREQ(colourSystemNames.ValueOf(Intensity), "Intensity");
    EXPECT_EQ(colourSystemNames.ValueOf(IFSColourSystem(3)), nullptr);
    const char* ruleNames[] = {"Linear", "Trig", "TrigSquared", "LinearTrigCombo",
                               "SignedSquareRoot"};
    for (int i = 0; i < 5; ++i)
        EXPECT_STREQ(ruleSystemNames.ValueOf(IFSRuleSystem(i)), ruleNames[i]);
    EXPECT_EQ(ruleSystemNames.ValueOf(IFSRuleSystem(5)), nullptr);
    const char* keywords[] = {"ColourSystem", "SolidColour", "Range", "Rule"};
    for (int i = 0; i < 4; ++i) EXPECT_STREQ(keywordNames.ValueOf(IFSKeyword(i)), keywords[i]);
    EXPECT_EQ(colourSystemNames.Count(), 3);
    EXPECT_EQ(keywordNames.Count(), 4);
    EXPECT_EQ(ruleSystemNames.Count(), 5);
}

TEST(NameTables, CompareNamesFoldsOnlyLetters) {
    struct Case {
        const char* first;
        const char* second;
        bool match;
    };
    const Case cases[] = {
        {"abc", "ABC", true}, {"a[c", "a{c", false}, {"a@", "a`", false},     {"ab", "abc", false},
        {"", "", true},       {"Z", "z", true},      {"\xe9", "\xc9", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(compareNames(c.first, c.second) == 0, c.match) << c.first << " " << c.second;
    EXPECT_LT(compareNames("a", "b"), 0);
    EXPECT_GT(compareNames("abc", "AB"), 0);
    EXPECT_EQ(compareNames(nullptr, nullptr), 0);
    EXPECT_NE(compareNames(nullptr, "x"), 0);
    EXPECT_EQ(colourSystemNames.KeyOf(nullptr), -1);
}

// The tables are shared by all threads: a lookup's result cannot be assigned to (an "=" for
// "==" would otherwise change every later lookup), and the table behind a handle, whose records
// could be changed even through a const reference, is not handed out.
template <typename Handle, typename E>
constexpr bool kLookupsAssignable = requires(const Handle& handle) {
    handle.KeyOf("Solid") = E(0);
}
|| requires(const Handle& handle) {
    handle.ValueOf(E(0)) = "Changed";
};

template <typename Handle>
constexpr bool kTableHandedOut = requires(const Handle& handle) {
    handle.operator->();
}
|| requires(const Handle& handle) {
    handle.Get();
};

TEST(NameTables, AreReadOnlyToTheirUsers) {
    EXPECT_FALSE((kLookupsAssignable<decltype(colourSystemNames), IFSColourSystem>));
    EXPECT_FALSE((kLookupsAssignable<decltype(keywordNames), IFSKeyword>));
    EXPECT_FALSE((kLookupsAssignable<decltype(ruleSystemNames), IFSRuleSystem>));
    EXPECT_FALSE(kTableHandedOut<decltype(colourSystemNames)>);
    EXPECT_FALSE(kTableHandedOut<decltype(ruleSystemNames)>);
    // A miss still yields the shared default, unchanged by earlier misses.
    EXPECT_EQ(colourSystemNames.KeyOf("Shaded"), -1);
    EXPECT_EQ(&colourSystemNames.KeyOf("Shaded"), &colourSystemNames.KeyOf("Other"));
}

}  // namespace
