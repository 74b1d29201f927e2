// IFSFractal's rule list and copying, and the colour-system and keyword name tables.
#include "IFS/IFS.h"

#include <climits>
#include <stdexcept>

namespace {

const DynAssoc<IFSColourSystem, const char*>& BuildColourSystemNames() {
    static constexpr Association<IFSColourSystem, const char*> entries[] = {
        {Solid, "Solid"}, {Shade, "Shade"}, {Intensity, "Intensity"}};
    static DynAssoc<IFSColourSystem, const char*> table(entries, 3, IFSColourSystem(-1), nullptr,
                                                        nullptr, compareNames);
    return table;
}

const DynAssoc<IFSKeyword, const char*>& BuildKeywordNames() {
    static constexpr Association<IFSKeyword, const char*> entries[] = {
        {ColourSystem, "ColourSystem"},
        {SolidColour, "SolidColour"},
        {Range, "Range"},
        {Rule, "Rule"}};
    static DynAssoc<IFSKeyword, const char*> table(entries, 4, IFSKeyword(-1), nullptr, nullptr,
                                                   compareNames);
    return table;
}

}  // namespace

constinit const IFSNameTable<IFSColourSystem> colourSystemNames(&BuildColourSystemNames);
constinit const IFSNameTable<IFSKeyword> keywordNames(&BuildKeywordNames);

IFSFractal::IFSFractal(const IFSFractal& other)
    : warmUp(other.warmUp),
      xMin(other.xMin),
      yMin(other.yMin),
      xMax(other.xMax),
      yMax(other.yMax),
      limit(other.limit),
      colourSystem(other.colourSystem),
      solidColour(other.solidColour),
      ruleTable(other.ruleTable) {
    ReplaceRules(other.rules.get(), other.ruleCount);
    totalWeight = other.totalWeight;
}

IFSFractal& IFSFractal::operator=(const IFSFractal& other) {
    if (this == &other) return *this;
    ReplaceRules(other.rules.get(), other.ruleCount);
    totalWeight = other.totalWeight;
    warmUp = other.warmUp;
    xMin = other.xMin;
    yMin = other.yMin;
    xMax = other.xMax;
    yMax = other.yMax;
    limit = other.limit;
    colourSystem = other.colourSystem;
    solidColour = other.solidColour;
    ruleTable = other.ruleTable;
    return *this;
}

void IFSFractal::ReplaceRules(const IFSRule* newRules, std::int32_t count) {
    if (count < 0) count = 0;
    std::unique_ptr<IFSRule[]> copy;
    double sum = 0.0;
    if (count > 0) {
        copy.reset(new IFSRule[static_cast<std::size_t>(count)]);
        for (std::int32_t i = 0; i < count; ++i) {
            copy[i] = newRules[i];
            sum += newRules[i].weight;
        }
    }
    rules = std::move(copy);
    ruleCount = count;
    totalWeight = sum;
}

void IFSFractal::AddRule(const IFSRule& rule) {
    if (ruleCount == INT32_MAX) throw std::length_error("IFS has too many rules");
    std::unique_ptr<IFSRule[]> grown(new IFSRule[static_cast<std::size_t>(ruleCount) + 1]);
    for (std::int32_t i = 0; i < ruleCount; ++i) grown[i] = rules[i];
    grown[ruleCount] = rule;
    rules = std::move(grown);
    ++ruleCount;
    totalWeight += rule.weight;
}
