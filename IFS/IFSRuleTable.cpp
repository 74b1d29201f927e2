#include "IFS/IFSRuleTable.h"

#include <bit>

#include "IFS/IFS.h"
#include "IFS/IFSRandom.h"
#include "IFS/IFSRuleChoice.h"

namespace {

template <typename Chooser>
void Fill(const IFSFractal& ifs, std::uint8_t* rules) {
    for (int draw = 0; draw < IFSRuleTable::kDraws; ++draw) {
        // The draw's t exactly as the chaos game computes it.
        const double t = draw * IFSUnitScale * ifs.totalWeight;
        rules[draw] = static_cast<std::uint8_t>(Chooser::Index(ifs.rules.get(), ifs.ruleCount, t));
    }
}

bool InUnitRange(double value) {
    return value >= 0.0 && value <= 1.0;
}

}  // namespace

bool IFSRuleTable::ColoursStayInUnitRange(const IFSFractal& ifs) {
    for (std::int32_t i = 0; i < ifs.ruleCount; ++i) {
        const IFSRule& rule = ifs.rules[i];
        if (!InUnitRange(rule.red) || !InUnitRange(rule.green) || !InUnitRange(rule.blue) ||
            !InUnitRange(rule.blend))
            return false;
    }
    return true;
}

std::shared_ptr<const IFSRuleTable> IFSRuleTable::For(const IFSFractal& ifs) {
    if (ifs.ruleCount <= 0 || ifs.ruleCount > kMostRules) return nullptr;
    auto table = std::make_shared<IFSRuleTable>();
    for (std::int32_t i = 0; i < ifs.ruleCount; ++i) {
        const IFSRule& rule = ifs.rules[i];
        for (double key : {rule.weight, rule.blend, rule.red, rule.green, rule.blue})
            table->ruleBits.push_back(std::bit_cast<std::uint64_t>(key));
        // The very terms IFSRule::BlendColour computes, so the channels come out the same.
        const double keep = 1.0 - rule.blend;
        table->blends.push_back({keep, keep, rule.blend * rule.red, rule.blend * rule.green,
                                 rule.blend * rule.blue, 0.0});
    }
    table->totalWeightBits = std::bit_cast<std::uint64_t>(ifs.totalWeight);
    table->coloursInUnitRange = ColoursStayInUnitRange(ifs);
    std::uint8_t* rules = table->rules.data();
    if (HasUnitWeights(ifs.rules.get(), ifs.ruleCount, ifs.totalWeight))
        Fill<ChooseByUnitWeights>(ifs, rules);
    else if (ifs.ruleCount <= countingChoiceLimit)
        Fill<ChooseByCounting>(ifs, rules);
    else
        Fill<ChooseByScanning>(ifs, rules);
    return table;
}

bool IFSRuleTable::Matches(const IFSFractal& ifs) const {
    if (ifs.ruleCount < 0 || static_cast<std::size_t>(ifs.ruleCount) != blends.size() ||
        std::bit_cast<std::uint64_t>(ifs.totalWeight) != totalWeightBits)
        return false;
    const std::uint64_t* bits = ruleBits.data();
    for (std::int32_t i = 0; i < ifs.ruleCount; ++i, bits += 5) {
        const IFSRule& rule = ifs.rules[i];
        if (std::bit_cast<std::uint64_t>(rule.weight) != bits[0] ||
            std::bit_cast<std::uint64_t>(rule.blend) != bits[1] ||
            std::bit_cast<std::uint64_t>(rule.red) != bits[2] ||
            std::bit_cast<std::uint64_t>(rule.green) != bits[3] ||
            std::bit_cast<std::uint64_t>(rule.blue) != bits[4])
            return false;
    }
    return true;
}
