// The chaos game in batches, and the fitting, zooming and shifting of the range.
// The batch loop is compiled once per rule system and form of the rule choice, so that the
// common case (every rule of one system, unit weights) runs without a dispatch per step.
#include <cmath>
#include <type_traits>

#include "IFS/IFS.h"
#include "IFS/IFSRandom.h"
#include "IFS/IFSRuleChoice.h"
#include "IFS/IFSRuleTable.h"

namespace {

// A colour channel in [0, 1] as 0 to 255: trunc(255.999 * channel). Channels outside [0, 1]
// (hand-written descriptions) saturate instead of overflowing the conversion.
inline std::int32_t ChannelToByte(double channel) {
    double scaled = 255.999 * channel;
    if (!(scaled >= 0.0)) return 0;
    if (scaled >= 255.0) return 255;
    return static_cast<std::int32_t>(scaled);
}

inline IFSColour ToColour(double red, double green, double blue) {
    return {ChannelToByte(red), ChannelToByte(green), ChannelToByte(blue)};
}

// How a Shade orbit's colour becomes bytes. When every rule's colour and blend lie in [0, 1],
// each step is a convex combination of colours in [0, 1], so the orbit's channels (drawn in
// [0, 1] at the start) never go below 0 and exceed 1 by rounding only, at most a factor
// (1 + 2^-53)^3 per step: below 1 + 2e-6 even after 2^32 steps. Then 255.999 * channel lies in
// [0, 256) and truncating it is what ChannelToByte gives, without its two tests per channel.
enum class Colouring { None, Saturated, InUnitRange };

template <Colouring Colours>
inline IFSColour OrbitColour(double red, double green, double blue) {
    if constexpr (Colours == Colouring::InUnitRange) {
        return {static_cast<std::int32_t>(255.999 * red),
                static_cast<std::int32_t>(255.999 * green),
                static_cast<std::int32_t>(255.999 * blue)};
    } else {
        return ToColour(red, green, blue);
    }
}

// A point's colour as IFSColour, or packed as red | green << 8 | blue << 16 (components 0 to 255).
inline void StoreColour(IFSColour& out, IFSColour colour) {
    out = colour;
}
inline void StoreColour(std::uint32_t& out, IFSColour colour) {
    out = static_cast<std::uint32_t>(colour.red) | static_cast<std::uint32_t>(colour.green) << 8 |
          static_cast<std::uint32_t>(colour.blue) << 16;
}

template <IFSRuleSystem System>
struct MoveAs {
    static void Move(const IFSRule& rule, double& x, double& y) {
        double nx, ny;
        rule.ApplyAs<System>(x, y, nx, ny);
        x = nx;
        y = ny;
    }
};

struct MoveByRule {
    static void Move(const IFSRule& rule, double& x, double& y) {
        double nx, ny;
        rule.Apply(x, y, nx, ny);
        x = nx;
        y = ny;
    }
};

struct Orbit {
    double x, y;
    double red, green, blue;
};

// The steps of one batch after the start point and colour have been drawn. A Shade orbit
// (Colours other than None) moves the colour with every step and writes it per point.
template <typename Mover, typename Chooser, Colouring Colours, typename Out>
void RunOrbit(const IFSFractal& ifs, const IFSRuleTable* table, Orbit& orbit, std::int32_t count,
              IFSPoint* points, Out* colours, std::uint32_t& randomState) {
    const IFSRule* rules = ifs.rules.get();
    const std::int32_t ruleCount = ifs.ruleCount;
    const double totalWeight = ifs.totalWeight;
    const double limit = ifs.limit;
    const std::int32_t warmUp = ifs.warmUp;
    constexpr bool Shaded = Colours != Colouring::None;
    std::uint32_t state = randomState;
    double x = orbit.x, y = orbit.y;
    double red = orbit.red, green = orbit.green, blue = orbit.blue;

    auto step = [&] {
        state = IFSNextRandomState(state);
        const int draw = IFSRandomValue(state);
        if constexpr (std::is_same_v<Chooser, ChooseByTable>) {
            const std::int32_t index = table->Rules()[draw];
            Mover::Move(rules[index], x, y);
            if constexpr (Shaded) table->Blends()[index].Apply(red, green, blue);
        } else {
            const IFSRule& rule =
                rules[Chooser::Index(rules, ruleCount, draw * IFSUnitScale * totalWeight)];
            Mover::Move(rule, x, y);
            if constexpr (Shaded) rule.BlendColour(red, green, blue);
        }
    };

    for (std::int32_t i = 0; i < warmUp; ++i) step();

    for (std::int32_t i = 0; i < count; ++i) {
        step();
        // Both coordinates are pinned; the orbit ends when either had escaped.
        bool escaped = IFSFractal::PinToLimit(x, limit);
        escaped = IFSFractal::PinToLimit(y, limit) || escaped;
        if (escaped) {
            IFSColour colour = OrbitColour<Colours>(red, green, blue);
            for (std::int32_t j = i; j < count; ++j) {
                points[j] = {x, y};
                if constexpr (Shaded) StoreColour(colours[j], colour);
            }
            break;
        }
        points[i] = {x, y};
        if constexpr (Shaded) StoreColour(colours[i], OrbitColour<Colours>(red, green, blue));
    }
    randomState = state;
}

template <typename Chooser, Colouring Colours, typename Out>
void RunOrbitWith(const IFSFractal& ifs, const IFSRuleTable* table, Orbit& orbit,
                  std::int32_t count, IFSPoint* points, Out* colours, std::uint32_t& state) {
    IFSRuleSystem system = ifs.rules[0].ruleSystem;
    for (std::int32_t i = 1; i < ifs.ruleCount; ++i)
        if (ifs.rules[i].ruleSystem != system) system = IFSRuleSystem(-1);
    auto run = [&]<typename Mover>(Mover) {
        RunOrbit<Mover, Chooser, Colours, Out>(ifs, table, orbit, count, points, colours, state);
    };
    switch (system) {
        case Linear:
            return run(MoveAs<Linear>{});
        case Trig:
            return run(MoveAs<Trig>{});
        case TrigSquared:
            return run(MoveAs<TrigSquared>{});
        case LinearTrigCombo:
            return run(MoveAs<LinearTrigCombo>{});
        case SignedSquareRoot:
            return run(MoveAs<SignedSquareRoot>{});
    }
    run(MoveByRule{});
}

// A table (IFSRuleTable) when there is one, else the cheapest form of the choice.
template <Colouring Colours, typename Out>
void RunOrbitFor(const IFSFractal& ifs, const IFSRuleTable* table, Orbit& orbit, std::int32_t count,
                 IFSPoint* points, Out* colours, std::uint32_t& state) {
    if (table)
        RunOrbitWith<ChooseByTable, Colours>(ifs, table, orbit, count, points, colours, state);
    else if (HasUnitWeights(ifs.rules.get(), ifs.ruleCount, ifs.totalWeight))
        RunOrbitWith<ChooseByUnitWeights, Colours>(ifs, nullptr, orbit, count, points, colours,
                                                   state);
    else if (ifs.ruleCount <= countingChoiceLimit)
        RunOrbitWith<ChooseByCounting, Colours>(ifs, nullptr, orbit, count, points, colours, state);
    else
        RunOrbitWith<ChooseByScanning, Colours>(ifs, nullptr, orbit, count, points, colours, state);
}

}  // namespace

