// The installed data is found beside the program's bin/ directory, wherever the installation is.
#include "kernel/DataDirectory.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The directory is worked out from the text of the path alone: everything before the last slash,
// then "/../share/nimbolux". The ".." stays in the result. For "/nimbolux" nothing comes before
// the slash, which gives "/../share/nimbolux". A name without a slash has no known directory and
// gives an empty string.
TEST(DataDirectory, IsShareNimboluxBesideTheProgramsDirectory) {
    struct Case {
        const char* program;
        const char* directory;
    } cases[] = {
        {"/usr/bin/nimbolux", "/usr/bin/../share/nimbolux"},
        {"/opt/n/bin/nimbolux", "/opt/n/bin/../share/nimbolux"},
        {"/nimbolux", "/../share/nimbolux"},
        {"nimbolux", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::DataDirectoryOf(c.program), c.directory) << c.program;
    }
}

TEST(DataDirectory, OfTheRunningProgramIsBesideItsOwnFile) {
    // On Linux this link names the file of the running program, so the expected value does not
    // depend on the current directory or on how the test was started.
    const std::string program = fs::read_symlink("/proc/self/exe").string();
    EXPECT_EQ(platform::InstalledDataDirectory(),
              program.substr(0, program.rfind('/')) + "/../share/nimbolux");
}

TEST(DataDirectory, FindsAFileOfAMovedInstallationOnlyWhenItIsThere) {
    char pattern[] = "/tmp/nimbolux-data-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path root = pattern;
    fs::create_directories(root / "bin");
    // A directory with the name of a data file, to show that existing is not enough.
    fs::create_directories(root / "share/nimbolux/NIMBOLUX.DIR");
    std::ofstream(root / "share/nimbolux/NIMBOLUX.HLP") << "help\n";
    const std::string program = (root / "bin/nimbolux").string();

    EXPECT_EQ(platform::FindDataOf(program, "NIMBOLUX.HLP"),
              (root / "bin/../share/nimbolux/NIMBOLUX.HLP").string());
    // The string check above fixes the spelling with "..", while this one shows that it leads to
    // the same file on disk.
    EXPECT_EQ(fs::canonical(platform::FindDataOf(program, "NIMBOLUX.HLP")),
              fs::canonical(root / "share/nimbolux/NIMBOLUX.HLP"));
    EXPECT_EQ(platform::FindDataOf(program, "MISSING.HLP"), "");
    EXPECT_EQ(platform::FindDataOf(program, "NIMBOLUX.DIR"), "") << "a directory is no file";
    EXPECT_EQ(platform::FindDataOf(program, ""), "");
    fs::remove_all(root);
}

}  // namespace

namespace {

namespace fs = std::filesystem;

// A program's data file is looked for beside it, then in its data directory, by its name and
// then ignoring case.
TEST(DataDirectory, ProgramDataIsBesideTheProgramThenInstalledIgnoringCase) {
    char pattern[] = "/tmp/nimbolux-data-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path root = pattern;
    // Beside the program this name is a directory, and in the data directory it is a file. The
    // search must pass over the first and go on to the second.
    fs::create_directories(root / "bin/BESIDE.DIR");
    fs::create_directories(root / "share/nimbolux");
    // The same name in both places shows which one wins: the file beside the program.
    std::ofstream(root / "bin/BOTH.HLP") << "beside\n";
    std::ofstream(root / "share/nimbolux/BOTH.HLP") << "installed\n";
    std::ofstream(root / "share/nimbolux/INSTALLED.HLP") << "installed\n";
    std::ofstream(root / "share/nimbolux/lower.hlp") << "installed\n";
    std::ofstream(root / "share/nimbolux/BESIDE.DIR") << "a file where beside has a directory\n";
    const std::string program = (root / "bin/nimbolux").string();
    const std::string bin = (root / "bin").string();
    const std::string share = bin + "/../share/nimbolux";
    // The result has the spelling found on disk and not the one asked for: "LOWER.HLP" gives
    // ".../lower.hlp". A name that contains a path finds nothing, although "../bin/BOTH.HLP" would
    // lead from bin to an existing file.
    struct Case {
        const char* name;
        std::string found;
    } cases[] = {
        {"BOTH.HLP", bin + "/BOTH.HLP"},
        {"both.hlp", bin + "/BOTH.HLP"},
        {"INSTALLED.HLP", share + "/INSTALLED.HLP"},
        {"LOWER.HLP", share + "/lower.hlp"},
        {"BESIDE.DIR", share + "/BESIDE.DIR"},
        {"MISSING.HLP", ""},
        {"", ""},
        {"../bin/BOTH.HLP", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::FindProgramDataOf(program, c.name), c.found) << c.name;
    }
    // The optional list receives the directories in the order they were searched, also when
    // nothing was found.
    std::vector<std::string> searched;
    platform::FindProgramDataOf(program, "MISSING.HLP", &searched);
    EXPECT_EQ(searched, (std::vector<std::string>{bin, share}));
    fs::remove_all(root);
}

}  // namespace
