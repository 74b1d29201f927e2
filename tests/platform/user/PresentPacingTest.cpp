// The pacing of presents: at most one change a present interval, and a present that only
// repeated the previous frame's tiles holds back no change.
#include <gtest/gtest.h>

#include <vector>

#include "user/PresentPacing.h"

using platform::user::kPresentIntervalMs;
using platform::user::PresentPacing;

namespace {

// One past present: its tick count, and whether it carried a change or only repeated the previous
// frame.
struct Present {
    DWORD at;
    bool change;
};

// The presents in `before` are replayed in order on a fresh PresentPacing, which is then asked at
// `lookAt` whether a change may go out.
struct PacingCase {
    const char* what;
    std::vector<Present> before;
    DWORD lookAt;
    bool due;
};

TEST(PresentPacing, AChangeWaitsOnlyForTheLastPresentThatCarriedOne) {
    const DWORD t = 1000;
    const DWORD interval = kPresentIntervalMs;
    // Only presents with a change count. In the fourth case the repeat is 4 ticks old but the
    // change is an interval and 4 old, so a present is due. In the fifth the change at t + 4 is 4
    // ticks old at t + 8, so it is not. The last starts 8 ticks before a DWORD wraps to 0.
    const PacingCase cases[] = {
        {"nothing presented yet", {}, t, true},
        {"a change just presented", {{t, true}}, t + interval - 1, false},
        {"a change an interval ago", {{t, true}}, t + interval, true},
        {"a repeat just after a change's interval",
         {{t, true}, {t + interval, false}},
         t + interval + 4,
         true},
        {"a change after a repeat", {{t, false}, {t + 4, true}}, t + 8, false},
        {"the tick count wraps", {{0xFFFFFFF8u, true}}, 0xFFFFFFF8u + interval, true},
    };
    for (const PacingCase& c : cases) {
        PresentPacing pacing;
        for (const Present& present : c.before) {
            pacing.Looked(present.at);
            pacing.Presented(present.at, present.change);
        }
        EXPECT_EQ(pacing.Due(c.lookAt), c.due) << c.what;
    }
}

TEST(PresentPacing, TheNextLookComesAnIntervalAfterTheLast) {
    PresentPacing pacing;
    pacing.Looked(500);
    pacing.Presented(500, false);
    // The wait runs from the look at 500, even though that present carried no change. At 504 four
    // ticks have passed; once the interval is over the answer stays 0 and does not wrap below it.
    EXPECT_EQ(pacing.UntilNextLook(504), kPresentIntervalMs - 4);
    EXPECT_EQ(pacing.UntilNextLook(500 + kPresentIntervalMs), 0u);
    EXPECT_EQ(pacing.UntilNextLook(600), 0u);
}

}  // namespace
