// Random generation of an IFS from the limits of a settings profile. The order of draws is fixed
// so that one seed always gives the same fractal.
#include <vector>

#include "IFS/IFS.h"
#include "IFS/IFSRandom.h"

namespace {

// Above 765 no colour could reach the minimum; such a value can only come from a hand-edited
// settings file and asks for white.
constexpr std::int32_t brightestIntensity = 765;

double CoefficientDraw() {
    return 2.0 * IFSUnitRandom() - 1.0;
}

}  // namespace

void IFSFractal::RandomColour(std::int32_t minIntensity, std::int32_t& red, std::int32_t& green,
                              std::int32_t& blue) {
    if (minIntensity > brightestIntensity) minIntensity = brightestIntensity;
    std::int32_t base = 0;
    std::int32_t span = 255;
    if (minIntensity > 510) {
        base = minIntensity - 510;
        span = 766 - minIntensity;
    }
    for (int attempt = 0; attempt < 1001; ++attempt) {
        red = base + IFSRandom() % span;
        green = base + IFSRandom() % span;
        blue = base + IFSRandom() % span;
        if (red + green + blue >= minIntensity) return;
    }
}

void IFSFractal::GenerateRandom(std::int32_t ruleSystem, std::int32_t minRules,
                                std::int32_t maxRules, std::int32_t minIntensity,
                                std::int32_t colourSystem_) {
    *this = IFSFractal(20);

    // At least one rule; a maximum below the minimum means exactly the minimum.
    if (minRules < 1) minRules = 1;
    std::int32_t count = minRules;
    if (maxRules > minRules) count = minRules + IFSRandom() % (maxRules - minRules);

    std::vector<IFSRule> drawn;
    drawn.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        double f = CoefficientDraw();
        double e = CoefficientDraw();
        double d = CoefficientDraw();
        double c = CoefficientDraw();
        double b = CoefficientDraw();
        double a = CoefficientDraw();
        drawn.emplace_back(static_cast<IFSRuleSystem>(ruleSystem), 1.0, a, b, c, d, e, f);
    }

    colourSystem = static_cast<IFSColourSystem>(colourSystem_);
    if (colourSystem == Shade) {
        for (IFSRule& rule : drawn) {
            std::int32_t r, g, b;
            RandomColour(minIntensity, r, g, b);
            double u1 = IFSUnitRandom();
            double u2 = IFSUnitRandom();
            rule.red = r / 255.0;
            rule.green = g / 255.0;
            rule.blue = b / 255.0;
            rule.blend = u1 * u2;
        }
    } else {
        RandomColour(minIntensity, solidColour.red, solidColour.green, solidColour.blue);
    }
    ReplaceRules(drawn.data(), count);
}
