// nimbolux-ifs history and render --history over a history folder the test fills: the listing,
// newest first, and a recorded fractal drawn again at its view's size or any other.
#include "render/HistoryFiles.h"

#include <gtest/gtest.h>

#include "render/PictureRecord.h"
#include "tests/tools/PngPixels.h"

#include <sys/stat.h>

#include <chrono>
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

// Pruning removes the saver's own records only, of either naming, never a file of the user's
// that happens to end in .ifs; and it clears temporaries that killed savers left behind.
TEST_F(ToolHistory, PruningRemovesOnlyTheSaversRecordsAndStaleTemporaries) {
    RecordAll();
    fs::create_directories(folder);
    const std::vector<std::string> mine = {"fern.ifs", "20261222-094012-345.ifs",
                                           "notes-000001.ifs", ".hidden.ifs"};
    for (const std::string& name : mine)
        std::ofstream(folder / name) << "Rule=Linear 1 0 0 0 0 0 0\n";
    // An older saver's name, older than the three records.
    std::ofstream(folder / "20200101-000000-000-000009.ifs") << kRecorded[0].description;
    const std::string record = render::HistoryFilesNewestFirst(folder).front().filename().string();
    const fs::path stale = folder / ("." + record + ".a1b2c3");
    const fs::path staleOld = folder / ("." + record + ".part");
    const fs::path fresh = folder / ("." + record + ".z9y8x7");
    for (const fs::path& temporary : {stale, staleOld, fresh}) std::ofstream(temporary) << "x";
    const auto old =
        fs::file_time_type::clock::now() - render::kStaleTemporary - std::chrono::minutes(1);
    fs::last_write_time(stale, old);
    fs::last_write_time(staleOld, old);

    render::PruneHistory(folder, 2);
    EXPECT_EQ(render::HistoryFilesNewestFirst(folder).size(), 2u);
    EXPECT_FALSE(fs::exists(folder / "20200101-000000-000-000009.ifs"));
    for (const std::string& name : mine) EXPECT_TRUE(fs::exists(folder / name)) << name;
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_FALSE(fs::exists(staleOld));
    EXPECT_TRUE(fs::exists(fresh));
}

// An entry that is a FIFO, a link to a device or larger than a record can be is listed as
// unreadable: the listing neither waits for a writer nor reads without end.
TEST_F(ToolHistory, AFifoADeviceOrAHugeEntryIsListedAsUnreadable) {
    RecordAll();
    ASSERT_EQ(mkfifo((folder / "29990101-000000-000-1-000003.ifs").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", folder / "29990101-000000-000-1-000002.ifs");
    std::ofstream(folder / "29990101-000000-000-1-000001.ifs")
        << "# " << std::string(render::kMostHistoryFileBytes, 'x') << "\n";
    const testpng::ToolRun run = RunTool({"history"});
    ASSERT_EQ(run.exit, tools::kExitOk) << run.err;
    std::istringstream lines(run.out);
    std::string line;
    for (const char* name : {"29990101-000000-000-1-000003.ifs", "29990101-000000-000-1-000002.ifs",
                             "29990101-000000-000-1-000001.ifs"}) {
        ASSERT_TRUE(std::getline(lines, line));
        EXPECT_NE(line.find(std::string(name) + ": unreadable"), std::string::npos) << line;
    }
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_NE(line.find("2023-11-14 22:13:22.000 UTC"), std::string::npos) << line;
}

// What the preview window of a settings program showed is recorded as such and left out of the
// listing unless asked for; the numbers count every record, so render --history N stays the
// same with or without --all.
TEST_F(ToolHistory, PreviewsAreListedOnlyWithAll) {
    RecordAll();
    IFSFractal fractal;
    const std::string file = File("preview.ifs");
    std::ofstream(file) << kRecorded[2].description;
    ASSERT_FALSE(fractal.ReadDescription(file.c_str()).Failed());
    const auto shown = std::chrono::system_clock::time_point(std::chrono::seconds(1800000000));
    std::string error;
    ASSERT_TRUE(render::WriteHistoryFile(
        folder, render::HistoryFileName(shown, 9),
        render::HistoryText(fractal, shown, 200, 150, render::ShownPlace::Preview), error));
    const testpng::ToolRun plain = RunTool({"history"});
    ASSERT_EQ(plain.exit, tools::kExitOk);
    EXPECT_EQ(plain.out.find("preview"), std::string::npos) << plain.out;
    EXPECT_EQ(plain.out.rfind("   2  2023-11-14 22:13:22.000 UTC", 0), 0u) << plain.out;
    const testpng::ToolRun all = RunTool({"history", "--all"});
    EXPECT_EQ(all.out.rfind("   1  2027-01-15 08:00:00.000 UTC", 0), 0u) << all.out;
    EXPECT_NE(all.out.find("rules  preview\n   2  "), std::string::npos) << all.out;
    EXPECT_EQ(render::PlaceOfView(1920, 1080, 1920, 1080), render::ShownPlace::FullScreen);
    EXPECT_EQ(render::PlaceOfView(1920, 1080, 3840, 1080), render::ShownPlace::FullScreen);
    EXPECT_EQ(render::PlaceOfView(320, 240, 1920, 1080), render::ShownPlace::Preview);
}

// Texts taken from a record reach the terminal with their control characters escaped.
TEST_F(ToolHistory, TextsFromARecordArePrintedWithControlsEscaped) {
    fs::create_directories(folder);
    std::ofstream(folder / "20240101-000000-000-1-000001.ifs")
        << "# Shown: \x1b]0;owned\x07\x1b[2J\xc2\x9b"
           "31m\n"
        << kRecorded[0].description;
    const testpng::ToolRun run = RunTool({"history"});
    ASSERT_EQ(run.exit, tools::kExitOk) << run.err;
    EXPECT_EQ(run.out.find('\x1b'), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\\x1b]0;owned\\x07\\x1b[2J\\xc2\\x9b31m"), std::string::npos)
        << run.out;
}

}  // namespace
