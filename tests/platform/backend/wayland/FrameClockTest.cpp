// Deciding from frame callbacks whether anyone sees a surface, on a clock of the test's: a
// request unanswered for a second means nobody is looking; an answer means someone is again.
#include "backend/wayland/FrameClock.h"

#include <gtest/gtest.h>

namespace platform::wayland {
namespace {

TEST(FrameClock, ASurfaceWithNothingAskedIsSeen) {
    FrameClock clock;
    EXPECT_FALSE(clock.Unseen(0));
    EXPECT_FALSE(clock.Unseen(1'000'000));
    EXPECT_EQ(clock.UntilUnseen(5), INFINITE);
}

TEST(FrameClock, FramesAnsweredAt60HzKeepItSeen) {
    FrameClock clock;
    DWORD now = 1000;
    for (int frame = 0; frame < 600; ++frame) {
        clock.Requested(now);
        now += 16;
        EXPECT_FALSE(clock.Unseen(now));
        clock.Done(now);
        now += 1;
    }
    EXPECT_FALSE(clock.Unseen(now + 5000));  // nothing asked since
}

TEST(FrameClock, ARequestUnansweredForASecondMeansUnseen) {
    const struct {
        DWORD after;
        bool unseen;
    } cases[] = {{0, false}, {16, false}, {999, false}, {1000, true}, {60'000, true}};
    for (const auto& c : cases) {
        FrameClock clock;
        clock.Requested(5000);
        EXPECT_EQ(clock.Unseen(5000 + c.after), c.unseen) << c.after;
    }
}

TEST(FrameClock, SeenAgainAsSoonAsTheAnswerComes) {
    FrameClock clock;
    clock.Requested(100);
    ASSERT_TRUE(clock.Unseen(30'100));
    clock.Done(30'200);
    EXPECT_FALSE(clock.Unseen(30'200));
}

TEST(FrameClock, TellsHowLongUntilUnseen) {
    FrameClock clock;
    clock.Requested(100);
    EXPECT_EQ(clock.UntilUnseen(100), 1000u);
    EXPECT_EQ(clock.UntilUnseen(850), 250u);
    EXPECT_EQ(clock.UntilUnseen(1100), INFINITE);
}

TEST(FrameClock, CountsAcrossTheTickCountersWrap) {
    FrameClock clock;
    clock.Requested(0xFFFFFF00u);
    EXPECT_FALSE(clock.Unseen(0x00000100u));  // 512 ms later
    EXPECT_TRUE(clock.Unseen(0x00000300u));   // 1024 ms later
}

}  // namespace
}  // namespace platform::wayland

namespace platform::wayland {
namespace {

TEST(AnyoneLooking, AWindowIsSeenWhileAnyOfItsSurfacesIs) {
    const struct {
        std::vector<SurfaceSight> surfaces;
        bool seen;
    } cases[] = {
        {{}, true},
        {{{false, false}}, true},
        {{{true, false}}, false},  // frames unanswered
        {{{false, true}}, false},  // its output powered off, even before a frame is missed
        {{{true, false}, {false, false}}, true},  // one output of two still shows it
        {{{true, false}, {false, true}}, false},
        {{{false, true}, {false, true}}, false},  // every output off
    };
    for (const auto& c : cases) EXPECT_EQ(AnyoneLooking(c.surfaces), c.seen);
}

}  // namespace
}  // namespace platform::wayland
