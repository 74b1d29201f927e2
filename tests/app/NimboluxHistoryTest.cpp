// The history of shown fractals: the drawing loop records each fractal it begins, exactly as it
// is drawn, in a folder that stays bounded however many fractals come; a folder that cannot be
// written is reported once and the recording goes on without harm.
#include "app/NimboluxHistory.h"

#include <gtest/gtest.h>

#include "IFS/IFSRandom.h"
#include "app/NimboluxDrawing.h"
#include "framework/qbWindow.h"
#include "render/HistoryFiles.h"
#include "render/PictureRecord.h"
#include "tests/app/SaverSettingsFixture.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <vector>

namespace {

namespace fs = std::filesystem;

IFSFractal RandomFractal(int ruleSystem) {
    IFSFractal fractal;
    fractal.GenerateRandom(ruleSystem, 3, 6, 128, Solid);
    fractal.FitRange(1000);
    return fractal;
}

class History : public SaverSettingsFixture {
protected:
    void SetUp() override {
        SaverSettingsFixture::SetUp();
        folder = windowsDirectory / "history";
        IFSSeedRandom(7);
    }

    std::vector<fs::path> Files() const {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path());
        return files;
    }

    fs::path folder;
};

TEST_F(History, TheFolderKeepsTheNewestAfterThousandsOfFractals) {
    constexpr int kFractals = 2000;
    const IFSFractal last = RandomFractal(Linear);
    {
        NimboluxHistory history(folder, std::chrono::milliseconds(0));
        for (int i = 1; i < kFractals; ++i) {
            history.Record(RandomFractal(i % 5), 640, 480);
            // Now and then faster than the writer, which then drops waiting fractals.
            if (i % 50 != 0) history.Flush();
        }
        history.Record(last, 800, 600);
        history.Flush();
        EXPECT_FALSE(history.FailureReported());
    }
    const std::vector<fs::path> files = Files();
    EXPECT_EQ(files.size(), render::kHistoryKept);
    for (const fs::path& file : files) EXPECT_EQ(file.extension(), ".ifs") << file;
    const std::vector<fs::path> newestFirst = render::HistoryFilesNewestFirst(folder);
    ASSERT_FALSE(newestFirst.empty());
    render::HistoryEntry entry;
    std::string error;
    ASSERT_TRUE(render::ReadHistoryFile(newestFirst.front(), entry, error)) << error;
    EXPECT_EQ(render::ExactDescription(entry.fractal), render::ExactDescription(last));
    EXPECT_EQ(entry.width, 800);
    EXPECT_EQ(entry.height, 600);
    EXPECT_NE(entry.shown.find("UTC"), std::string::npos) << entry.shown;
}

TEST_F(History, AFolderThatCannotBeWrittenIsReportedOnceAndIgnored) {
    // A folder below a plain file cannot be made, even by root.
    std::ofstream(windowsDirectory / "plain") << "x";
    NimboluxHistory history(windowsDirectory / "plain" / "history");
    testing::internal::CaptureStderr();
    for (int i = 0; i < 5; ++i) {
        history.Record(RandomFractal(Linear), 640, 480);
        history.Flush();
    }
    const std::string reported = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(history.FailureReported());
    EXPECT_EQ(reported.find("nimbolux: "), 0u) << reported;
    EXPECT_EQ(std::count(reported.begin(), reported.end(), '\n'), 1) << reported;
    EXPECT_NE(reported.find("plain"), std::string::npos) << reported;
}

