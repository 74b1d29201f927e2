// The render progress bar: silent unless enabled (stderr is a terminal) and the render has run
// for a while; when shown it ends on the final count and a line end.
#include "tools/ProgressBar.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using std::chrono::milliseconds;

TEST(ProgressBar, SilentWhenDisabledOrQuick) {
    for (bool enabled : {false, true}) {
        std::ostringstream err;
        tools::ProgressBar bar(err, enabled, enabled ? milliseconds(60000) : milliseconds(0));
        bar.Update(50, 100);
        bar.Update(100, 100);
        bar.Finish();
        EXPECT_EQ(err.str(), "") << enabled;
    }
}

TEST(ProgressBar, ShownBarEndsOnTheFinalCount) {
    std::ostringstream err;
    tools::ProgressBar bar(err, true, milliseconds(0));
    bar.Update(2'500'000, 10'000'000);
    EXPECT_NE(err.str().find("25%  2.5M of 10.0M points"), std::string::npos) << err.str();
    bar.Update(10'000'000, 10'000'000);
    bar.Finish();
    const std::string text = err.str();
    EXPECT_EQ(text.front(), '\r');
    EXPECT_NE(text.find("[##############################] 100%  10.0M of 10.0M points\n"),
              std::string::npos)
        << text;
}

}  // namespace
