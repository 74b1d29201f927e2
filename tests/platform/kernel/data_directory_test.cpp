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
    const std::string program = fs::read_symlink("/proc/self/exe").string();
    EXPECT_EQ(platform::InstalledDataDirectory(),
              program.substr(0, program.rfind('/')) + "/../share/nimbolux");
}

TEST(DataDirectory, FindsAFileOfAMovedInstallationOnlyWhenItIsThere) {
    char pattern[] = "/tmp/nimbolux-data-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path root = pattern;
    fs::create_directories(root / "bin");
    fs::create_directories(root / "share/nimbolux/NIMBOLUX.DIR");
    std::ofstream(root / "share/nimbolux/NIMBOLUX.HLP") << "help\n";
    const std::string program = (root / "bin/nimbolux").string();

    EXPECT_EQ(platform::FindDataOf(program, "NIMBOLUX.HLP"),
              (root / "bin/../share/nimbolux/NIMBOLUX.HLP").string());
    EXPECT_EQ(fs::canonical(platform::FindDataOf(program, "NIMBOLUX.HLP")),
              fs::canonical(root / "share/nimbolux/NIMBOLUX.HLP"));
    EXPECT_EQ(platform::FindDataOf(program, "MISSING.HLP"), "");
    EXPECT_EQ(platform::FindDataOf(program, "NIMBOLUX.DIR"), "") << "a directory is no file";
    EXPECT_EQ(platform::FindDataOf(program, ""), "");
    fs::remove_all(root);
}

}  // namespace
