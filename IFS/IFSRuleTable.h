// The rule that each of the generator's 32768 draws chooses, for one set of rules and weights.
// The choice is a function of the 15-bit draw alone, so a table made with the choice's own
// arithmetic turns it into one load per step and picks exactly the same rules. With it, each
// rule's Shade blend as two terms, so that a step's colour costs a multiply and an add per
// channel: (1 - blend) * channel + blend * colour, computed as the rule computes it.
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
    // Whether the IFS has the rule count, weights, colours and blends, bit for bit, that the
    // table was made for.
    bool Matches(const IFSFractal& ifs) const;
    // Whether every rule's colour and blend lie in [0, 1], so that a Shade orbit's channels stay
    // there; for the table's rules, or for any IFS.
    bool ColoursInUnitRange() const { return coloursInUnitRange; }
    static bool ColoursStayInUnitRange(const IFSFractal& ifs);
    // The index of the rule chosen by each draw 0 .. 32767.
    const std::uint8_t* Rules() const { return rules.data(); }

    // A rule's blend: channel' = keep * channel + red (green, blue), its terms laid out in pairs
    // for a loop that blends two channels at once: (keep, keep), (red, green), (blue, 0).
    struct alignas(16) Blend {
        double keep, keepAgain;
        double red, green;
        double blue, none;
        void Apply(double& r, double& g, double& b) const {
            r = keep * r + red;
            g = keep * g + green;
            b = keep * b + blue;
        }
    };
    const Blend* Blends() const { return blends.data(); }

private:
    // Per rule: weight, blend, red, green, blue.
    std::vector<std::uint64_t> ruleBits;
    std::uint64_t totalWeightBits = 0;
    std::vector<Blend> blends;
    bool coloursInUnitRange = false;
    std::array<std::uint8_t, kDraws> rules{};
};

#endif