IFSRule& IFSFractal::ChooseRule() {
    double t = IFSUnitRandom() * totalWeight;
    if (ruleCount <= 0) {
        // No rule to choose: a rule of no system leaves every point where it is.
        static IFSRule stay(IFSRuleSystem(-1), 0.0, 0, 0, 0, 0, 0, 0);
        return stay;
    }
    if (ruleCount <= countingChoiceLimit)
        return rules[ChooseByCounting::Index(rules.get(), ruleCount, t)];
    return rules[ChooseByScanning::Index(rules.get(), ruleCount, t)];
}

void IFSFractal::PrepareRuleTable() {
    if (!ruleTable || !ruleTable->Matches(*this)) ruleTable = IFSRuleTable::For(*this);
}

const IFSRuleTable* IFSFractal::MatchingRuleTable() const {
    return ruleTable && ruleTable->Matches(*this) ? ruleTable.get() : nullptr;
}

// After PrepareRuleTable the table, when there is one, was made for these rules: no second look.
void IFSFractal::Iterate(std::int32_t count, IFSPoint* points, IFSColour* colours) {
    PrepareRuleTable();
    IterateInto(count, points, colours, ifsRandomState, ruleTable.get());
}

void IFSFractal::Iterate(std::int32_t count, IFSPoint* points, IFSColour* colours,
                         std::uint32_t& state) const {
    IterateInto(count, points, colours, state, MatchingRuleTable());
}

void IFSFractal::IterateRgb(std::int32_t count, IFSPoint* points, std::uint32_t* colours) {
    PrepareRuleTable();
    IterateInto(count, points, colours, ifsRandomState, ruleTable.get());
}

