// The chaos game in batches into arrays (the orbit itself is IFSOrbit.h), and the fitting,
// zooming and shifting of the range.
#include <cmath>

#include "IFS/IFS.h"
#include "IFS/IFSOrbit.h"
#include "IFS/IFSRandom.h"
#include "IFS/IFSRuleChoice.h"
#include "IFS/IFSRuleTable.h"

namespace {

using ifsorbit::Colouring;
using ifsorbit::Orbit;
using ifsorbit::RunOrbitWith;
using ifsorbit::ToColour;

// A point's colour as IFSColour, or packed as red | green << 8 | blue << 16 (components 0 to 255).
inline void StoreColour(IFSColour& out, std::uint32_t rgb) {
    out = {static_cast<std::int32_t>(rgb & 0xFF), static_cast<std::int32_t>(rgb >> 8 & 0xFF),
           static_cast<std::int32_t>(rgb >> 16 & 0xFF)};
}
inline void StoreColour(std::uint32_t& out, std::uint32_t rgb) {
    out = rgb;
}

// Iterate's arrays as the orbit's sink; colours only for a Shade orbit.
template <typename Out, bool Shaded>
struct ArraySink {
    IFSPoint* points;
    Out* colours;
    void operator()(std::int32_t i, double x, double y, std::uint32_t rgb) const {
        points[i] = {x, y};
        if constexpr (Shaded) StoreColour(colours[i], rgb);
    }
};

// A table (IFSRuleTable) when there is one, else the cheapest form of the choice.
template <Colouring Colours, typename Out>
void RunOrbitFor(const IFSFractal& ifs, const IFSRuleTable* table, Orbit& orbit, std::int32_t count,
                 IFSPoint* points, Out* colours, std::uint32_t& state) {
    ArraySink<Out, Colours != Colouring::None> sink{points, colours};
    if (table)
        RunOrbitWith<ChooseByTable, Colours>(ifs, table, orbit, count, sink, state);
    else if (HasUnitWeights(ifs.rules.get(), ifs.ruleCount, ifs.totalWeight))
        RunOrbitWith<ChooseByUnitWeights, Colours>(ifs, nullptr, orbit, count, sink, state);
    else if (ifs.ruleCount <= countingChoiceLimit)
        RunOrbitWith<ChooseByCounting, Colours>(ifs, nullptr, orbit, count, sink, state);
    else
        RunOrbitWith<ChooseByScanning, Colours>(ifs, nullptr, orbit, count, sink, state);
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
    Orbit orbit = ifsorbit::StartOrbit(*this, state);
    if (count < 0) count = 0;

    if (ruleCount <= 0) {
        // Without rules the point never moves; the batch holds its (pinned) start.
        ClampToLimit(orbit.x);
        ClampToLimit(orbit.y);
        for (std::int32_t i = 0; i < count; ++i) points[i] = {orbit.x, orbit.y};
        if (colours) {
            const std::uint32_t colour =
                ifsorbit::Packed(ToColour(orbit.red, orbit.green, orbit.blue));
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
        const std::uint32_t colour = ifsorbit::Packed(ToColour(orbit.red, orbit.green, orbit.blue));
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
