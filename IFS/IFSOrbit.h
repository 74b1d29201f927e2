// The orbit of one batch of the chaos game, handed point by point to a sink (Iterate's
// arrays). The loop is compiled once per rule system, form of the rule choice and way of
// colouring, so that the common case (every rule of one system, unit weights) runs
// without a dispatch per step.
#ifndef NIMBOLUX_IFS_IFSORBIT_H
#define NIMBOLUX_IFS_IFSORBIT_H

#include "IFS/IFS.h"
#include "IFS/IFSRULE.h"
#include "IFS/IFSRandom.h"
#include "IFS/IFSRuleChoice.h"
#include "IFS/IFSRuleTable.h"

#include <cstdint>
#include <type_traits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ifsorbit {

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

// A colour of components 0 to 255 packed as red | green << 8 | blue << 16 (a COLORREF's layout).
inline std::uint32_t Packed(IFSColour colour) {
    return static_cast<std::uint32_t>(colour.red) | static_cast<std::uint32_t>(colour.green) << 8 |
           static_cast<std::uint32_t>(colour.blue) << 16;
}

// The colour of a Shade orbit whose rules a table chooses and whose colours stay in the unit
// range: the table's blends and OrbitColour<InUnitRange>, Packed. With SSE2 two channels share
// each step's multiply and add and the three bytes are packed by vector instructions; each lane
// computes exactly what the scalar code computes, so the colours are the same either way.
#if defined(__SSE2__)
class TableColour {
public:
    TableColour(double red, double green, double blue)
        : redGreen(_mm_set_pd(green, red)), blueNone(_mm_set_pd(0.0, blue)) {}
    void Blend(const IFSRuleTable::Blend& blend) {
        const __m128d keep = _mm_load_pd(&blend.keep);
        redGreen = _mm_add_pd(_mm_mul_pd(keep, redGreen), _mm_load_pd(&blend.red));
        blueNone = _mm_add_pd(_mm_mul_pd(keep, blueNone), _mm_load_pd(&blend.blue));
    }
    std::uint32_t Packed() const {
        const __m128d scale = _mm_set1_pd(255.999);
        const __m128i redGreenBytes = _mm_cvttpd_epi32(_mm_mul_pd(scale, redGreen));
        const __m128i blueBytes = _mm_cvttpd_epi32(_mm_mul_pd(scale, blueNone));
        // Lanes red, green, blue, 0, narrowed to 16 bits and then to bytes.
        const __m128i lanes = _mm_unpacklo_epi64(redGreenBytes, blueBytes);
        const __m128i words = _mm_packs_epi32(lanes, lanes);
        return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(words, words)));
    }

private:
    __m128d redGreen, blueNone;
};
#else
class TableColour {
public:
    TableColour(double red, double green, double blue) : red(red), green(green), blue(blue) {}
    void Blend(const IFSRuleTable::Blend& blend) { blend.Apply(red, green, blue); }
    std::uint32_t Packed() const {
        return ifsorbit::Packed(OrbitColour<Colouring::InUnitRange>(red, green, blue));
    }

private:
    double red, green, blue;
};
#endif

struct Orbit {
    double x, y;
    double red, green, blue;
};

// The start of a batch: the point, then for Shade its colour, drawn from `state`; outside Shade
// the solid colour.
inline Orbit StartOrbit(const IFSFractal& ifs, std::uint32_t& state) {
    Orbit orbit;
    orbit.x = IFSUnitRandom(state);
    orbit.y = IFSUnitRandom(state);
    if (ifs.colourSystem == Shade) {
        orbit.red = IFSUnitRandom(state);
        orbit.green = IFSUnitRandom(state);
        orbit.blue = IFSUnitRandom(state);
    } else {
        orbit.red = ifs.solidColour.red / 255.0;
        orbit.green = ifs.solidColour.green / 255.0;
        orbit.blue = ifs.solidColour.blue / 255.0;
    }
    return orbit;
}

// The steps of one batch after the start point and colour have been drawn: sink(i, x, y,
// rgb) for each of the `count` points in order (an escaped orbit ends on its pinned point,
// handed on for every point left), rgb being the point's colour Packed. A Shade orbit (Colours
// other than None) moves the colour with every step; otherwise the colour handed on is black
// and means nothing. The loop works on
// a copy of the sink, stored back at the end, so that its fields stay in registers.
template <typename Mover, typename Chooser, Colouring Colours, typename Sink>
void RunOrbit(const IFSFractal& ifs, const IFSRuleTable* table, Orbit& orbit, std::int32_t count,
              Sink& into, std::uint32_t& randomState) {
    Sink sink = into;
    const IFSRule* rules = ifs.rules.get();
    const std::int32_t ruleCount = ifs.ruleCount;
    const double totalWeight = ifs.totalWeight;
    const double limit = ifs.limit;
    const std::int32_t warmUp = ifs.warmUp;
    constexpr bool Shaded = Colours != Colouring::None;
    constexpr bool ByTable = std::is_same_v<Chooser, ChooseByTable>;
    constexpr bool Paired = ByTable && Colours == Colouring::InUnitRange;
    std::uint32_t state = randomState;
    double x = orbit.x, y = orbit.y;
    double red = orbit.red, green = orbit.green, blue = orbit.blue;
    TableColour paired(red, green, blue);

    auto step = [&] {
        state = IFSNextRandomState(state);
        const int draw = IFSRandomValue(state);
        if constexpr (ByTable) {
            const std::int32_t index = table->Rules()[draw];
            Mover::Move(rules[index], x, y);
            if constexpr (Paired)
                paired.Blend(table->Blends()[index]);
            else if constexpr (Shaded)
                table->Blends()[index].Apply(red, green, blue);
        } else {
            const IFSRule& rule =
                rules[Chooser::Index(rules, ruleCount, draw * IFSUnitScale * totalWeight)];
            Mover::Move(rule, x, y);
            if constexpr (Shaded) rule.BlendColour(red, green, blue);
        }
    };
    auto colour = [&]() -> std::uint32_t {
        if constexpr (Paired) return paired.Packed();
        if constexpr (Shaded) return Packed(OrbitColour<Colours>(red, green, blue));
        return 0;
    };

    for (std::int32_t i = 0; i < warmUp; ++i) step();

    for (std::int32_t i = 0; i < count; ++i) {
        step();
        // Both coordinates are pinned; the orbit ends when either had escaped.
        bool escaped = IFSFractal::PinToLimit(x, limit);
        escaped = IFSFractal::PinToLimit(y, limit) || escaped;
        if (escaped) {
            const std::uint32_t last = colour();
            for (std::int32_t j = i; j < count; ++j) sink(j, x, y, last);
            break;
        }
        sink(i, x, y, colour());
    }
    randomState = state;
    into = sink;
}

// RunOrbit with the mover for the rules' system: one of the five when every rule has it, else
// each rule's own.
template <typename Chooser, Colouring Colours, typename Sink>
void RunOrbitWith(const IFSFractal& ifs, const IFSRuleTable* table, Orbit& orbit,
                  std::int32_t count, Sink& sink, std::uint32_t& state) {
    IFSRuleSystem system = ifs.rules[0].ruleSystem;
    for (std::int32_t i = 1; i < ifs.ruleCount; ++i)
        if (ifs.rules[i].ruleSystem != system) system = IFSRuleSystem(-1);
    auto run = [&]<typename Mover>(Mover) {
        RunOrbit<Mover, Chooser, Colours>(ifs, table, orbit, count, sink, state);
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

}  // namespace ifsorbit

#endif
