#include <gtest/gtest.h>

#include "IFS/IFSRandom.h"

namespace {

TEST(IFSRandom, ClassicSequenceFromSeedOne) {
    IFSSeedRandom(1);
    const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358};
    for (int value : expected) EXPECT_EQ(IFSRandom(), value);
}

// Read while statics are initialised, before any test has drawn.
const std::uint32_t stateAtStartUp = ifsRandomState;

TEST(IFSRandom, StartsAsIfSeededWithOne) {
    EXPECT_EQ(stateAtStartUp, 1u);
}

TEST(IFSRandom, ValuesStayInFifteenBitsAndUnitDrawsInZeroToOne) {
    IFSSeedRandom(0xDEADBEEF);
    for (int i = 0; i < 100000; ++i) {
        int value = IFSRandom();
        ASSERT_GE(value, 0);
        ASSERT_LE(value, 32767);
    }
    EXPECT_EQ(32767 * IFSUnitScale, 1.0);
    EXPECT_EQ(0 * IFSUnitScale, 0.0);
}

TEST(IFSRandom, SeedingRestartsTheSequence) {
    IFSSeedRandom(12345);
    int a = IFSRandom(), b = IFSRandom();
    IFSSeedRandom(12345);
    EXPECT_EQ(IFSRandom(), a);
    EXPECT_EQ(IFSRandom(), b);
}

}  // namespace

namespace {

// A jump of n lands where n single steps land, for counts up to beyond the 32-bit period.
TEST(IFSRandomJump, EqualsThatManySteps) {
    for (std::uint64_t steps : {0ull, 1ull, 2ull, 3ull, 122ull, 1000ull, 65537ull, 1234567ull}) {
        std::uint32_t stepped = 0xC0FFEEu;
        for (std::uint64_t i = 0; i < steps; ++i) stepped = IFSNextRandomState(stepped);
        EXPECT_EQ(IFSRandomJump(steps).Apply(0xC0FFEEu), stepped) << steps << " steps";
    }
    // The state repeats after 2^32 steps, so a jump of 2^32 + 5 is one of 5.
    EXPECT_EQ(IFSRandomJump((1ull << 32) + 5).Apply(7u), IFSRandomJump(5).Apply(7u));
}

TEST(IFSRandomJump, AUnitDrawFromOwnStateLeavesTheEnginesStateAlone) {
    IFSSeedRandom(99);
    std::uint32_t own = 99;
    const double drawn = IFSUnitRandom(own);
    EXPECT_EQ(ifsRandomState, 99u);
    EXPECT_EQ(drawn, IFSUnitRandom());
    EXPECT_EQ(own, ifsRandomState);
}

}  // namespace
