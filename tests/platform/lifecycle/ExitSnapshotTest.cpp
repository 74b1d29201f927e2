// NIMBOLUX_SNAPSHOT: what the headless screen shows when the process ends reaches the file.
#include <gtest/gtest.h>

#include <png.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <windows.h>

namespace {

// Asks for a snapshot, draws an orange corner on the screen through the screen's DC (which draws
// on the headless screen itself) and exits.
[[noreturn]] void DrawAndExit(const char* path) {
    setenv("NIMBOLUX_SNAPSHOT", path, 1);
    HDC screen = GetDC(nullptr);
    const RECT corner{0, 0, 8, 4};
    HBRUSH orange = CreateSolidBrush(RGB(0xFF, 0x80, 0x00));
    FillRect(screen, &corner, orange);
    ReleaseDC(nullptr, screen);
    std::exit(0);
}

TEST(UserExitSnapshot, TheScreenIsWrittenAtProcessExit) {
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("nimbolux-snapshot-" + std::to_string(getpid()) + ".png");
    std::filesystem::remove(path);
    EXPECT_EXIT(DrawAndExit(path.c_str()), ::testing::ExitedWithCode(0), "");
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
    EXPECT_EQ(image.width, static_cast<png_uint_32>(GetSystemMetrics(SM_CXSCREEN)));
    EXPECT_EQ(pixels[0], 0xFF);
    EXPECT_EQ(pixels[1], 0x80);
    EXPECT_EQ(pixels[2], 0x00);
    std::filesystem::remove(path);
}

}  // namespace
