// The rule that each of the generator's 32768 draws chooses, for one set of rules and weights.
// The choice is a function of the 15-bit draw alone, so a table made with the choice's own
// arithmetic turns it into one load per step and picks exactly the same rules.
#ifndef NIMBOLUX_IFS_IFSRULETABLE_H
#define NIMBOLUX_IFS_IFSRULETABLE_H

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class IFSFractal;

class IFSRuleTable {
public:
    // Indices are bytes, so no more rules than this.
    static constexpr std::int32_t kMostRules = 256;
    static constexpr int kDraws = 32768;

    // The table of the IFS's rules and weights now; null without rules or with too many.
    static std::shared_ptr<const IFSRuleTable> For(const IFSFractal& ifs);
    // Whether the IFS has the rule count and weights, bit for bit, that the table was made for.
    bool Matches(const IFSFractal& ifs) const;
    // The index of the rule chosen by each draw 0 .. 32767.
    const std::uint8_t* Rules() const { return rules.data(); }

private:
    std::vector<std::uint64_t> weightBits;
    std::uint64_t totalWeightBits = 0;
    std::array<std::uint8_t, kDraws> rules{};
};

#endif
