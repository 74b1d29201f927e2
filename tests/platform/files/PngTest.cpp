// PNG files: what is written reads back with libpng pixel for pixel; failures are reported and
// leave no file behind.
#include "files/PngText.h"
#include "gdi/Png.h"
#include "pixels/Surface.h"

#include <windows.h>

#include <png.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Gives each test a new directory of its own, so the list from Files shows everything that the
// test's writes left there.
class Png : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "nimbolux-png-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        directory = pattern;
    }
    void TearDown() override { fs::remove_all(directory); }
    // The order is whatever the directory iteration gives, so the tests compare this list only
    // where at most one name is expected.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(directory))
            names.push_back(entry.path().filename().string());
        return names;
    }

    fs::path directory;
};

// RGB bytes of a PNG file, read with libpng's simplified interface; empty on failure.
std::vector<png_byte> ReadRgb(const fs::path& path, int& width, int& height) {
    png_image image{};
    // libpng's simplified interface wants the structure zeroed and the version set before the
    // first call.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
    // Set after the header has been read, this asks libpng to convert to three bytes a pixel
    // whatever the file holds. PNG_IMAGE_SIZE depends on the format, so the buffer can be sized
    // only after it.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
    // The sizes are stored only on success; callers that start them at 0 still see 0 after a
    // failure.
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return pixels;
}

TEST_F(Png, PixelsRoundTrip) {
    platform::Surface surface(5, 3);
    // The factors keep each channel below 256, so none spills into the next. The last pixel, (4,
    // 2), is red 160, green 160 and blue 34, stored as 0xA0A022.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            surface.Store(
                x, y, static_cast<std::uint32_t>((40 * x) << 16 | (80 * y) << 8 | (x * 7 + y * 3)));
    const fs::path path = directory / "round.png";
    std::string error;
    ASSERT_TRUE(platform::WritePng(surface, path.string(), &error)) << error;
    int width = 0, height = 0;
    const std::vector<png_byte> rgb = ReadRgb(path, width, height);
    // The sizes must hold before the loop indexes rgb, hence ASSERT and not EXPECT.
    ASSERT_EQ(width, 5);
    ASSERT_EQ(height, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            // Rows are packed without padding: pixel (4, 2) starts at 3 * (2 * 5 + 4) = 42 and
            // takes the last three of the 45 bytes.
            const png_byte* p = &rgb[3 * (y * 5 + x)];
            EXPECT_EQ(p[0], 40 * x);
            EXPECT_EQ(p[1], 80 * y);
            EXPECT_EQ(p[2], x * 7 + y * 3);
        }
    EXPECT_EQ(Files(), std::vector<std::string>{"round.png"});
}

TEST_F(Png, AMemoryDcsBitmapIsWritten) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 2, 2);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    // A COLORREF keeps red in its low byte, while a Surface pixel keeps it above green and blue.
    // Three different values would show a swap. Pixel (1, 1) of a 2 by 2 picture starts at byte 3
    // * (1 * 2 + 1) = 9.
    SetPixel(dc, 1, 1, RGB(10, 20, 30));
    const fs::path path = directory / "dc.png";
    ASSERT_TRUE(platform::WritePng(dc, path.string()));
    int width = 0, height = 0;
    const std::vector<png_byte> rgb = ReadRgb(path, width, height);
    ASSERT_EQ(rgb.size(), 12u);
    EXPECT_EQ(rgb[9], 10);
    EXPECT_EQ(rgb[10], 20);
    EXPECT_EQ(rgb[11], 30);
    // The bitmap is taken out of the DC before it is deleted, as GDI asks for selected objects.
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
    // The cast picks the overload that takes a DC, and a null one must be refused.
    EXPECT_FALSE(platform::WritePng(static_cast<HDC>(nullptr), path.string()));
}

TEST_F(Png, AnExistingFileIsReplacedWhole) {
    const fs::path path = directory / "replaced.png";
    // The large picture is written first and would read back as 7 * 4 * 3 = 84 bytes, the small
    // one as 3, so the size alone tells which picture the file holds.
    platform::Surface small(1, 1), large(7, 4);
    ASSERT_TRUE(platform::WritePng(large, path.string()));
    ASSERT_TRUE(platform::WritePng(small, path.string()));
    int width = 0, height = 0;
    EXPECT_EQ(ReadRgb(path, width, height).size(), 3u);
    EXPECT_EQ(Files().size(), 1u);
}

TEST_F(Png, FailuresAreReportedAndLeaveNothingBehind) {
    platform::Surface surface(2, 2);
    const std::string missingDirectory = (directory / "no" / "such" / "dir.png").string();
    const fs::path aDirectory = directory / "taken";
    fs::create_directory(aDirectory);
    // Three ways to fail: a missing parent directory, a directory standing at the path, and an
    // empty name. The error string is new in each round, so an earlier message cannot satisfy the
    // check.
    for (const std::string& path : {missingDirectory, aDirectory.string(), std::string()}) {
        std::string error;
        EXPECT_FALSE(platform::WritePng(surface, path, &error)) << path;
        EXPECT_FALSE(error.empty()) << path;
    }
    // Only the directory made by the test itself remains, so the missing parents were not created
    // either.
    EXPECT_EQ(Files(), std::vector<std::string>{"taken"});
}

}  // namespace

