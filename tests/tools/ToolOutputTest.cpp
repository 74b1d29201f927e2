// Where nimbolux-ifs puts its output and what it says when it cannot: pictures go through links
// and into devices, an empty name is refused, and every message names a file once and quotes
// a description's text only as a short, printable excerpt.
#include "tools/Tool.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int exit;
    std::string err;
};

Outcome RunWords(const std::vector<std::string>& words) {
    std::ostringstream out, err;
    const int exit = tools::RunTool(words, {out, err, false});
    return {exit, err.str()};
}

std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ToolOutput : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "nimbolux-ifs-output-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        directory = pattern;
    }
    void TearDown() override { fs::remove_all(directory); }
    std::string File(const char* name) const { return (directory / name).string(); }

    Outcome Render(const std::string& output) const {
        return RunWords({"render", "--random", "--seed", "2", "--size", "8x6", "--points", "100",
                         "-o", output});
    }

    fs::path directory;
};

TEST_F(ToolOutput, APictureGoesThroughALinkToItsTarget) {
    fs::create_symlink("real.png", File("link.png"));
    const Outcome run = Render(File("link.png"));
    ASSERT_EQ(run.exit, tools::kExitOk) << run.err;
    EXPECT_TRUE(fs::is_symlink(File("link.png")));
    EXPECT_EQ(Contents(File("real.png")).substr(1, 3), "PNG");
}

TEST_F(ToolOutput, AFullDiskIsAFailureThatNamesTheFileOnce) {
    fs::create_symlink("/dev/full", File("full.png"));
    const Outcome run = Render(File("full.png"));
    EXPECT_EQ(run.exit, tools::kExitFailure);
    EXPECT_EQ(run.err, "nimbolux-ifs: " + File("full.png") + ": No space left on device\n");
    EXPECT_TRUE(fs::is_symlink(File("full.png")));
}

TEST_F(ToolOutput, AFileThatCannotBeReplacedNamesItselfOnceWithTheRealReason) {
    const Outcome run = Render("/proc/version");
    EXPECT_EQ(run.exit, tools::kExitFailure);
    const std::string prefix = "nimbolux-ifs: /proc/version: ";
    ASSERT_EQ(run.err.rfind(prefix, 0), 0u) << run.err;
    EXPECT_EQ(run.err.find("/proc/version", prefix.size()), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("No such file"), std::string::npos) << run.err;
    EXPECT_NE(Contents("/proc/version").substr(0, 5), "\x89PNG\r");
}

TEST_F(ToolOutput, AnEmptyOutputNameIsRefused) {
    for (const char* command : {"render", "random"}) {
        const std::vector<std::string> words =
            std::string(command) == "render"
                ? std::vector<std::string>{"render", "--random", "--size", "8x6", "-o", ""}
                : std::vector<std::string>{"random", "-o", ""};
        const Outcome run = RunWords(words);
        EXPECT_EQ(run.exit, tools::kExitUsage) << command;
        EXPECT_EQ(run.err, "nimbolux-ifs: -o: no file name given (use - for standard output)\n")
            << command;
    }
    EXPECT_FALSE(fs::exists("random.png"));
}

TEST_F(ToolOutput, ADescriptionsTextIsQuotedShortAndPrintable) {
    struct Case {
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"\x1b[2J\x1b]0;title\x07=1\n", "Unknown keyword: \\x1b[2J\\x1b]0;title\\x07"},
        {std::string(60000, 'K') + "=1\n", "Unknown keyword: " + std::string(32, 'K') + "..."},
        {std::string(1 << 17, 'K') + "=1\n", "Line too long (more than 65536 bytes)"},
    };
    for (const Case& c : cases) {
        const std::string description = File("bad.ifs");
        std::ofstream(description, std::ios::binary) << c.text;
        const Outcome run = RunWords({"render", description, "-o", File("bad.png")});
        EXPECT_EQ(run.exit, tools::kExitFailure);
        EXPECT_EQ(run.err, "nimbolux-ifs: " + description + ":1: " + c.message + "\n");
    }
}

