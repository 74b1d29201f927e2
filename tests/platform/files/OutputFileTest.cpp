// Where a PNG file goes: through symbolic links to their targets, into FIFOs and devices as
// they stand, atomically over regular files; every failure names the file once with the reason.
#include "files/OutputFile.h"
#include "gdi/Png.h"
#include "pixels/Surface.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <thread>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// The escape \x89 ends at the P, which is no hex digit. With no zero byte inside, the string keeps
// its full length of 8, the length the checks cut from a file's start.
const std::string kPngSignature = "\x89PNG\r\n\x1a\n";

// Reads to the end of the file. A file that cannot be opened gives an empty string, so a signature
// check on it fails by comparison and does not throw. On a FIFO, the end comes when the writer
// closes.
std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Directory iteration has no fixed order, so the names go into a set. Links appear under their own
// names and subdirectories are not entered; a temporary file left beside the target would show up
// as an extra name.
std::set<std::string> Names(const fs::path& directory) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory))
        names.insert(entry.path().filename().string());
    return names;
}

// Looks at the link itself and compares its stored text, so a relative target must still be
// relative. The symlink test comes first because read_symlink throws for anything else.
bool IsLinkTo(const fs::path& link, const std::string& text) {
    return fs::is_symlink(link) && fs::read_symlink(link).string() == text;
}

struct Scene {
    fs::path directory;
    fs::path File(const char* name) const { return directory / name; }
};

// One row of the table. The same Scene goes to build before the write and to check after it, so
// both name files in the same directory.
struct TargetCase {
    const char* name;
    // Builds what stands at the path and returns the path to write to.
    std::function<std::string(const Scene&)> build;
    // Empty: the write succeeds; otherwise the reason that follows "PATH: ".
    std::string reason;
    // What must hold afterwards, besides the result.
    std::function<void(const Scene&)> check;
};

// GoogleTest prints a failing parameter through this operator; without it the struct would appear
// as raw bytes.
std::ostream& operator<<(std::ostream& out, const TargetCase& c) {
    return out << c.name;
}

