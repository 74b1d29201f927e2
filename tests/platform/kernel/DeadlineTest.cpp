// The deadline every wait counts its time-out with.
#include <gtest/gtest.h>

#include <windows.h>

#include "kernel/Deadline.h"

using platform::Deadline;

TEST(KernelDeadline, InfiniteNeverPassesAndZeroHasPassedAtOnce) {
    EXPECT_EQ(Deadline(INFINITE).LeftMs(), static_cast<DWORD>(INFINITE));
    EXPECT_FALSE(Deadline(INFINITE).Passed());
    EXPECT_EQ(Deadline(0).LeftMs(), 0u);
    EXPECT_TRUE(Deadline(0).Passed());
}

TEST(KernelDeadline, CountsDownWithoutEndingEarly) {
    const Deadline deadline(40);
    EXPECT_LE(deadline.LeftMs(), 40u);
    EXPECT_GT(deadline.LeftMs(), 0u);
    Sleep(20);
    EXPECT_LE(deadline.LeftMs(), 20u);
    // Whatever is left, once waited for, ends it: never a millisecond short.
    Sleep(deadline.LeftMs());
    EXPECT_TRUE(deadline.Passed());
}

TEST(KernelDeadline, PollTakesNoLimitAsMinusOne) {
    EXPECT_EQ(platform::PollTimeout(INFINITE), -1);
    EXPECT_EQ(platform::PollTimeout(0), 0);
    EXPECT_EQ(platform::PollTimeout(25), 25);
}
