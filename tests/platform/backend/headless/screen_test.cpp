// The headless screen's size and depth from NIMBOLUX_SCREEN, and the snapshot at exit.
#include "backend/headless/HeadlessBackend.h"
#include "backend/headless/ScreenSetting.h"
#include "backend/test_pixels.h"
#include "gdi/Surface.h"

#include <png.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

namespace {

using platform::testing::PixelsOf;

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

TEST(HeadlessSnapshot, TheScreenIsWrittenAtProcessExit) {
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("nimbolux-snapshot-" + std::to_string(getpid()) + ".png");
    std::filesystem::remove(path);
    EXPECT_EXIT(
        {
            setenv("NIMBOLUX_SNAPSHOT", path.c_str(), 1);
            platform::ScreenInfo info;
            info.width = 8;
            info.height = 4;
            platform::HeadlessBackend backend(info, true);
            platform::TopLevelStyle style;
            style.width = 8;
            style.height = 4;
            const platform::NativeWindow window = backend.CreateTopLevel(style);
            backend.ShowTopLevel(window, true);
            platform::Surface surface(8, 4);
            surface.Fill(RECT{0, 0, 8, 4}, 0x00FF8000);
            backend.Present(window, PixelsOf(surface), {RECT{0, 0, 8, 4}});
            backend.DestroyTopLevel(window);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
    EXPECT_EQ(image.width, 8u);
    EXPECT_EQ(pixels[0], 0xFF);
    EXPECT_EQ(pixels[1], 0x80);
    EXPECT_EQ(pixels[2], 0x00);
    std::filesystem::remove(path);
}

}  // namespace
