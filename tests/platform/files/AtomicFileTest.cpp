// The atomic writer: a file is replaced whole or not at all. Every way a replacement can fail
// (the disk fills, the file outgrows its limit, the name is a directory, the directory is
// missing) leaves the old file as it was, no temporary beside it, and the system's reason.
#include "files/AtomicFile.h"

#include <signal.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::set<std::string> Names(const fs::path& directory) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory))
        names.insert(entry.path().filename().string());
    return names;
}

class AtomicWriting : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "nimbolux-atomic-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        directory = pattern;
    }
    void TearDown() override {
        // Detached, so that a file still open (a failed test) cannot keep the mount alive.
        if (mounted) umount2(directory.c_str(), MNT_DETACH);
        fs::remove_all(directory);
    }
    // A file system of 64 KB over the directory; false where mounting is not allowed.
    bool MountSmallDisk() {
        mounted = mount("tmpfs", directory.c_str(), "tmpfs", 0, "size=64k") == 0;
        return mounted;
    }

    fs::path directory;
    bool mounted = false;
};

TEST_F(AtomicWriting, ReplacesTheFileWholeAndLeavesNothingElse) {
    const fs::path file = directory / "picture.png";
    std::ofstream(file) << "old text";
    EXPECT_FALSE(platform::ReplaceFileWhole(file.string(), "new text"));
    EXPECT_EQ(Contents(file), "new text");
    EXPECT_EQ(Names(directory), std::set<std::string>{"picture.png"});
}

TEST_F(AtomicWriting, TheTemporaryIsHiddenBesideItsTargetAndGoesWhenAbandoned) {
    const fs::path file = directory / "control.ini";
    std::ofstream(file) << "old text";
    {
        platform::AtomicFile replacement;
        ASSERT_FALSE(replacement.Begin(file.string()));
        const fs::path temporary = replacement.TemporaryPath();
        EXPECT_EQ(temporary.parent_path(), directory);
        EXPECT_EQ(temporary.filename().string().rfind(".control.ini.", 0), 0u) << temporary;
        ASSERT_FALSE(replacement.Write("new", 3));
        EXPECT_EQ(Names(directory),
                  (std::set<std::string>{"control.ini", temporary.filename().string()}));
    }
    EXPECT_EQ(Contents(file), "old text");
    EXPECT_EQ(Names(directory), std::set<std::string>{"control.ini"});
}

// Each case makes a replacement of `file` fail; the old file must stay whole.
struct FailureCase {
    const char* name;
    int reason;
    // Prepares the failure; false when it cannot be arranged here (the test then skips).
    std::function<bool(AtomicWriting&, const fs::path& file)> arrange;
    std::function<void()> undo;
    std::size_t newSize;
};

std::ostream& operator<<(std::ostream& out, const FailureCase& c) {
    return out << c.name;
}

class AtomicFileFailure : public AtomicWriting, public ::testing::WithParamInterface<FailureCase> {
public:
    bool MountForTest() { return MountSmallDisk(); }
    fs::path Directory() const { return directory; }
};

rlimit savedLimit{};

const FailureCase kFailures[] = {
    {"TheDiskFills", ENOSPC,
     [](AtomicWriting& test, const fs::path&) {
         return static_cast<AtomicFileFailure&>(test).MountForTest();
     },
     [] {}, 48 * 1024},
    {"TheFileOutgrowsItsLimit", EFBIG,
     [](AtomicWriting&, const fs::path&) {
         // The write fails with EFBIG instead of the process being stopped by SIGXFSZ.
         signal(SIGXFSZ, SIG_IGN);
         getrlimit(RLIMIT_FSIZE, &savedLimit);
         rlimit limit = savedLimit;
         limit.rlim_cur = 16 * 1024;
         return setrlimit(RLIMIT_FSIZE, &limit) == 0;
     },
     [] {
         setrlimit(RLIMIT_FSIZE, &savedLimit);
         signal(SIGXFSZ, SIG_DFL);
     },
     32 * 1024},
};

TEST_P(AtomicFileFailure, LeavesTheOldFileWholeAndNoTemporary) {
    const FailureCase& c = GetParam();
    if (!c.arrange(*this, directory / "file")) GTEST_SKIP() << "cannot arrange: " << c.name;
    const fs::path file = directory / "file";
    // The old file, as large as the new one will try to be, goes in first.
    const std::string old(c.newSize / 2, 'o');
    {
        std::ofstream out(file, std::ios::binary);
        out << old;
    }
    ASSERT_EQ(Contents(file), old);
    const platform::FileError error =
        platform::ReplaceFileWhole(file.string(), std::string(c.newSize, 'n'));
    c.undo();
    EXPECT_EQ(error.number, c.reason) << error.Text();
    EXPECT_EQ(error.About("file"), std::string("file: ") + std::strerror(c.reason));
    EXPECT_EQ(Contents(file), old);
    EXPECT_EQ(Names(directory), std::set<std::string>{"file"});
}

INSTANTIATE_TEST_SUITE_P(Failures, AtomicFileFailure, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AtomicWriting, ADirectoryInTheWayStaysAsItWas) {
    const fs::path target = directory / "taken";
    fs::create_directory(target);
    std::ofstream(target / "inside") << "kept";
    const platform::FileError error = platform::ReplaceFileWhole(target.string(), "text");
    EXPECT_EQ(error.number, EISDIR) << error.Text();
    EXPECT_EQ(Contents(target / "inside"), "kept");
    EXPECT_EQ(Names(directory), std::set<std::string>{"taken"});
}

TEST_F(AtomicWriting, AMissingDirectoryIsReportedAndNothingIsMade) {
    const platform::FileError error =
        platform::ReplaceFileWhole((directory / "no" / "file").string(), "text");
    EXPECT_EQ(error.number, ENOENT);
    EXPECT_TRUE(Names(directory).empty());
}

TEST_F(AtomicWriting, NewFilesTakeTheAskedModeUnderTheUmask) {
    const mode_t saved = umask(022);
    const fs::path file = directory / "new";
    EXPECT_FALSE(platform::ReplaceFileWhole(file.string(), "text", 0666));
    umask(saved);
    struct stat status {};
    ASSERT_EQ(stat(file.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0644u);
}

// A program interrupted while it writes (Ctrl-C, a kill, a closed terminal) leaves the target
// as it was and no temporary: the signal removes the temporary, then ends the program as the
// signal would have.
TEST_F(AtomicWriting, AnInterruptingSignalRemovesTheTemporary) {
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        const fs::path file = directory / "picture.png";
        std::ofstream(file) << "old picture";
        const pid_t child = fork();
        if (child == 0) {
            platform::RemoveTemporariesOnSignals();
            platform::AtomicFile replacement;
            if (replacement.Begin(file.string()) || replacement.Write("half a pic", 10)) _exit(3);
            raise(signal);
            _exit(4);  // not reached: the signal ends the process
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << status;
        EXPECT_EQ(WTERMSIG(status), signal);
        EXPECT_EQ(Contents(file), "old picture");
        EXPECT_EQ(Names(directory), std::set<std::string>{"picture.png"});
    }
}

}  // namespace