TEST_F(History, TheDrawingRecordsEachFractalAsItIsDrawn) {
    WriteSettings("Solid.MinPoints=0\nSolid.MinTime=0\nShade.MinPoints=0\nShade.MinTime=0\n");
    qbWindow window(nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 320, 240, 1);
    ASSERT_NE(window.hwnd, nullptr);
    std::atomic<int> stop{0};
    NimboluxHistory history(folder, std::chrono::milliseconds(0));
    NimboluxDrawing drawing(window.hwnd, stop);
    drawing.RecordTo(&history);
    std::vector<std::string> drawn;
    for (int pass = 0; pass < 3; ++pass) {
        drawing.Pass();  // every pass begins a fractal
        drawn.push_back(render::ExactDescription(drawing.Fractal()));
    }
    history.Flush();
    const std::vector<fs::path> files = render::HistoryFilesNewestFirst(folder);
    ASSERT_EQ(files.size(), 3u);
    for (std::size_t i = 0; i < files.size(); ++i) {
        render::HistoryEntry entry;
        std::string error;
        ASSERT_TRUE(render::ReadHistoryFile(files[i], entry, error)) << error;
        EXPECT_EQ(render::ExactDescription(entry.fractal), drawn[drawn.size() - 1 - i]);
        EXPECT_EQ(entry.width, 320);
        EXPECT_EQ(entry.height, 240);
        // 320x240 on the 1024x768 headless screen: a preview's size.
        EXPECT_EQ(entry.place, render::ShownPlace::Preview);
    }
}

// With a minimum time of 0 the drawing begins fractals as fast as it can: the history keeps at
// most one for every kLeastInterval, not a file each.
TEST_F(History, RecordsAtABoundedRate) {
    const auto start = std::chrono::steady_clock::now();
    NimboluxHistory history(folder);
    const IFSFractal fractal = RandomFractal(Linear);
    for (int i = 0; i < 500; ++i) history.Record(fractal, 1024, 768);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    history.Flush();
    const std::size_t bound =
        1 + static_cast<std::size_t>(elapsed / NimboluxHistory::kLeastInterval);
    EXPECT_GE(Files().size(), 1u);
    EXPECT_LE(Files().size(), bound);
}

// The daemon runs one saver per monitor, all recording into one folder, often in the same
// millisecond: no record may replace another's.
TEST_F(History, SaversRecordingAtOnceLoseNoRecord) {
    constexpr int kSavers = 4;
    constexpr int kEach = 40;
    const IFSFractal fractal = RandomFractal(Trig);
    std::vector<pid_t> children;
    for (int s = 0; s < kSavers; ++s) {
        const pid_t child = fork();
        if (child == 0) {
            {
                NimboluxHistory history(folder, std::chrono::milliseconds(0));
                for (int i = 0; i < kEach; ++i) {
                    history.Record(fractal, 1024, 768);
                    history.Flush();
                }
            }
            _exit(0);
        }
        children.push_back(child);
    }
    for (pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(render::HistoryFilesNewestFirst(folder).size(),
              static_cast<std::size_t>(kSavers * kEach));
    // Nothing but the records is left: every temporary was renamed or removed.
    EXPECT_EQ(Files().size(), static_cast<std::size_t>(kSavers * kEach));
}

// A daemon's user has a home that does not exist (/nonexistent): the saver makes no home to
// store its history in, and says once that it records nothing.
TEST_F(History, NoHistoryWithoutAnExistingHome) {
    const fs::path home = windowsDirectory / "nonexistent";
    const char* oldHome = std::getenv("HOME");
    const std::string savedHome = oldHome ? oldHome : "";
    const char* oldState = std::getenv("XDG_STATE_HOME");
    const std::string savedState = oldState ? oldState : "";
    setenv("HOME", home.c_str(), 1);
    unsetenv("XDG_STATE_HOME");
    testing::internal::CaptureStderr();
    {
        NimboluxHistory history;
        for (int i = 0; i < 3; ++i) {
            history.Record(RandomFractal(Linear), 1024, 768);
            history.Flush();
        }
        EXPECT_TRUE(history.FailureReported());
    }
    const std::string reported = testing::internal::GetCapturedStderr();
    if (oldHome) setenv("HOME", savedHome.c_str(), 1);
    if (oldState) setenv("XDG_STATE_HOME", savedState.c_str(), 1);
    EXPECT_FALSE(fs::exists(home));
    EXPECT_EQ(std::count(reported.begin(), reported.end(), '\n'), 1) << reported;
    EXPECT_NE(reported.find("no state directory"), std::string::npos) << reported;
}

}  // namespace
