// Pictures that carry their fractal: a rendered PNG draws again into the same pixels, from the
// picture itself and from the description `describe` prints; pictures without the texts, or
// with damaged ones, are refused with a message that says so.
#include "files/PngText.h"
#include "gdi/Png.h"
#include "pixels/Surface.h"
#include "tests/tools/PngPixels.h"
#include "tools/Tool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

namespace {

namespace fs = std::filesystem;
using testpng::RunTool;
using testpng::ToolRun;

class PictureRecord : public ::testing::Test {
protected:
    void SetUp() override {
        directory = fs::temp_directory_path() /
                    ("nimbolux-record-" +
                     std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::create_directories(directory);
    }
    void TearDown() override { fs::remove_all(directory); }
    std::string File(const std::string& name) const { return (directory / name).string(); }
    std::vector<png_byte> Pixels(const std::string& name, int& width, int& height) const {
        return testpng::DecodedRgb(File(name), width, height);
    }
    // A PNG of one black pixel holding `texts`.
    std::string PictureWith(const std::string& name, std::vector<platform::PngText> texts) const {
        platform::Surface surface(1, 1);
        platform::PngOptions options;
        options.texts = std::move(texts);
        EXPECT_TRUE(platform::WritePng(surface, File(name), nullptr, options));
        return File(name);
    }

    fs::path directory;
};

struct RoundTrip {
    const char* name;
    std::vector<std::string> render;
};

std::ostream& operator<<(std::ostream& out, const RoundTrip& c) {
    return out << c.name;
}

class PictureRoundTrip : public PictureRecord, public ::testing::WithParamInterface<RoundTrip> {};

TEST_P(PictureRoundTrip, RenderDescribeRenderGivesTheSamePixels) {
    std::vector<std::string> first = {"render", "--size", "83x57",          "--points",
                                      "60000",  "-o",     File("first.png")};
    first.insert(first.begin() + 1, GetParam().render.begin(), GetParam().render.end());
    ToolRun run = RunTool(first);
    ASSERT_EQ(run.exit, tools::kExitOk) << run.err;
    int width = 0, height = 0;
    const std::vector<png_byte> original = Pixels("first.png", width, height);
    ASSERT_EQ(width, 83);

    // The picture itself draws again.
    run = RunTool({"render", File("first.png"), "-o", File("again.png")});
    ASSERT_EQ(run.exit, tools::kExitOk) << run.err;
    EXPECT_TRUE(Pixels("again.png", width, height) == original);

    // So does the description it prints, with the command in its first comment line.
    run = RunTool({"describe", File("first.png")});
    ASSERT_EQ(run.exit, tools::kExitOk) << run.err;
    std::smatch command;
    ASSERT_TRUE(std::regex_search(run.out, command,
                                  std::regex("^# Drawn by: nimbolux-ifs render FILE (.*)\n")))
        << run.out;
    std::ofstream(File("described.ifs")) << run.out;
    std::vector<std::string> again = {"render", File("described.ifs"), "-o", File("third.png")};
    std::istringstream words(command[1].str());
    for (std::string word; words >> word;) again.push_back(word);
    run = RunTool(again);
    ASSERT_EQ(run.exit, tools::kExitOk) << run.err;
    EXPECT_TRUE(Pixels("third.png", width, height) == original);

    // Another size keeps the fractal and its view.
    run = RunTool({"render", File("first.png"), "-o", File("small.png"), "--size", "40x30"});
    ASSERT_EQ(run.exit, tools::kExitOk) << run.err;
    EXPECT_FALSE(Pixels("small.png", width, height).empty());
    EXPECT_EQ(width, 40);
    EXPECT_EQ(height, 30);
}

const RoundTrip kRoundTrips[] = {
    {"RandomShadeZoomed",
     {"--random", "--seed", "7", "--colour-system", "Shade", "--zoom", "1", "2.5", "--centre",
      "0.4"}},
    {"RandomIntensity", {"--random", "--seed", "12", "--colour-system", "Intensity"}},
    {"RandomSolidSerial",
     {"--random", "--seed", "3", "--colour-system", "Solid", "--rule-system", "Trig", "--serial"}},
};

INSTANTIATE_TEST_SUITE_P(Renders, PictureRoundTrip, ::testing::ValuesIn(kRoundTrips),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PictureRecord, ADescriptionFileRendersAndDescribesBackExactly) {
    // 0.1 and 1/3 have no short binary form: the PNG keeps them exactly.
    std::ofstream(File("a.ifs")) << "ColourSystem=Solid\nSolidColour=1 2 3\nRange=-1 -1 1 1\n"
                                    "Rule=Linear 1 0.1 0.3333333333333333 0 0.5 0.2 0.1\n";
    ASSERT_EQ(RunTool({"render", File("a.ifs"), "--size", "30x20", "--points", "1000", "-o",
                       File("a.png"), "--seed", "4"})
                  .exit,
              tools::kExitOk);
    const ToolRun described = RunTool({"describe", File("a.png"), "-o", File("b.ifs")});
    ASSERT_EQ(described.exit, tools::kExitOk) << described.err;
    std::ifstream in(File("b.ifs"));
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_NE(text.find("Rule=Linear 1 0.1 0.3333333333333333 0 0.5 0.2 0.1\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("--seed 4\n"), std::string::npos) << "a ranged description keeps its seed";
}

TEST_F(PictureRecord, PicturesWithoutOrWithDamagedTextsAreRefused) {
    const std::string good = "Size=8x8\nPoints=100\nSeed=1\nThreads=all\n";
    const std::string rule = "Rule=Linear 1 0 0 0 0 0 0\n";
    struct Case {
        const char* name;
        std::vector<platform::PngText> texts;
        std::string message;
    } cases[] = {
        {"none", {{"Comment", "hello"}}, "the picture carries no fractal"},
        {"no render", {{"Nimbolux IFS", rule, true}}, "the picture's fractal is incomplete"},
        {"bad rule",
         {{"Nimbolux IFS", "Rule=Curly 1 0 0 0 0 0 0\n", true}, {"Nimbolux render", good}},
         "damaged 'Nimbolux IFS' text: line 1: Invalid rule system"},
        {"no rule",
         {{"Nimbolux IFS", "Range=0 0 1 1\n"}, {"Nimbolux render", good}},
         "damaged 'Nimbolux IFS' text: no rule to draw"},
        {"bad points",
         {{"Nimbolux IFS", rule}, {"Nimbolux render", "Size=8x8\nPoints=lots\nSeed=1\n"}},
         "damaged 'Nimbolux render' text: Points=lots"},
        {"no seed",
         {{"Nimbolux IFS", rule}, {"Nimbolux render", "Size=8x8\nPoints=5\nThreads=all\n"}},
         "damaged 'Nimbolux render' text: no Seed"},
        {"bad size",
         {{"Nimbolux IFS", rule}, {"Nimbolux render", "Size=0x8\n"}},
         "damaged 'Nimbolux render' text: Size=0x8"},
    };
    for (Case& c : cases) {
        const std::string picture = PictureWith("p.png", c.texts);
        for (const std::vector<std::string>& words :
             {std::vector<std::string>{"describe", picture},
              std::vector<std::string>{"render", picture, "-o", File("out.png")}}) {
            const ToolRun run = RunTool(words);
            EXPECT_EQ(run.exit, tools::kExitFailure) << c.name << " " << words[0];
            EXPECT_EQ(run.err.rfind("nimbolux-ifs: " + picture + ": " + c.message, 0), 0u)
                << c.name << " " << words[0] << ": " << run.err;
            EXPECT_EQ(run.out, "");
        }
        EXPECT_FALSE(fs::exists(File("out.png"))) << c.name;
    }

    std::ofstream(File("text.ifs")) << rule;
    const ToolRun notPng = RunTool({"describe", File("text.ifs")});
    EXPECT_EQ(notPng.exit, tools::kExitFailure);
    EXPECT_EQ(notPng.err, "nimbolux-ifs: " + File("text.ifs") + ": not a PNG file\n");

    // A PNG cut short is no picture to read.
    const std::string cut = PictureWith("cut.png", {{"Nimbolux IFS", rule}});
    fs::resize_file(cut, fs::file_size(cut) - 20);
    const ToolRun damaged = RunTool({"describe", cut});
    EXPECT_EQ(damaged.exit, tools::kExitFailure);
    EXPECT_EQ(damaged.err.rfind("nimbolux-ifs: " + cut + ": ", 0), 0u) << damaged.err;
}

TEST_F(PictureRecord, APictureKeepsItsSeedAndView) {
    ASSERT_EQ(RunTool({"render", "--random", "--seed", "2", "--size", "8x8", "--points", "100",
                       "-o", File("r.png")})
                  .exit,
              tools::kExitOk);
    const ToolRun run = RunTool({"render", File("r.png"), "--seed", "3", "-o", File("s.png")});
    EXPECT_EQ(run.exit, tools::kExitUsage);
    EXPECT_NE(run.err.find("carries its seed and view"), std::string::npos) << run.err;
}

}  // namespace
