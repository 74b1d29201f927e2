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
