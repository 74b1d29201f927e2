// Test helpers that control and count the draws of the engine's random generator.
#ifndef NIMBOLUX_TESTS_IFS_RANDOMDRAWS_H
#define NIMBOLUX_TESTS_IFS_RANDOMDRAWS_H

#include <cstdint>

#include "IFS/IFSRandom.h"

// The generator state after `draws` more draws from `state`.
inline std::uint32_t StateAfter(std::uint32_t state, long draws) {
    for (long i = 0; i < draws; ++i) state = IFSNextRandomState(state);
    return state;
}

// A seed whose first draw is `value` (0 to 32767): the state before the one whose bits 16 to 30
// hold the value, found by running the generator's step backwards.
inline unsigned SeedGivingDraw(int value) {
    std::uint32_t inverse = 214013u;  // Newton's iteration for the inverse of 214013 mod 2^32.
    for (int i = 0; i < 5; ++i) inverse *= 2u - 214013u * inverse;
    std::uint32_t next = static_cast<std::uint32_t>(value) << 16;
    return (next - 2531011u) * inverse;
}

#endif
