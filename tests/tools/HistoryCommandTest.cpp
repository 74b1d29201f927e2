// nimbolux-ifs history and render --history over a history folder the test fills: the listing,
// newest first, and a recorded fractal drawn again at its view's size or any other.
#include "render/HistoryFiles.h"

#include <gtest/gtest.h>

#include "render/PictureRecord.h"
#include "tests/tools/PngPixels.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using testpng::RunTool;

struct Recorded {
    const char* description;
    int width;
    int height;
};

// Oldest first, one second apart.
const Recorded kRecorded[] = {
    {"ColourSystem=Solid\nSolidColour=255 160 32\nRange=-1 -1 1 1\n"
     "Rule=Linear 1 0.5 0 0 0.5 0.5 0\nRule=Linear 1 0.5 0 0 0.5 -0.5 0\n",
     40, 30},
    {"ColourSystem=Shade\nRange=-2 -2 2 2\n"
     "Rule=Trig 1 0.5 0.25 -0.125 -0.25 0.5 0.375 1 0 0 0.5\n"
     "Rule=Trig 1 0.5 0 0.5 0 0.5 0 0 1 0 0.5\nRule=Trig 1 0.3 0 0 0.3 0 0.5 0 0 1 0.5\n",
     64, 48},
    {"ColourSystem=Solid\nSolidColour=10 200 30\nRange=-1 -1 1 1\n"
     "Rule=SignedSquareRoot 1 0.5 0.25 -0.125 -0.25 0.5 0.375\n"
     "Rule=Linear 1 0.5 0 0.5 0 0.5 0\n",
     32, 24},
};

class ToolHistory : public ::testing::Test {
protected:
    void SetUp() override {
        directory = fs::temp_directory_path() /
                    ("nimbolux-history-test-" +
                     std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(directory);
        fs::create_directories(directory);
        if (const char* old = std::getenv("XDG_STATE_HOME")) oldState = old;
        setenv("XDG_STATE_HOME", directory.c_str(), 1);
        folder = render::HistoryFolder();
    }
    void TearDown() override {
        if (oldState)
            setenv("XDG_STATE_HOME", oldState->c_str(), 1);
        else
            unsetenv("XDG_STATE_HOME");
        fs::remove_all(directory);
    }

    void RecordAll() {
        const auto start = std::chrono::system_clock::time_point(std::chrono::seconds(1700000000));
        int number = 0;
        for (const Recorded& recorded : kRecorded) {
            const std::string file = (directory / "in.ifs").string();
            std::ofstream(file) << recorded.description;
            IFSFractal fractal;
            ASSERT_FALSE(fractal.ReadDescription(file.c_str()).Failed());
            const auto shown = start + std::chrono::seconds(number);
            std::string error;
            ASSERT_TRUE(render::WriteHistoryFile(
                folder, render::HistoryFileName(shown, ++number),
                render::HistoryText(fractal, shown, recorded.width, recorded.height), error))
                << error;
        }
    }

    std::string File(const char* name) const { return (directory / name).string(); }

    fs::path directory;
    fs::path folder;
    std::optional<std::string> oldState;
};

TEST_F(ToolHistory, TheFolderIsInTheStateDirectory) {
    EXPECT_EQ(folder, directory / "nimbolux" / "history");
}

TEST_F(ToolHistory, ListsTheRecordedFractalsNewestFirst) {
    RecordAll();
    const testpng::ToolRun run = RunTool({"history"});
    ASSERT_EQ(run.exit, tools::kExitOk) << run.err;
    EXPECT_EQ(run.err, "");
    struct Line {
        int number;
        std::string date, time, zone, colourSystem, ruleSystem;
        int rules;
        std::string word;
    };
    const Line expected[] = {
        {1, "2023-11-14", "22:13:22.000", "UTC", "Solid", "mixed", 2, "rules"},
        {2, "2023-11-14", "22:13:21.000", "UTC", "Shade", "Trig", 3, "rules"},
        {3, "2023-11-14", "22:13:20.000", "UTC", "Solid", "Linear", 2, "rules"},
    };
    std::istringstream lines(run.out);
    for (const Line& want : expected) {
        std::string text;
        ASSERT_TRUE(std::getline(lines, text)) << run.out;
        std::istringstream words(text);
        Line got;
        words >> got.number >> got.date >> got.time >> got.zone >> got.colourSystem >>
            got.ruleSystem >> got.rules >> got.word;
        EXPECT_EQ(got.number, want.number) << text;
        EXPECT_EQ(got.date + " " + got.time + " " + got.zone,
                  want.date + " " + want.time + " " + want.zone)
            << text;
        EXPECT_EQ(got.colourSystem, want.colourSystem) << text;
        EXPECT_EQ(got.ruleSystem, want.ruleSystem) << text;
        EXPECT_EQ(got.rules, want.rules) << text;
        EXPECT_EQ(got.word, want.word) << text;
    }
    std::string extra;
    EXPECT_FALSE(std::getline(lines, extra)) << extra;
}

TEST_F(ToolHistory, AnEmptyHistoryListsNothing) {
    const testpng::ToolRun run = RunTool({"history"});
    EXPECT_EQ(run.exit, tools::kExitOk);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("no fractals recorded in " + folder.string()), std::string::npos)
        << run.err;
    EXPECT_EQ(RunTool({"history", "extra"}).exit, tools::kExitUsage);
}

