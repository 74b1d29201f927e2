#include "IFS/IFSRULE.h"

namespace {

const DynAssoc<IFSRuleSystem, const char*>& BuildRuleSystemNames() {
    static constexpr Association<IFSRuleSystem, const char*> entries[] = {
        {Linear, "Linear"},
        {Trig, "Trig"},
        {TrigSquared, "TrigSquared"},
        {LinearTrigCombo, "LinearTrigCombo"},
        {SignedSquareRoot, "SignedSquareRoot"}};
    static DynAssoc<IFSRuleSystem, const char*> table(entries, 5, IFSRuleSystem(-1), nullptr,
                                                      nullptr, compareNames);
    return table;
}

}  // namespace

constinit const IFSNameTable<IFSRuleSystem> ruleSystemNames(&BuildRuleSystemNames);