namespace {

// Text chunks come back as written, plain and compressed, and both compressions keep the pixels.
TEST_F(Png, TextChunksAndBothCompressionsRoundTrip) {
    platform::Surface surface(64, 48);
    // The positions repeat after 192 steps: i = 1 and i = 193 both hit (37, 11), and the later
    // colour stays. Adding i, at most 299, can carry into green but never into red, which is 0xFF
    // for each pixel stored here.
    for (int i = 0; i < 300; ++i) surface.Store((i * 37) % 64, (i * 11) % 48, 0x00FF8000u + i);
    const std::string longText(5000, 'x');
    std::vector<png_byte> first;
    for (platform::PngCompression compression :
         {platform::PngCompression::Fast, platform::PngCompression::Small}) {
        platform::PngOptions options;
        options.compression = compression;
        options.texts = {{"Plain", "a=1\nb=2\n", false}, {"Packed", longText, true}};
        // Both rounds use the same path, so the second also replaces the first round's file.
        const fs::path path = directory / "text.png";
        std::string error;
        ASSERT_TRUE(platform::WritePng(surface, path.string(), &error, options)) << error;
        std::vector<platform::PngText> texts;
        ASSERT_EQ(platform::ReadPngTexts(path.string(), texts, error), platform::PngTextRead::Read)
            << error;
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0].keyword, "Plain");
        EXPECT_EQ(texts[0].text, "a=1\nb=2\n");
        EXPECT_FALSE(texts[0].compressed);
        EXPECT_EQ(texts[1].keyword, "Packed");
        EXPECT_EQ(texts[1].text, longText);
        EXPECT_TRUE(texts[1].compressed);
        int width = 0, height = 0;
        const std::vector<png_byte> rgb = ReadRgb(path, width, height);
        ASSERT_EQ(rgb.size(), 64u * 48u * 3u);
        // The first round only records its pixels and compares them with themselves; the real
        // comparison comes in the second. Comparing inside EXPECT_TRUE keeps a failure from
        // printing the vectors of 9216 bytes.
        if (first.empty()) first = rgb;
        EXPECT_TRUE(rgb == first) << "the same pixels with either compression";
        EXPECT_EQ(rgb[3 * (11 * 64 + 37)], 0xFF);
    }
}

// A picture of many blocks of rows, more than one round of threads, with runs across the blocks'
// edges: every pixel comes back with either compression.
TEST_F(Png, TallPicturesKeepEveryPixel) {
    constexpr int kWidth = 97, kHeight = 700;
    platform::Surface surface(kWidth, kHeight);
    // Used both to draw and to check. The first three of every 32 rows and each thirteenth
    // diagonal are one solid colour; of the rest, every third band of five rows is noise and the
    // others are black. So (0, 5) is black and (1, 15) is noise. The unsigned products may wrap,
    // and the mask keeps the 24 bits that an RGB file can return.
    auto pixelAt = [](int x, int y) -> std::uint32_t {
        if (y % 32 < 3 || (x + y) % 13 == 0) return 0x00FF8000u;
        return (y / 5 % 3 == 0)
                   ? static_cast<std::uint32_t>(x * 2654435761u ^ y * 40503u) & 0xFFFFFFu
                   : 0u;
    };
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) surface.Store(x, y, pixelAt(x, y));
    for (platform::PngCompression compression :
         {platform::PngCompression::Fast, platform::PngCompression::Small}) {
        platform::PngOptions options;
        options.compression = compression;
        const fs::path path = directory / "tall.png";
        std::string error;
        ASSERT_TRUE(platform::WritePng(surface, path.string(), &error, options)) << error;
        int width = 0, height = 0;
        const std::vector<png_byte> rgb = ReadRgb(path, width, height);
        ASSERT_EQ(rgb.size(), std::size_t{kWidth} * kHeight * 3);
        // Wrong pixels are counted and checked once, since one EXPECT for each of the 67900 pixels
        // could flood the output.
        int wrong = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const png_byte* p =
                    &rgb[3 * (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x))];
                const std::uint32_t pixel = static_cast<std::uint32_t>(p[0]) << 16 |
                                            static_cast<std::uint32_t>(p[1]) << 8 | p[2];
                wrong += pixel != pixelAt(x, y);
            }
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(Png, BadTextKeywordsAndNonPngFilesAreReported) {
    platform::Surface surface(2, 2);
    platform::PngOptions options;
    // PNG requires a keyword of 1 to 79 bytes, so an empty one cannot be written; the check on
    // Files shows that the refusal leaves no k.png.
    options.texts = {{"", "empty keyword"}};
    std::string error;
    EXPECT_FALSE(platform::WritePng(surface, (directory / "k.png").string(), &error, options));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(Files(), std::vector<std::string>{});

    std::vector<platform::PngText> texts;
    const fs::path text = directory / "t.txt";
    std::ofstream(text) << "not a picture at all";
    EXPECT_EQ(platform::ReadPngTexts(text.string(), texts, error), platform::PngTextRead::NotPng);
    EXPECT_EQ(error, "not a PNG file");
    // A file that does not exist gives NotPng as well, so this result alone does not tell a
    // missing file from one of another kind.
    EXPECT_EQ(platform::ReadPngTexts((directory / "none.png").string(), texts, error),
              platform::PngTextRead::NotPng);
    const fs::path cut = directory / "cut.png";
    ASSERT_TRUE(platform::WritePng(surface, cut.string()));
    // The closing IEND chunk takes 12 bytes, so losing 30 removes it and cuts into what stands
    // before it. The signature is still there, which is why the result is Failed and not NotPng.
    fs::resize_file(cut, fs::file_size(cut) - 30);
    EXPECT_EQ(platform::ReadPngTexts(cut.string(), texts, error), platform::PngTextRead::Failed);
    EXPECT_FALSE(error.empty());
}

}  // namespace