TEST_F(ToolHistory, RendersARecordedFractalAsItsDescriptionWouldDraw) {
    RecordAll();
    // The Shade fractal, second newest, drawn from its description written out by hand.
    const std::string description = File("shade.ifs");
    std::ofstream(description) << kRecorded[1].description;
    for (const char* size : {"64x48", "100x20"}) {
        SCOPED_TRACE(size);
        const testpng::ToolRun history = RunTool(
            {"render", "--history", "2", "--size", size, "--points", "20000", "-o", File("h.png")});
        ASSERT_EQ(history.exit, tools::kExitOk) << history.err;
        const testpng::ToolRun direct = RunTool(
            {"render", description, "--size", size, "--points", "20000", "-o", File("d.png")});
        ASSERT_EQ(direct.exit, tools::kExitOk) << direct.err;
        int width = 0, height = 0, directWidth = 0, directHeight = 0;
        const auto pixels = testpng::DecodedRgb(File("h.png"), width, height);
        EXPECT_FALSE(pixels.empty());
        EXPECT_EQ(pixels, testpng::DecodedRgb(File("d.png"), directWidth, directHeight));
        EXPECT_EQ(std::to_string(width) + "x" + std::to_string(height), size);
    }
}

TEST_F(ToolHistory, RendersAtTheViewItWasShownInByDefault) {
    RecordAll();
    const fs::path previous = fs::current_path();
    fs::current_path(directory);
    const testpng::ToolRun run = RunTool({"render", "--history", "3", "--points", "1000"});
    fs::current_path(previous);
    ASSERT_EQ(run.exit, tools::kExitOk) << run.err;
    // Named after the history file, in the current folder, never in the history folder.
    const std::string name = render::HistoryFilesNewestFirst(folder)[2].stem().string() + ".png";
    int width = 0, height = 0;
    EXPECT_FALSE(testpng::DecodedRgb(File(name.c_str()), width, height).empty()) << name;
    EXPECT_EQ(width, kRecorded[0].width);
    EXPECT_EQ(height, kRecorded[0].height);
    EXPECT_EQ(render::HistoryFilesNewestFirst(folder).size(), 3u);
}

TEST_F(ToolHistory, RefusesAFractalThatIsNotRecorded) {
    RecordAll();
    const testpng::ToolRun beyond = RunTool({"render", "--history", "4", "-o", File("x.png")});
    EXPECT_EQ(beyond.exit, tools::kExitFailure);
    EXPECT_NE(beyond.err.find("only 3 are recorded"), std::string::npos) << beyond.err;
    for (const std::vector<std::string>& words :
         {std::vector<std::string>{"render", "--history", "0"},
          {"render", "--history", "1", "--random"},
          {"render", "--history", "1", File("x.ifs")}}) {
        EXPECT_EQ(RunTool(words).exit, tools::kExitUsage) << words.back();
    }
}

}  // namespace
