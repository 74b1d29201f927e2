// One rule of an IFS: six coefficients that a rule system turns into a map of the plane, a weight
// for the chaos game, and a colour with a blend for the Shade colour system.
#ifndef NIMBOLUX_IFS_IFSRULE_H
#define NIMBOLUX_IFS_IFSRULE_H

#include <cmath>
#include <cstdint>
#include <ostream>
#include <string_view>

#include "IFS/IFSNameTable.h"
#include "foundation/Error.h"

enum IFSRuleSystem : std::int32_t {
    Linear = 0,
    Trig = 1,
    TrigSquared = 2,
    LinearTrigCombo = 3,
    SignedSquareRoot = 4,
};

// "Linear", "Trig", "TrigSquared", "LinearTrigCombo", "SignedSquareRoot".
extern constinit const IFSNameTable<IFSRuleSystem> ruleSystemNames;

class IFSRule {
public:
    IFSRule() = default;
    IFSRule(IFSRuleSystem ruleSystem_, double weight_, double a_, double b_, double c_, double d_,
            double e_, double f_)
        : ruleSystem(ruleSystem_), weight(weight_), a(a_), b(b_), c(c_), d(d_), e(e_), f(f_) {}

    // Maps (x, y) by the rule system; a value outside 0 to 4 leaves the point where it is.
    void Apply(double x, double y, double& xOut, double& yOut) const {
        switch (ruleSystem) {
            case Linear:
                return ApplyAs<Linear>(x, y, xOut, yOut);
            case Trig:
                return ApplyAs<Trig>(x, y, xOut, yOut);
            case TrigSquared:
                return ApplyAs<TrigSquared>(x, y, xOut, yOut);
            case LinearTrigCombo:
                return ApplyAs<LinearTrigCombo>(x, y, xOut, yOut);
            case SignedSquareRoot:
                return ApplyAs<SignedSquareRoot>(x, y, xOut, yOut);
        }
        xOut = x;
        yOut = y;
    }

    // Apply, then each channel moves towards the rule's colour by the blend:
    // channel = (1 - blend) * channel + blend * rule channel.
    void ApplyShaded(double x, double y, double& xOut, double& yOut, double& red_, double& green_,
                     double& blue_) const {
        Apply(x, y, xOut, yOut);
        BlendColour(red_, green_, blue_);
    }

    void BlendColour(double& red_, double& green_, double& blue_) const {
        red_ = (1.0 - blend) * red_ + blend * red;
        green_ = (1.0 - blend) * green_ + blend * green;
        blue_ = (1.0 - blend) * blue_ + blend * blue;
    }

    // The map of one rule system, for loops that know the system of every rule in advance.
    template <IFSRuleSystem System>
    void ApplyAs(double x, double y, double& xOut, double& yOut) const {
        if constexpr (System == Linear) {
            // x' = a x + b y + c,  y' = d x + e y + f
            xOut = a * x + b * y + c;
            yOut = d * x + e * y + f;
        } else if constexpr (System == Trig) {
            // x' = a cos x + b cos y + c,  y' = d sin x + e sin y + f
            xOut = a * std::cos(x) + b * std::cos(y) + c;
            yOut = d * std::sin(x) + e * std::sin(y) + f;
        } else if constexpr (System == TrigSquared) {
            // x' = a cos^2 x + b cos^2 y + c,  y' = d sin^2 x + e sin^2 y + f
            double cosX = std::cos(x), cosY = std::cos(y);
            double sinX = std::sin(x), sinY = std::sin(y);
            xOut = a * (cosX * cosX) + b * (cosY * cosY) + c;
            yOut = d * (sinX * sinX) + e * (sinY * sinY) + f;
        } else if constexpr (System == LinearTrigCombo) {
            // x' = a x + b y + c,  y' = d cos^2 x + e sin^2 y + f
            double cosX = std::cos(x), sinY = std::sin(y);
            xOut = a * x + b * y + c;
            yOut = d * (cosX * cosX) + e * (sinY * sinY) + f;
        } else {
            // X = s(x) sqrt|x|, Y = s(y) sqrt|y| with s(v) = -1 for v < 0, else +1;
            // x' = a X + b Y + c,  y' = d X + e Y + f
            double rootX = SignedRoot(x), rootY = SignedRoot(y);
            xOut = a * rootX + b * rootY + c;
            yOut = d * rootX + e * rootY + f;
        }
    }

    // Reads the value of a "Rule" line: a rule-system name, then 7 or 11 reals.
    Error ParseDescription(const char* text);
    // The same for a text that may hold NUL bytes (which name no rule system).
    Error ParseDescription(std::string_view text);
    // Writes the name and the numbers of a "Rule" line (the colour group only when asked). A rule
    // system without a name sets the stream's failbit instead of writing the rule.
    void WriteDescription(std::ostream& out, bool withColour) const;

    IFSRuleSystem ruleSystem = Linear;
    double weight = 1.0;
    double a = 0.0, b = 0.0, c = 0.0;
    double d = 0.0, e = 0.0, f = 0.0;
    double red = 1.0, green = 1.0, blue = 1.0;
    double blend = 1.0;

private:
    static double SignedRoot(double v) {
        double root = std::sqrt(std::fabs(v));
        return v < 0.0 ? -root : root;
    }
};

#endif
