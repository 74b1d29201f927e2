// The headless screen's size and depth from NIMBOLUX_SCREEN.
#include "backend/headless/ScreenSetting.h"

#include <cstdlib>

#include <gtest/gtest.h>

namespace {

TEST(HeadlessScreenSetting, ParsesWidthHeightAndBits) {
    const struct {
        const char* text;
        int width, height, bits;
    } valid[] = {{"1024x768x32", 1024, 768, 32},
                 {"1920x1080x32", 1920, 1080, 32},
                 {"640x480x8", 640, 480, 8},
                 {"1x1x16", 1, 1, 16},
                 {"16384x16384x24", 16384, 16384, 24}};
    for (const auto& v : valid) {
        const std::optional<platform::ScreenInfo> screen = platform::ParseScreenSetting(v.text);
        ASSERT_TRUE(screen) << v.text;
        EXPECT_EQ(screen->width, v.width);
        EXPECT_EQ(screen->height, v.height);
        EXPECT_EQ(screen->bitsPerPixel, v.bits);
    }
}

TEST(HeadlessScreenSetting, RefusesNonsense) {
    for (const char* text :
         {"", "1024x768", "1024x768x", "x768x32", "1024x768x12", "0x768x32", "-5x768x32",
          "16385x768x32", "1024x768x32x", "1024 x768x32", "1024x768x32 ", "axbxc",
          "99999999999x1x32", "1024X768X32", "+1024x768x32"})
        EXPECT_FALSE(platform::ParseScreenSetting(text)) << '"' << text << '"';
}

TEST(HeadlessScreenSetting, NonsenseInTheEnvironmentGivesTheDefaultAndAMessage) {
    setenv("NIMBOLUX_SCREEN", "huge", 1);
    testing::internal::CaptureStderr();
    const platform::ScreenInfo screen = platform::ScreenFromEnvironment();
    const std::string message = testing::internal::GetCapturedStderr();
    unsetenv("NIMBOLUX_SCREEN");
    EXPECT_EQ(screen.width, 1024);
    EXPECT_EQ(screen.height, 768);
    EXPECT_EQ(screen.bitsPerPixel, 32);
    EXPECT_NE(message.find("NIMBOLUX_SCREEN"), std::string::npos);
}

}  // namespace