void IFSFractal::IterateRgb(std::int32_t count, IFSPoint* points, std::uint32_t* colours,
                            std::uint32_t& state) const {
    IterateInto(count, points, colours, state, MatchingRuleTable());
}

template <typename Out>
void IFSFractal::IterateInto(std::int32_t count, IFSPoint* points, Out* colours,
                             std::uint32_t& state, const IFSRuleTable* table) const {
    Orbit orbit;
    orbit.x = IFSUnitRandom(state);
    orbit.y = IFSUnitRandom(state);
    if (colourSystem == Shade) {
        orbit.red = IFSUnitRandom(state);
        orbit.green = IFSUnitRandom(state);
        orbit.blue = IFSUnitRandom(state);
    } else {
        orbit.red = solidColour.red / 255.0;
        orbit.green = solidColour.green / 255.0;
        orbit.blue = solidColour.blue / 255.0;
    }
    if (count < 0) count = 0;

    if (ruleCount <= 0) {
        // Without rules the point never moves; the batch holds its (pinned) start.
        ClampToLimit(orbit.x);
        ClampToLimit(orbit.y);
        for (std::int32_t i = 0; i < count; ++i) points[i] = {orbit.x, orbit.y};
        if (colours) {
            const IFSColour colour = ToColour(orbit.red, orbit.green, orbit.blue);
            for (std::int32_t i = 0; i < count; ++i) StoreColour(colours[i], colour);
        }
        return;
    }

    if (colours && colourSystem == Shade) {
        // The table knows it for its rules; without one, a look at each rule.
        if (table ? table->ColoursInUnitRange() : IFSRuleTable::ColoursStayInUnitRange(*this))
            RunOrbitFor<Colouring::InUnitRange>(*this, table, orbit, count, points, colours, state);
        else
            RunOrbitFor<Colouring::Saturated>(*this, table, orbit, count, points, colours, state);
        return;
    }
    RunOrbitFor<Colouring::None>(*this, table, orbit, count, points, static_cast<Out*>(nullptr),
                                 state);
    if (colours) {
        // Outside Shade the colour never changes.
        const IFSColour colour = ToColour(orbit.red, orbit.green, orbit.blue);
        for (std::int32_t i = 0; i < count; ++i) StoreColour(colours[i], colour);
    }
}

void IFSFractal::FitRange(std::int32_t samples) {
    constexpr std::int32_t batch = 50;
    IFSPoint buffer[batch];
    bool first = true;
    while (samples > 0) {
        std::int32_t n = samples < batch ? samples : batch;
        Iterate(n, buffer, nullptr);
        for (std::int32_t i = 0; i < n; ++i) {
            const IFSPoint& p = buffer[i];
            if (first) {
                xMin = xMax = p.x;
                yMin = yMax = p.y;
                first = false;
                continue;
            }
            if (p.x < xMin) xMin = p.x;
            if (p.y < yMin) yMin = p.y;
            if (p.x > xMax) xMax = p.x;
            if (p.y > yMax) yMax = p.y;
        }
        samples -= n;
    }
}

void IFSFractal::ScaleAndCentre(double centring, double minScale, double maxScale) {
    // zoom = exp(ln minScale + u (ln maxScale - ln minScale)): log-uniform between the bounds.
    // Bounds that are not 0 < min <= max (finite) keep the size: zoom 1, the draw still made.
    double u = IFSUnitRandom();
    double zoom = 1.0;
    if (minScale > 0.0 && maxScale >= minScale && std::isfinite(maxScale)) {
        double low = std::log(minScale);
        zoom = std::exp(low + u * (std::log(maxScale) - low));
    }
    // A negative or non-finite centring cannot shift the view sensibly: no shift.
    if (!(centring >= 0.0) || !std::isfinite(centring)) centring = 0.0;

    double halfX = (xMax - xMin) * 0.5;
    double midX = xMin + halfX;
    halfX = halfX / zoom;
    xMin = midX - halfX;
    xMax = midX + halfX;
    double halfY = (yMax - yMin) * 0.5;
    double midY = yMin + halfY;
    halfY = halfY / zoom;
    yMin = midY - halfY;
    yMax = midY + halfY;

    double u1 = IFSUnitRandom();
    double u2 = IFSUnitRandom();
    double dx = (2.0 * u1 - 1.0) * (halfX * centring);
    double dy = (2.0 * u2 - 1.0) * (halfY * centring);
    xMin += dx;
    xMax += dx;
    yMin += dy;
    yMax += dy;
}