TEST_F(ToolOutput, AnEndlessDeviceIsRefusedAtTheReadersBound) {
    const Outcome run = RunWords({"render", "/dev/zero", "-o", File("zero.png")});
    EXPECT_EQ(run.exit, tools::kExitFailure);
    EXPECT_EQ(run.err, "nimbolux-ifs: /dev/zero:1: Line too long (more than 65536 bytes)\n");
}

// Runs the tool in a child process whose files may grow to `mostBytes` at most, as on a disk
// with that much room left; its exit status.
int RunWithRoomFor(std::size_t mostBytes, const std::vector<std::string>& words) {
    const pid_t child = fork();
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{mostBytes, mostBytes};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::ostringstream out, err;
        _exit(tools::RunTool(words, {out, err, false}));
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The text outputs are written as pictures are: a disk that fills part-way through leaves the
// old file whole and no temporary beside it.
TEST_F(ToolOutput, AFullDiskLeavesTheOldTextOutputWhole) {
    const std::string classic = File("leaf.txt");
    std::ofstream(classic) << "leaf {\n .5 0 0 .5 0 0 .5\n .5 0 0 .5 .5 0 .5\n}\n";
    ASSERT_EQ(Render(File("p.png")).exit, tools::kExitOk);
    const std::string old = "an old file, longer than the room the disk has left for it\n";
    for (const std::vector<std::string>& words :
         {std::vector<std::string>{"random", "--seed", "3", "-o", File("out.txt")},
          {"describe", File("p.png"), "-o", File("out.txt")},
          {"import", classic, "-o", File("out.txt")}}) {
        SCOPED_TRACE(words[0]);
        std::ofstream(File("out.txt"), std::ios::trunc) << old;
        EXPECT_EQ(RunWithRoomFor(40, words), tools::kExitFailure);
        EXPECT_EQ(Contents(File("out.txt")), old);
        std::size_t names = 0;
        for (const auto& entry : fs::directory_iterator(directory)) names += !entry.is_directory();
        EXPECT_EQ(names, 3u) << "a temporary was left behind";
    }
}

// Twenty writers of one file at once leave one whole description, never a mixture.
TEST_F(ToolOutput, WritersAtOnceLeaveOneWholeDescription) {
    const std::string target = File("shared.ifs");
    std::vector<pid_t> children;
    for (int seed = 1; seed <= 20; ++seed) {
        const pid_t child = fork();
        if (child == 0) {
            std::ostringstream out, err;
            _exit(tools::RunTool({"random", "--seed", std::to_string(seed), "-o", target},
                                 {out, err, false}));
        }
        children.push_back(child);
    }
    for (pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const std::string written = Contents(target);
    bool one = false;
    for (int seed = 1; seed <= 20 && !one; ++seed) {
        std::ostringstream out, err;
        tools::RunTool({"random", "--seed", std::to_string(seed)}, {out, err, false});
        one = out.str() == written;
    }
    EXPECT_TRUE(one) << written;
}

// An output that is the input would destroy it: refused, as render refuses its description.
TEST_F(ToolOutput, AnOutputThatIsTheInputIsRefused) {
    ASSERT_EQ(Render(File("p.png")).exit, tools::kExitOk);
    const std::string picture = Contents(File("p.png"));
    fs::create_symlink("p.png", File("same.png"));
    for (const char* output : {"p.png", "same.png"}) {
        const Outcome run = RunWords({"describe", File("p.png"), "-o", File(output)});
        EXPECT_EQ(run.exit, tools::kExitUsage);
        EXPECT_EQ(run.err, "nimbolux-ifs: -o: " + File(output) + " is the picture itself\n");
        EXPECT_EQ(Contents(File("p.png")), picture);
    }
}

}  // namespace
