// nimbolux-ifs random and render in-process: descriptions that read back, PNG files of the asked
// size that come out the same for the same seed, and the reader's messages with the file name.
#include "IFS/IFS.h"
#include "backend/headless/Headless.h"
#include "tools/Tool.h"

#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

namespace fs = std::filesystem;

struct ToolRun {
    int exit;
    std::string out;
    std::string err;
};

ToolRun RunWords(const std::vector<std::string>& words) {
    std::ostringstream out, err;
    const int exit = tools::RunTool(words, {out, err, false});
    return {exit, out.str(), err.str()};
}

std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t BigEndian(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// A PNG file: the signature, IHDR first with the picture's size, IEND last.
void ExpectPng(const std::string& bytes, std::uint32_t width, std::uint32_t height) {
    ASSERT_GT(bytes.size(), 57u);
    EXPECT_EQ(bytes.substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(bytes.substr(12, 4), "IHDR");
    EXPECT_EQ(BigEndian(bytes, 16), width);
    EXPECT_EQ(BigEndian(bytes, 20), height);
    EXPECT_EQ(bytes.substr(bytes.size() - 8, 4), "IEND");
}

// The picture's RGB bytes, row by row, read with libpng; empty when it is no readable PNG.
std::vector<png_byte> ReadRgb(const std::string& path, int& width, int& height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return pixels;
}

class ToolRender : public ::testing::Test {
protected:
    void SetUp() override {
        directory = fs::temp_directory_path() /
                    ("nimbolux-ifs-test-" +
                     std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::create_directories(directory);
    }
    void TearDown() override { fs::remove_all(directory); }
    std::string File(const char* name) const { return (directory / name).string(); }
    std::string Write(const char* name, const std::string& text) const {
        std::ofstream(File(name), std::ios::binary) << text;
        return File(name);
    }

    fs::path directory;
};

TEST_F(ToolRender, RandomWritesADescriptionThatReadsBack) {
    const ToolRun run =
        RunWords({"random", "--seed", "42", "--rule-system", "Trig", "--colour-system", "Shade",
                  "--rules", "3", "5", "-o", File("a.ifs")});
    ASSERT_EQ(run.exit, tools::kExitOk) << run.err;
    EXPECT_EQ(run.out, "");
    IFSFractal fractal;
    ASSERT_FALSE(fractal.ReadDescription(File("a.ifs").c_str()).Failed());
    EXPECT_EQ(fractal.colourSystem, Shade);
    EXPECT_GE(fractal.ruleCount, 3);
    EXPECT_LE(fractal.ruleCount, 4);
    EXPECT_EQ(fractal.rules[0].ruleSystem, Trig);

    const ToolRun toStdout = RunWords({"random", "--seed", "42", "--rule-system", "Trig",
                                       "--colour-system", "Shade", "--rules", "3", "5"});
    EXPECT_EQ(toStdout.out, Contents(File("a.ifs"))) << "the same seed gives the same IFS";
    EXPECT_NE(RunWords({"random", "--seed", "43"}).out, RunWords({"random", "--seed", "44"}).out);
}

TEST_F(ToolRender, RandomReportsAFileItCannotWrite) {
    const std::string target = File("missing/dir/a.ifs");
    const ToolRun run = RunWords({"random", "--seed", "1", "-o", target});
    EXPECT_EQ(run.exit, tools::kExitFailure);
    EXPECT_EQ(run.err, "nimbolux-ifs: " + target + ": No such file or directory\n");
}

TEST_F(ToolRender, RenderWritesAPngOfTheAskedSizeTheSameForTheSameSeed) {
    const std::string description =
        Write("fern.ifs",
              "ColourSystem=Solid\nSolidColour=255 160 32\n"
              "Rule=SignedSquareRoot 1 0.5 0.25 -0.125 -0.25 0.5 0.375\n"
              "Rule=Linear 1 0.5 0 0.5 0 0.5 0\n");
    for (const char* name : {"one.png", "two.png"}) {
        const ToolRun run =
            RunWords({"render", description, "-o", File(name), "--size", "64x48", "--points",
                      "20000", "--seed", "9", "--zoom", "1", "3", "--centre", "0.5"});
        ASSERT_EQ(run.exit, tools::kExitOk) << run.err;
        EXPECT_EQ(run.err, "") << "no progress bar when stderr is no terminal";
    }
    const std::string png = Contents(File("one.png"));
    ExpectPng(png, 64, 48);
    EXPECT_EQ(png, Contents(File("two.png")));

    // Without -o the picture goes next to the description.
    ASSERT_EQ(RunWords({"render", description, "--size", "8x8", "--points", "100"}).exit,
              tools::kExitOk);
    EXPECT_TRUE(fs::exists(File("fern.png")));
}

// A one-rule IFS that sends every point to the middle of its range: one pixel, exactly.
TEST_F(ToolRender, RenderedPictureReadsBackWithItsPixels) {
    const std::string description = Write("dot.ifs",
                                          "ColourSystem=Solid\nSolidColour=10 200 30\n"
                                          "Range=-1 -1 1 1\nRule=Linear 1 0 0 0 0 0 0\n");
    const ToolRun run =
        RunWords({"render", description, "--size", "9x7", "--points", "100", "-o", File("d.png")});
    ASSERT_EQ(run.exit, tools::kExitOk) << run.err;
    int width = 0, height = 0;
    const std::vector<png_byte> rgb = ReadRgb(File("d.png"), width, height);
    ASSERT_EQ(width, 9);
    ASSERT_EQ(height, 7);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const png_byte* p = &rgb[3 * (y * width + x)];
            const bool dot = x == 4 && y == 3;
            EXPECT_EQ(p[0], dot ? 10 : 0) << x << "," << y;
            EXPECT_EQ(p[1], dot ? 200 : 0) << x << "," << y;
            EXPECT_EQ(p[2], dot ? 30 : 0) << x << "," << y;
        }
    }
}

TEST_F(ToolRender, RenderRandomIsDeterministicWithASeed) {
    std::string pictures[2];
    for (std::string& picture : pictures) {
        const ToolRun run =
            RunWords({"render", "--random", "--seed", "5", "--colour-system", "Intensity", "--size",
                      "40x30", "--points", "5000", "-o", File("r.png")});
        ASSERT_EQ(run.exit, tools::kExitOk) << run.err;
        picture = Contents(File("r.png"));
    }
    ExpectPng(pictures[0], 40, 30);
    EXPECT_EQ(pictures[0], pictures[1]);
}

// The reader's own message, after the file and the line it stopped at: what a user needs to
// mend the file.
TEST_F(ToolRender, RenderPassesOnTheReadersMessageWithTheFileAndLine) {
    const std::string head = "# a fern\nColourSystem=Solid\nRange=0 0 1 1\n\n";
    struct Case {
        std::string text;
        const char* place;
        const char* message;
    } cases[] = {
        {head + "Rule=Linear inf 0 0 0 0 0 0\n", ":5",
         "Invalid number of rule parameters: 'inf' is not a finite number"},
        {head + "Rule=Linear 1 nan 0 0 0 0 0\n", ":5",
         "Invalid number of rule parameters: 'nan' is not a finite number"},
        {head + "Rule=Linear 1 0 abc 0 0 0 0\n", ":5",
         "Invalid number of rule parameters: 'abc' is not a number"},
        {head + "Rule=Linear 1 0 0 1e999 0 0 0\n", ":5",
         "Invalid number of rule parameters: '1e999' is not a finite number"},
        {head + "Rule=Linear 1 0 0 0 0 0\n", ":5",
         "Invalid number of rule parameters: 6 numbers, 7 or 11 expected"},
        {head + "Rule=Linear 1 0 0 0 0 0 0 1 1 1 1 1\n", ":5",
         "Invalid number of rule parameters: more than 11 numbers"},
        {"Rule=Linear 1 0 0 0 0 0 0\r\nRange=0 0 inf 1\r\n", ":2",
         "Invalid range definition: 'inf' is not a finite number"},
        {"Colour=1\n", ":1", "Unknown keyword: Colour"},
        {"ColourSystem=Shaded\n", ":1", "Unknown colour system: Shaded"},
        {"Rule=Linear 0 1 2 3 4 5 6\n", ":1", "Invalid rule weight: must be greater than 0"},
        {"Range=0 0 1 1\n", "", "the description has no rule to draw"},
    };
    for (const Case& c : cases) {
        const std::string description = Write("fern.txt", c.text);
        const ToolRun run = RunWords({"render", description, "-o", File("bad.png")});
        EXPECT_EQ(run.exit, tools::kExitFailure);
        EXPECT_EQ(run.err, "nimbolux-ifs: " + description + c.place + ": " + c.message + "\n");
        EXPECT_FALSE(fs::exists(File("bad.png")));
    }
    const std::string description = Write("keep.ifs", "Rule=Linear 1 0 0 0 0 0 0\n");
    const ToolRun overwrite = RunWords({"render", description, "-o", description});
    EXPECT_EQ(overwrite.exit, tools::kExitUsage);
    EXPECT_EQ(overwrite.err, "nimbolux-ifs: -o: " + description + " is the description itself\n");
    EXPECT_EQ(Contents(description), "Rule=Linear 1 0 0 0 0 0 0\n");

    const ToolRun missing = RunWords({"render", File("none.ifs")});
    EXPECT_EQ(missing.err, "nimbolux-ifs: " + File("none.ifs") +
                               ": Error reading file: No such file or directory\n");
    const ToolRun folder = RunWords({"render", directory.string(), "-o", File("d.png")});
    EXPECT_EQ(folder.err,
              "nimbolux-ifs: " + directory.string() + ": Error reading file: Is a directory\n");
}

// "-" reads the description from standard input, as "-o -" writes standard output.
TEST_F(ToolRender, DashReadsTheDescriptionFromStandardInput) {
    std::istringstream in("Range=0 0 1 1\nRule=Linear 1 0.5 0 0 0 0.5 0\n");
    std::ostringstream out, err;
    EXPECT_EQ(
        tools::RunTool({"render", "-", "--size", "8x8", "--points", "100", "-o", File("in.png")},
                       {out, err, false, &in}),
        tools::kExitOk)
        << err.str();
    ExpectPng(Contents(File("in.png")), 8, 8);

    std::istringstream bad("Rule=Linear 1 0 0\n");
    std::ostringstream badErr;
    EXPECT_EQ(tools::RunTool({"render", "-", "-o", File("bad.png")}, {out, badErr, false, &bad}),
              tools::kExitFailure);
    EXPECT_EQ(badErr.str(),
              "nimbolux-ifs: standard input:1: Invalid number of rule parameters: "
              "3 numbers, 7 or 11 expected\n");
    EXPECT_EQ(RunWords({"render", "-"}).exit, tools::kExitUsage);
}

// A view beyond the finite numbers would give a picture whose fractal no reader takes: such
// --zoom and --centre are refused, and no picture is written.
TEST_F(ToolRender, AViewThatIsNotFiniteIsRefused) {
    const std::string description =
        Write("f.ifs", "Range=-100 -100 100 100\nRule=Linear 1 0.5 0 0 0 0.5 0\n");
    for (const std::vector<std::string>& view :
         {std::vector<std::string>{"--zoom", "1e-308", "1e-308"}, {"--centre", "1e308"}}) {
        std::vector<std::string> words = {"render",   description, "--size", "8x8",
                                          "--points", "100",       "-o",     File("f.png")};
        words.insert(words.end(), view.begin(), view.end());
        const ToolRun run = RunWords(words);
        EXPECT_EQ(run.exit, tools::kExitUsage) << view[0];
        EXPECT_EQ(run.err,
                  "nimbolux-ifs: render: --zoom and --centre take the view beyond the "
                  "finite numbers; choose a larger zoom or a smaller centre\n");
        EXPECT_FALSE(fs::exists(File("f.png")));
    }
}

// A name that promises a picture is not read as a description when it holds none.
TEST_F(ToolRender, APngNameThatIsNoPictureSaysSo) {
    const std::string fake = Write("fake.png", "Rule=Linear 1 0.5 0 0 0 0.5 0\n");
    const ToolRun run = RunWords({"render", fake, "-o", File("out.png")});
    EXPECT_EQ(run.exit, tools::kExitFailure);
    EXPECT_EQ(run.err, "nimbolux-ifs: " + fake + ": not a PNG file\n");
    const ToolRun missing = RunWords({"render", File("none.PNG"), "-o", File("out.png")});
    EXPECT_EQ(missing.err, "nimbolux-ifs: " + File("none.PNG") + ": No such file or directory\n");
}

// Drawing a picture again says first how much it will draw: the picture decides, not the user.
TEST_F(ToolRender, ReRenderingAPictureSaysHowManyPointsItDraws) {
    ASSERT_EQ(RunWords({"render", "--random", "--seed", "5", "--size", "12x9", "--points", "2345",
                        "-o", File("first.png")})
                  .exit,
              tools::kExitOk);
    const ToolRun again = RunWords({"render", File("first.png"), "-o", File("again.png")});
    ASSERT_EQ(again.exit, tools::kExitOk) << again.err;
    EXPECT_EQ(again.err, "nimbolux-ifs: " + File("first.png") + ": drawing 2345 points at 12x9\n");
    int width = 0, height = 0, againWidth = 0, againHeight = 0;
    const auto first = ReadRgb(File("first.png"), width, height);
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, ReadRgb(File("again.png"), againWidth, againHeight));
}

