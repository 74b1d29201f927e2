// The engine's one random generator: the classic linear congruential generator with 15-bit
// results, so that one seed gives the same pictures on every platform. Only the drawing thread
// draws from it. The step is exposed so hot loops can keep the state in a register.
#pragma once

#include <cstdint>

// state' = state * 214013 + 2531011 (mod 2^32)
constexpr std::uint32_t IFSNextRandomState(std::uint32_t state) {
    return static_cast<std::uint32_t>(state * 214013u + 2531011u);
}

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
