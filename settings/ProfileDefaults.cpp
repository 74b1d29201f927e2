#include "settings/ProfileDefaults.h"

namespace {

constexpr ProfileDefaults defaultsTable[] = {
    // Solid
    {1,
     70000,
     3,
     {3, 12},
     {{2, 6}, {2, 16}, {2, 16}, {2, 6}, {2, 12}},
     {1, 1, 1, 1, 1},
     0.5,
     2.0,
     0.8,
     128},
    // Shade
    {1,
     100000,
     5,
     {1, 7},
     {{2, 6}, {2, 16}, {2, 16}, {2, 6}, {2, 12}},
     {1, 1, 1, 1, 1},
     0.5,
     2.0,
     0.8,
     128},
    // Intensity
    {0,
     200000,
     6,
     {3, 9},
     {{2, 6}, {2, 16}, {2, 16}, {2, 6}, {2, 12}},
     {1, 1, 1, 1, 1},
     0.5,
     1.5,
     0.7,
     512},
};

constexpr int profileCount = sizeof defaultsTable / sizeof defaultsTable[0];

bool IsRuleSystem(int ruleSystem) {
    return ruleSystem >= 0 && ruleSystem < ruleSystemCount;
}

}  // namespace

const ProfileDefaults& DefaultsOf(int colourSystem) {
    if (colourSystem < 0 || colourSystem >= profileCount) colourSystem = 0;
    return defaultsTable[colourSystem];
}

IntRange RulesOf(const ProfileDefaults& defaults, int ruleSystem) {
    return defaults.rules[IsRuleSystem(ruleSystem) ? ruleSystem : 0];
}

int RuleSystemEnabledOf(const ProfileDefaults& defaults, int ruleSystem) {
    return defaults.ruleSystemEnabled[IsRuleSystem(ruleSystem) ? ruleSystem : 0];
}
