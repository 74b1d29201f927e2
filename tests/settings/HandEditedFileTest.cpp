// "control.ini" as people and accidents leave it: overlong lines, binary bytes, no file, a file
// that cannot be read, a directory in its place. Reading never crashes and falls back to the
// defaults; a write that cannot be done changes nothing.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "SettingsFileFixture.h"
#include "settings/NimboluxINI.h"

namespace {

class HandEditedFile : public SettingsFileFixture {
protected:
    // Every reader of the Shade profile gives its built-in default.
    static void ExpectShadeDefaults() {
        const NimboluxINI profile(Shade);
        EXPECT_EQ(profile.ReadEnabled(), 1);
        EXPECT_EQ(profile.ReadMinPoints(), 100000);
        EXPECT_EQ(profile.ReadMinTime(), 5);
        EXPECT_EQ(profile.ReadMinIntensity(), 128);
        EXPECT_EQ(profile.ReadRuleSystemEnabled(4), 1);
        int minimum = 0, maximum = 0;
        profile.ReadCount(minimum, maximum);
        EXPECT_EQ(minimum, 1);
        EXPECT_EQ(maximum, 7);
        profile.ReadRules(1, minimum, maximum);
        EXPECT_EQ(minimum, 2);
        EXPECT_EQ(maximum, 16);
        double scaleMinimum = 0, scaleMaximum = 0;
        profile.ReadScale(scaleMinimum, scaleMaximum);
        EXPECT_EQ(scaleMinimum, 0.5);
        EXPECT_EQ(scaleMaximum, 2.0);
        EXPECT_EQ(profile.ReadCentre(), 0.8);
    }
};

TEST_F(HandEditedFile, OverlongValuesAreCutAndFallBack) {
    // Only 255 characters of a value are seen: the second number of this count lies beyond them,
    // and what is left of the scale's exponent and the rules' minimum is far too large.
    WriteIni(
        "[Screen Saver.Nimbolux]\n"
        "Shade.Count=2" +
        std::string(300, ' ') +
        "5\n"
        "Shade.Scale=1e" +
        std::string(400, '9') +
        " 2\n"
        "Shade.Centre=" +
        std::string(100000, 'x') +
        "\n"
        "Shade.Rules1=" +
        std::string(5000, '7') + " 8\n");
    ExpectShadeDefaults();
}

TEST_F(HandEditedFile, OverlongValueWithAGoodStartIsTaken) {
    WriteIni("[Screen Saver.Nimbolux]\nShade.Count=2 5" + std::string(100000, ' ') + "x\n");
    int minimum = 0, maximum = 0;
    NimboluxINI(Shade).ReadCount(minimum, maximum);
    EXPECT_EQ(minimum, 2);
    EXPECT_EQ(maximum, 5);
}

TEST_F(HandEditedFile, BinaryBytesFallBack) {
    std::string junk;
    for (int byte = 0; byte < 256; ++byte) junk += static_cast<char>(byte);
    WriteIni(junk + "\n[Screen Saver.Nimbolux]\n" + junk +
             "\n"
             "Shade.Count=\x01\x02\xff\n"
             "Shade.Scale=\xff"
             "0.5 1\n"
             "Shade.Centre=\x80\n"
             "Shade.Rules1=\x7f 9\n" +
             junk + "\n");
    ExpectShadeDefaults();
}

TEST_F(HandEditedFile, MissingFileGivesDefaults) {
    ExpectShadeDefaults();
    EXPECT_FALSE(std::filesystem::exists(IniPath()));
}

TEST_F(HandEditedFile, MissingWindowsDirectoryGivesDefaults) {
    std::filesystem::remove_all(windowsDirectory);
    ExpectShadeDefaults();
    NimboluxINI(Shade).WriteMinTime(9);  // may fail; must not crash
}

// Reading as the superuser ignores file permissions, so there the check runs in a child process
// that has given them up. Exit code 0: defaults; 1: stored values; 2: could not give them up;
// 3: the file was readable after all.
int ReadShadeAsOrdinaryUser(const std::filesystem::path& iniPath) {
    const pid_t child = fork();
    if (child == 0) {
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
        if (std::ifstream(iniPath).is_open()) _exit(3);
        const NimboluxINI profile(Shade);
        int minimum = 0, maximum = 0;
        profile.ReadCount(minimum, maximum);
        _exit(profile.ReadMinTime() == 5 && minimum == 1 && maximum == 7 ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(HandEditedFile, UnreadableFileGivesDefaults) {
    WriteIni("[Screen Saver.Nimbolux]\nShade.MinTime=9\nShade.Count=2 3\n");
    std::filesystem::permissions(IniPath(), std::filesystem::perms::none);
    if (geteuid() != 0) {
        ExpectShadeDefaults();
        return;
    }
    std::filesystem::permissions(windowsDirectory, std::filesystem::perms::others_exec,
                                 std::filesystem::perm_options::add);
    const int result = ReadShadeAsOrdinaryUser(IniPath());
    if (result == 2 || result == 3) GTEST_SKIP() << "cannot make the file unreadable here";
    EXPECT_EQ(result, 0);
}

TEST_F(HandEditedFile, DirectoryInPlaceOfTheFile) {
    std::filesystem::create_directory(IniPath());
    ExpectShadeDefaults();
    NimboluxINI(Shade).WriteCount(2, 3);
    EXPECT_TRUE(std::filesystem::is_directory(IniPath()));
    ExpectShadeDefaults();
}

}  // namespace
