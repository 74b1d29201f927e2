// Key repeat on our side, on a clock of the test's: the delay, then the rate; only keys that
// repeat; stopped by the release, another key or the focus going.
#include "backend/wayland/KeyRepeat.h"

#include <gtest/gtest.h>

namespace platform::wayland {
namespace {

// The times at which repeats come between `from` and `to`, looking every millisecond.
std::vector<DWORD> RepeatsBetween(KeyRepeat& repeat, DWORD from, DWORD to) {
    std::vector<DWORD> times;
    for (DWORD now = from; now <= to; ++now)
        if (repeat.Due(now)) times.push_back(now);
    return times;
}

TEST(KeyRepeat, RepeatsAfterTheDelayAtTheRate) {
    KeyRepeat repeat;
    repeat.SetRate(25, 600);
    repeat.Pressed(30, true, 1000);
    EXPECT_EQ(repeat.Until(1000), 600u);
    EXPECT_EQ(RepeatsBetween(repeat, 1000, 1700), (std::vector<DWORD>{1600, 1640, 1680}));
}

TEST(KeyRepeat, StopsOnReleaseAnotherKeyOrFocus) {
    KeyRepeat repeat;
    repeat.SetRate(50, 200);
    repeat.Pressed(30, true, 0);
    repeat.Released(31);  // another key's release changes nothing
    EXPECT_FALSE(RepeatsBetween(repeat, 0, 250).empty());
    repeat.Released(30);
    EXPECT_TRUE(RepeatsBetween(repeat, 251, 2000).empty());
    EXPECT_EQ(repeat.Until(2000), INFINITE);

    repeat.Pressed(30, true, 3000);
    repeat.Pressed(44, false, 3100);  // a key that does not repeat (a modifier) stops it too
    EXPECT_TRUE(RepeatsBetween(repeat, 3000, 4000).empty());

    repeat.Pressed(30, true, 5000);
    repeat.Stop();
    EXPECT_TRUE(RepeatsBetween(repeat, 5000, 6000).empty());
}

TEST(KeyRepeat, TheLastKeyPressedIsTheOneThatRepeats) {
    KeyRepeat repeat;
    repeat.SetRate(10, 100);
    repeat.Pressed(30, true, 0);
    repeat.Pressed(31, true, 50);
    EXPECT_EQ(repeat.Due(150), std::optional<std::uint32_t>(31));
    repeat.Released(30);  // the first key's release does not stop the second's repeat
    EXPECT_EQ(repeat.Due(250), std::optional<std::uint32_t>(31));
}

TEST(KeyRepeat, RateZeroMeansNoRepeat) {
    KeyRepeat repeat;
    repeat.SetRate(0, 300);
    repeat.Pressed(30, true, 0);
    EXPECT_TRUE(RepeatsBetween(repeat, 0, 3000).empty());
}

TEST(KeyRepeat, ALateLookBringsOneRepeatNotABurst) {
    KeyRepeat repeat;
    repeat.SetRate(25, 600);
    repeat.Pressed(30, true, 0);
    EXPECT_TRUE(repeat.Due(5000));
    EXPECT_FALSE(repeat.Due(5000));
    EXPECT_EQ(repeat.Until(5000), 40u);
}

}  // namespace
}  // namespace platform::wayland
