// The engine's one random generator: the classic linear congruential generator with 15-bit
// results, so that one seed gives the same pictures on every platform. Only the drawing thread
// draws from the process-wide state; a parallel render gives each part a state of its own. The step
// is exposed so hot loops can keep the state in a register.
#ifndef NIMBOLUX_IFS_IFSRANDOM_H
#define NIMBOLUX_IFS_IFSRANDOM_H

#include <cstdint>

// state' = state * 214013 + 2531011 (mod 2^32)
constexpr std::uint32_t IFSNextRandomState(std::uint32_t state) {
    return static_cast<std::uint32_t>(state * 214013u + 2531011u);
}

// The generator's step taken n times is again a step x -> multiplier * x + increment (mod 2^32).
// Composing squares of the step along the bits of n gives it in O(log n) multiplications, so a
// stream can be entered anywhere: IFSRandomJump(n).Apply(state) is the state n draws later.
struct IFSRandomJump {
    std::uint32_t multiplier = 1;
    std::uint32_t increment = 0;

    constexpr explicit IFSRandomJump(std::uint64_t steps) {
        std::uint32_t stepMultiplier = 214013u;
        std::uint32_t stepIncrement = 2531011u;
        for (; steps != 0; steps >>= 1) {
            if (steps & 1u) {
                multiplier = stepMultiplier * multiplier;
                increment = stepMultiplier * increment + stepIncrement;
            }
            stepIncrement = stepMultiplier * stepIncrement + stepIncrement;
            stepMultiplier = stepMultiplier * stepMultiplier;
        }
    }
    constexpr std::uint32_t Apply(std::uint32_t state) const {
        return static_cast<std::uint32_t>(multiplier * state + increment);
    }
};

// A draw: bits 16 to 30 of the new state, 0 to 32767.
constexpr int IFSRandomValue(std::uint32_t state) {
    return static_cast<int>((state >> 16) & 0x7FFF);
}

// A unit draw is a draw times 1/32767: a double in [0, 1] with both ends possible.
constexpr double IFSUnitScale = 1.0 / 32767.0;

inline constinit std::uint32_t ifsRandomState = 1;

inline void IFSSeedRandom(unsigned int seed) {
    ifsRandomState = seed;
}

inline int IFSRandom() {
    ifsRandomState = IFSNextRandomState(ifsRandomState);
    return IFSRandomValue(ifsRandomState);
}

inline double IFSUnitRandom() {
    return IFSRandom() * IFSUnitScale;
}

// A unit draw from a generator state of the caller's own (a thread that draws a part of a
// picture in parallel with others).
inline double IFSUnitRandom(std::uint32_t& state) {
    state = IFSNextRandomState(state);
    return IFSRandomValue(state) * IFSUnitScale;
}

#endif