// The reasons come from strerror, so they follow the platform's own wording. Each is copied into a
// std::string at once, since a later strerror call may reuse the buffer.
const TargetCase kTargetCases[] = {
    {"NothingThere", [](const Scene& s) { return s.File("new.png").string(); }, "",
     [](const Scene& s) {
         EXPECT_EQ(Contents(s.File("new.png")).substr(0, 8), kPngSignature);
         EXPECT_EQ(Names(s.directory), std::set<std::string>{"new.png"});
     }},
    {"RegularFileReplacedWholeWithItsPermissions",
     [](const Scene& s) {
         std::ofstream(s.File("old.png")) << "old text";
         // 0640 is neither the 0600 that mkstemp gives nor the 0644 of a new file under the common
         // umask 022, so a replacement that lost the old mode would be noticed.
         fs::permissions(s.File("old.png"), fs::perms(0640));
         return s.File("old.png").string();
     },
     "",
     [](const Scene& s) {
         EXPECT_EQ(Contents(s.File("old.png")).substr(0, 8), kPngSignature);
         EXPECT_EQ(fs::status(s.File("old.png")).permissions(), fs::perms(0640));
         EXPECT_EQ(Names(s.directory), std::set<std::string>{"old.png"});
     }},
    {"LinkWrittenThroughToItsTarget",
     [](const Scene& s) {
         std::ofstream(s.File("real.png")) << "old text";
         // The target is relative, so it has to be resolved from the link's directory and not from
         // the process's working directory.
         fs::create_symlink("real.png", s.File("link.png"));
         return s.File("link.png").string();
     },
     "",
     [](const Scene& s) {
         EXPECT_TRUE(IsLinkTo(s.File("link.png"), "real.png"));
         EXPECT_EQ(Contents(s.File("real.png")).substr(0, 8), kPngSignature);
         EXPECT_EQ(Names(s.directory), (std::set<std::string>{"link.png", "real.png"}));
     }},
    {"LinkChainIntoAnotherDirectory",
     [](const Scene& s) {
         fs::create_directory(s.File("sub"));
         std::ofstream(s.File("sub/real.png")) << "old text";
         // Each link resolves from the directory it stands in: outer leads to sub/inner, whose
         // text real.png then means sub/real.png. Resolving it from the top directory would create
         // a second real.png there and leave the old text in sub.
         fs::create_symlink("real.png", s.File("sub/inner"));
         fs::create_symlink("sub/inner", s.File("outer"));
         return s.File("outer").string();
     },
     "",
     [](const Scene& s) {
         EXPECT_TRUE(IsLinkTo(s.File("outer"), "sub/inner"));
         EXPECT_TRUE(IsLinkTo(s.File("sub/inner"), "real.png"));
         EXPECT_EQ(Contents(s.File("sub/real.png")).substr(0, 8), kPngSignature);
         EXPECT_EQ(Names(s.File("sub")), (std::set<std::string>{"inner", "real.png"}));
     }},
    {"DanglingLinkCreatesItsTarget",
     [](const Scene& s) {
         // Nothing named made.png exists yet. The write has to create it and leave the link as a
         // link, where a plain rename onto link.png would replace the link.
         fs::create_symlink("made.png", s.File("link.png"));
         return s.File("link.png").string();
     },
     "",
     [](const Scene& s) {
         EXPECT_TRUE(IsLinkTo(s.File("link.png"), "made.png"));
         EXPECT_EQ(Contents(s.File("made.png")).substr(0, 8), kPngSignature);
     }},
    {"LinkToTheNullDeviceWritesIntoIt",
     [](const Scene& s) {
         fs::create_symlink("/dev/null", s.File("null.png"));
         return s.File("null.png").string();
     },
     "",
     [](const Scene& s) {
         EXPECT_TRUE(IsLinkTo(s.File("null.png"), "/dev/null"));
         // A process with enough rights could rename a regular file over the device; this would
         // reveal it.
         EXPECT_TRUE(fs::is_character_file("/dev/null"));
     }},
    {"FullDeviceReportsTheFullDisk",
     [](const Scene& s) {
         // On Linux, opening /dev/full succeeds and writing to it fails with ENOSPC, so the error
         // arises only once bytes are sent.
         fs::create_symlink("/dev/full", s.File("full.png"));
         return s.File("full.png").string();
     },
     std::strerror(ENOSPC),
     [](const Scene& s) {
         EXPECT_TRUE(IsLinkTo(s.File("full.png"), "/dev/full"));
         EXPECT_TRUE(fs::is_character_file("/dev/full"));
         EXPECT_EQ(Names(s.directory), std::set<std::string>{"full.png"});
     }},
    {"LinkLoopIsRefused",
     [](const Scene& s) {
         // a leads to b and b back to a, so following the links never reaches a file.
         fs::create_symlink("b", s.File("a"));
         fs::create_symlink("a", s.File("b"));
         return s.File("a").string();
     },
     std::strerror(ELOOP),
     [](const Scene& s) {
         EXPECT_TRUE(IsLinkTo(s.File("a"), "b"));
         EXPECT_EQ(Names(s.directory), (std::set<std::string>{"a", "b"}));
     }},
    {"DirectoryIsRefused",
     [](const Scene& s) {
         fs::create_directory(s.File("dir.png"));
         return s.File("dir.png").string();
     },
     std::strerror(EISDIR),
     [](const Scene& s) {
         EXPECT_TRUE(fs::is_directory(s.File("dir.png")));
         EXPECT_EQ(Names(s.directory), std::set<std::string>{"dir.png"});
     }},
    {"MissingDirectoryIsRefused", [](const Scene& s) { return s.File("no/such/dir.png").string(); },
     std::strerror(ENOENT), [](const Scene& s) { EXPECT_TRUE(Names(s.directory).empty()); }},
};