// A picture drawn on a 256-colour screen goes through the saver's colour cube; its record says
// so, and drawing it again on a true-colour screen gives the same pixels.
TEST_F(ToolRender, APictureKeepsItsPaletteWhenDrawnAgainOnAnotherScreen) {
    if (!platform::headless::Get()) GTEST_SKIP() << "needs the headless backend";
    const platform::ScreenInfo before = platform::headless::Get()->Screen();
    platform::ScreenInfo palette = before;
    palette.bitsPerPixel = 8;
    const std::vector<std::string> random = {"render",          "--random", "--seed", "7",
                                             "--colour-system", "Shade",    "--size", "40x30",
                                             "--points",        "20000",    "-o"};
    auto renderOn = [&](const platform::ScreenInfo& screen, std::vector<std::string> words) {
        platform::headless::Reconfigure(screen);
        const ToolRun run = RunWords(words);
        EXPECT_EQ(run.exit, tools::kExitOk) << run.err;
    };
    std::vector<std::string> words = random;
    words.push_back(File("cube.png"));
    renderOn(palette, words);
    words.back() = File("plain.png");
    renderOn(before, words);
    renderOn(before, {"render", File("cube.png"), "-o", File("cube-again.png")});
    platform::headless::Reconfigure(before);

    EXPECT_NE(Contents(File("cube.png")).find("Palette=cube 20\n"), std::string::npos);
    EXPECT_EQ(Contents(File("plain.png")).find("Palette="), std::string::npos);
    int w = 0, h = 0;
    const auto cube = ReadRgb(File("cube.png"), w, h);
    const auto plain = ReadRgb(File("plain.png"), w, h);
    ASSERT_FALSE(cube.empty());
    EXPECT_NE(cube, plain) << "the cube's colours are not the plain ones";
    EXPECT_EQ(ReadRgb(File("cube-again.png"), w, h), cube);
}

TEST_F(ToolRender, RenderReportsAPictureItCannotWrite) {
    const ToolRun run = RunWords({"render", "--random", "--seed", "1", "--size", "8x8", "--points",
                                  "100", "-o", File("missing/dir/a.png")});
    EXPECT_EQ(run.exit, tools::kExitFailure);
    EXPECT_EQ(run.err.rfind("nimbolux-ifs: " + File("missing/dir/a.png") + ": ", 0), 0u) << run.err;
}

}  // namespace
