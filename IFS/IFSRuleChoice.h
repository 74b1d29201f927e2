// The rule choice of the chaos game, in three forms that pick the same rule for every draw:
// t = unit draw * totalWeight; for i = 0 .. count-2, t -= weight(i), and the first i whose
// remainder is <= 0 is chosen, else the last rule. Iterate picks the cheapest form per batch.
#ifndef NIMBOLUX_IFS_IFSRULECHOICE_H
#define NIMBOLUX_IFS_IFSRULECHOICE_H

#include <cstdint>

#include "IFS/IFSRULE.h"

// Any weights, few rules: counting the rules passed while no remainder has reached 0 gives the
// index without a branch the predictor would have to guess (NaN remainders included).
struct ChooseByCounting {
    static std::int32_t Index(const IFSRule* rules, std::int32_t count, double t) {
        std::int32_t chosen = 0;
        std::int32_t pending = 1;
        for (std::int32_t i = 0; i < count - 1; ++i) {
            t -= rules[i].weight;
            pending &= !(t <= 0.0);
            chosen += pending;
        }
        return chosen;
    }
};

// Any weights, many rules: stopping at the first remainder <= 0 saves half the subtractions,
// which outweighs the one mispredicted branch per step.
struct ChooseByScanning {
    static std::int32_t Index(const IFSRule* rules, std::int32_t count, double t) {
        std::int32_t i = 0;
        for (; i < count - 1; ++i) {
            t -= rules[i].weight;
            if (t <= 0.0) break;
        }
        return i;
    }
};

// Every weight 1 and totalWeight = count, as in every random IFS. Then t lies in [0, count]
// and each remainder t - (i + 1) is computed exactly while it is positive (t and the integers
// share t's grid), so the chosen index is the least i >= t - 1: ceil(t) - 1, and 0 for t = 0.
struct ChooseByUnitWeights {
    static std::int32_t Index(const IFSRule*, std::int32_t, double t) {
        std::int32_t whole = static_cast<std::int32_t>(t);
        std::int32_t chosen = whole - (static_cast<double>(whole) == t);
        return chosen < 0 ? 0 : chosen;
    }
};

// The choice read from an IFSRuleTable by the draw itself (the loop does the look-up).
struct ChooseByTable {};

// Rule counts up to this use ChooseByCounting, larger ones ChooseByScanning.
constexpr std::int32_t countingChoiceLimit = 16;

// Whether ChooseByUnitWeights applies: every weight 1 and the total the rule count.
inline bool HasUnitWeights(const IFSRule* rules, std::int32_t count, double totalWeight) {
    for (std::int32_t i = 0; i < count; ++i)
        if (rules[i].weight != 1.0) return false;
    return totalWeight == static_cast<double>(count);
}

#endif
