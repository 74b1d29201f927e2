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

}  // namespace

std::shared_ptr<const IFSRuleTable> IFSRuleTable::For(const IFSFractal& ifs) {
    if (ifs.ruleCount <= 0 || ifs.ruleCount > kMostRules) return nullptr;
    auto table = std::make_shared<IFSRuleTable>();
    for (std::int32_t i = 0; i < ifs.ruleCount; ++i)
        table->weightBits.push_back(std::bit_cast<std::uint64_t>(ifs.rules[i].weight));
    table->totalWeightBits = std::bit_cast<std::uint64_t>(ifs.totalWeight);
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
    if (static_cast<std::size_t>(ifs.ruleCount) != weightBits.size() ||
        std::bit_cast<std::uint64_t>(ifs.totalWeight) != totalWeightBits)
        return false;
    for (std::int32_t i = 0; i < ifs.ruleCount; ++i)
        if (std::bit_cast<std::uint64_t>(ifs.rules[i].weight) != weightBits[i]) return false;
    return true;
}