class OutputDirectory : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "nimbolux-output-XXXXXX").string();
        // mkdtemp overwrites the six X characters in place, so it needs the string's writable
        // buffer; the finished name is taken from there afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        scene.directory = pattern;
    }
    // remove_all deletes symbolic links without following them, so the links to devices go and the
    // devices stay.
    void TearDown() override { fs::remove_all(scene.directory); }

    Scene scene;
};

class PngTarget : public OutputDirectory, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(PngTarget, WritesWhereTheUserMeant) {
    const TargetCase& c = GetParam();
    // The path is kept exactly as build returned it, because the error must begin with that text
    // and not with a resolved target.
    const std::string path = c.build(scene);
    const platform::Surface surface(3, 2);
    std::string error;
    const bool written = platform::WritePng(surface, path, &error);
    if (c.reason.empty()) {
        EXPECT_TRUE(written) << error;
    } else {
        EXPECT_FALSE(written);
        // Comparing the whole string also shows that the path is not repeated, as in "PATH: PATH:
        // reason".
        EXPECT_EQ(error, path + ": " + c.reason);
    }
    // Runs after refused writes too, where it shows that nothing was changed or left over.
    c.check(scene);
}

INSTANTIATE_TEST_SUITE_P(Targets, PngTarget, ::testing::ValuesIn(kTargetCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OutputDirectory, AFifoIsWrittenIntoAndStaysAFifo) {
    const fs::path fifo = scene.File("pipe.png");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string received;
    // By default, opening either end of a FIFO waits for the other end, so reading and writing
    // need separate threads.
    std::thread reader([&] { received = Contents(fifo); });
    std::string error;
    EXPECT_TRUE(platform::WritePng(platform::Surface(4, 4), fifo.string(), &error)) << error;
    // The join makes it valid to read received here; it returns once the writer has closed its end
    // and Contents has seen the end of the data.
    reader.join();
    EXPECT_EQ(received.substr(0, 8), kPngSignature);
    EXPECT_TRUE(fs::is_fifo(fifo));
}

TEST_F(OutputDirectory, DashIsStandardOutput) {
    const fs::path captured = scene.File("stdout");
    // Text already buffered must reach the real standard output before descriptor 1 is redirected,
    // or it would land in the captured file ahead of the signature.
    std::fflush(stdout);
    const int saved = dup(STDOUT_FILENO);
    ASSERT_GE(saved, 0);
    { std::ofstream create(captured); }
    std::FILE* file = std::fopen(captured.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    dup2(fileno(file), STDOUT_FILENO);
    std::string error;
    const bool written = platform::WritePng(platform::Surface(2, 2), "-", &error);
    // Descriptor 1 is restored before the first EXPECT on the result, so that a failure message
    // goes to the real output and not into the captured file.
    dup2(saved, STDOUT_FILENO);
    close(saved);
    std::fclose(file);
    EXPECT_TRUE(written) << error;
    EXPECT_EQ(Contents(captured).substr(0, 8), kPngSignature);
    EXPECT_FALSE(fs::exists(scene.File("-")));
}

TEST_F(OutputDirectory, AnEmptyNameIsRefused) {
    std::string error;
    EXPECT_FALSE(platform::WritePng(platform::Surface(2, 2), "", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(platform::OutputFile::Open("", error), nullptr);
}

TEST_F(OutputDirectory, AnAbandonedFileLeavesNothingBehind) {
    std::ofstream(scene.File("keep.png")) << "old text";
    std::string error;
    {
        // The inner block destroys the file object before the checks. It has taken bytes but was
        // never told to finish, so the old text must still be in place and no temporary file may
        // remain.
        std::unique_ptr<platform::OutputFile> file =
            platform::OutputFile::Open(scene.File("keep.png").string(), error);
        ASSERT_NE(file, nullptr) << error;
        ASSERT_TRUE(file->Write("new", 3));
    }
    EXPECT_EQ(Contents(scene.File("keep.png")), "old text");
    EXPECT_EQ(Names(scene.directory), std::set<std::string>{"keep.png"});
}

}  // namespace
