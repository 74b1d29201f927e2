// Renders on any number of threads give the same pixels: a table of colour systems, rule
// systems and IFS (escaping orbits, a single rule) drawn with several thread counts and decoded
// from the PNG files. Where no orbit escapes the batches follow the saver's one stream exactly,
// so those pictures also equal the --serial picture drawn with DrawStep.
#include "tests/tools/PngPixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

constexpr const char* kFern =
    "Rule=Linear 1 0 0 0 0 0.16 0\n"
    "Rule=Linear 1 0.85 0.04 0 -0.04 0.85 1.6\n"
    "Rule=Linear 1 0.2 -0.26 0 0.23 0.22 1.6\n"
    "Rule=Linear 1 -0.15 0.28 0 0.26 0.24 0.44\n";
// Growth by 3 against shrinking by 2 grows on average: most orbits escape within a batch.
constexpr const char* kEscaping =
    "Range=-3 -3 3 3\n"
    "Rule=Linear 1 3 0 1 0 3 1 0.2 0.9 0.4 0.5\n"
    "Rule=Linear 1 0.5 0 -0.5 0 0.5 0.25 1 0.3 0 0.5\n";

struct Case {
    const char* name;
    std::string description;  // empty: the random options below
    std::vector<std::string> randomOptions;
    bool sameAsSerial;  // no orbit escapes
};

std::ostream& operator<<(std::ostream& out, const Case& c) {
    return out << c.name;
}

const Case kCases[] = {
    {"SolidFern", std::string("ColourSystem=Solid\nSolidColour=255 160 32\n") + kFern, {}, true},
    {"ShadeFern",
     std::string("ColourSystem=Shade\n") +
         "Rule=Linear 1 0 0 0 0 0.16 0 1 0.5 0 0.5\n"
         "Rule=Linear 3 0.85 0.04 0 -0.04 0.85 1.6 0 0.75 1 0.25\n"
         "Rule=Linear 1 0.2 -0.26 0 0.23 0.22 1.6 0.5 1 0.25 0.5\n"
         "Rule=Linear 1 -0.15 0.28 0 0.26 0.24 0.44 0 0 0 0.125\n",
     {},
     true},
    {"IntensityFern",
     std::string("ColourSystem=Intensity\nSolidColour=40 200 255\n") + kFern,
     {},
     true},
    {"ShadeTrig", "", {"--rule-system", "Trig", "--colour-system", "Shade", "--seed", "11"}, true},
    {"IntensitySignedSquareRoot",
     "",
     {"--rule-system", "SignedSquareRoot", "--colour-system", "Intensity", "--seed", "5"},
     true},
    {"SolidLinearTrigCombo",
     "",
     {"--rule-system", "LinearTrigCombo", "--colour-system", "Solid", "--seed", "8"},
     false},
    {"ShadeEscaping", std::string("ColourSystem=Shade\n") + kEscaping, {}, false},
    {"IntensityEscaping", std::string("ColourSystem=Intensity\n") + kEscaping, {}, false},
    {"SolidSingleRule", "ColourSystem=Solid\nRule=Linear 1 0.5 0 0.2 0 0.5 -0.1\n", {}, true},
    {"ShadeSingleTrigRule",
     "ColourSystem=Shade\nRule=Trig 1 0.9 0.3 0 0.4 -0.8 0.1 1 0 0 0.3\n",
     {},
     true},
};

class ThreadedRender : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        directory = fs::temp_directory_path() /
                    ("nimbolux-threads-" + std::string(GetParam().name) + "-" +
                     std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
        fs::create_directories(directory);
    }
    void TearDown() override { fs::remove_all(directory); }

    // The decoded pixels of the case rendered with `mode` ("--serial" or "--threads N").
    std::vector<png_byte> Render(const std::vector<std::string>& mode) {
        const Case& c = GetParam();
        std::vector<std::string> words = {"render"};
        if (c.description.empty()) {
            words.push_back("--random");
            words.insert(words.end(), c.randomOptions.begin(), c.randomOptions.end());
        } else {
            const std::string file = (directory / "picture.ifs").string();
            std::ofstream(file) << c.description;
            words.push_back(file);
        }
        const std::string picture = (directory / "picture.png").string();
        words.insert(words.end(), {"--size", "97x61", "--points", "300000", "-o", picture});
        words.insert(words.end(), mode.begin(), mode.end());
        const testpng::ToolRun run = testpng::RunTool(words);
        EXPECT_EQ(run.exit, tools::kExitOk) << run.err;
        int width = 0, height = 0;
        std::vector<png_byte> rgb = testpng::DecodedRgb(picture, width, height);
        EXPECT_EQ(width, 97);
        EXPECT_EQ(height, 61);
        return rgb;
    }

    fs::path directory;
};

TEST_P(ThreadedRender, EveryThreadCountGivesTheSamePixels) {
    const std::vector<png_byte> one = Render({"--threads", "1"});
    ASSERT_FALSE(one.empty());
    ASSERT_TRUE(std::any_of(one.begin(), one.end(), [](png_byte b) { return b != 0; }))
        << "something is drawn";
    for (const char* threads : {"2", "3", "7", "16"}) {
        EXPECT_TRUE(Render({"--threads", threads}) == one) << threads << " threads";
    }
    EXPECT_TRUE(Render({}) == one) << "the default, every core";
    if (GetParam().sameAsSerial) {
        EXPECT_TRUE(Render({"--serial"}) == one) << "--serial";
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, ThreadedRender, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
