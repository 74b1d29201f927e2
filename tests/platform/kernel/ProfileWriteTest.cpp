// Writing private-profile files: keys replaced where they are, added to their section or in a
// new section, deleted with their section; every other byte of the file kept.
#include "kernel/ProfileFixture.h"

#include <windows.h>

#include <sys/stat.h>

#include <string>

namespace {

// Uneven blanks, an indented key, a comment and blank lines are there on purpose: a writer that
// parsed the file and printed it anew would lose them and fail the comparisons.
const char kHandEdited[] =
    "; Nimbolux settings, edited by hand\n"
    "[Desktop]\n"
    "Pattern=(None)\n"
    "\n"
    "[Screen Saver.Nimbolux]\n"
    "  solid.mincount =  3 12   \n"
    "; keep this comment\n"
    "Shade.Enabled=1\n"
    "\n"
    "[Colors]\n"
    "Background=0 0 0\n";

// A null value asks for the key to be deleted, and a null key for the whole section; expected is
// the complete file afterwards.
struct WriteCase {
    const char* name;
    const char* section;
    const char* key;
    const char* value;
    std::string expected;
};

TEST_F(ProfileFile, WritesChangeOnlyTheirOwnLines) {
    const std::string before = kHandEdited;
    // Replacing keeps the line up to and including the blanks after the equals sign, but not those
    // after the old value. A new key goes before the blank line that closes its section, and a new
    // section is set off by a blank line. Deleting a section takes its closing blank line too,
    // while deleting a key takes its own line alone.
    const WriteCase cases[] = {
        {"replace keeps spelling and spacing", "screen saver.nimbolux", "Solid.MinCount", "1 7",
         "; Nimbolux settings, edited by hand\n[Desktop]\nPattern=(None)\n\n"
         "[Screen Saver.Nimbolux]\n  solid.mincount =  1 7\n; keep this comment\n"
         "Shade.Enabled=1\n\n[Colors]\nBackground=0 0 0\n"},
        {"new key ends its section", "Screen Saver.Nimbolux", "Intensity.Enabled", "0",
         "; Nimbolux settings, edited by hand\n[Desktop]\nPattern=(None)\n\n"
         "[Screen Saver.Nimbolux]\n  solid.mincount =  3 12   \n; keep this comment\n"
         "Shade.Enabled=1\nIntensity.Enabled=0\n\n[Colors]\nBackground=0 0 0\n"},
        {"new section at the end", "New Section", "Key", "v", before + "\n[New Section]\nKey=v\n"},
        {"null value deletes the key", "Screen Saver.Nimbolux", "Shade.Enabled", nullptr,
         "; Nimbolux settings, edited by hand\n[Desktop]\nPattern=(None)\n\n"
         "[Screen Saver.Nimbolux]\n  solid.mincount =  3 12   \n; keep this comment\n"
         "\n[Colors]\nBackground=0 0 0\n"},
        {"null key deletes the section", "DESKTOP", nullptr, nullptr,
         "; Nimbolux settings, edited by hand\n"
         "[Screen Saver.Nimbolux]\n  solid.mincount =  3 12   \n; keep this comment\n"
         "Shade.Enabled=1\n\n[Colors]\nBackground=0 0 0\n"},
        {"deleting what is not there changes nothing", "Nowhere", "Key", nullptr, before},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the same text, so no case depends on the one before.
        WriteFile(before);
        EXPECT_TRUE(WritePrivateProfileStringA(c.section, c.key, c.value, "control.ini"));
        EXPECT_EQ(FileText(), c.expected);
    }
}

TEST_F(ProfileFile, WriteCreatesTheDirectoryTheFileAndTheSection) {
    // Neither level exists yet, so the write has to create both; teardown still removes them, as
    // they lie below the test's directory.
    std::filesystem::path nested = directory / "a" / "b";
    setenv("NIMBOLUX_WINDIR", nested.c_str(), 1);
    EXPECT_TRUE(WritePrivateProfileStringA("Screen Saver.Nimbolux", "Solid.Scale",
                                           "0.500000 2.000000", "control.ini"));
    // In a new file the section starts at the first byte, without the blank line that sets it off
    // in a file with text.
    EXPECT_EQ(FileTextAt(nested / "control.ini"),
              "[Screen Saver.Nimbolux]\nSolid.Scale=0.500000 2.000000\n");
    char buffer[64];
    GetPrivateProfileStringA("Screen Saver.Nimbolux", "Solid.Scale", "", buffer, sizeof buffer,
                             "control.ini");
    EXPECT_STREQ(buffer, "0.500000 2.000000");
}

TEST_F(ProfileFile, AddedLinesUseTheFilesLineBreaks) {
    WriteFile("[S]\r\nA=1\r\n");
    // The added line and the replaced one must both end in CR LF; a bare LF in either would show
    // in the comparison.
    EXPECT_TRUE(WritePrivateProfileStringA("S", "B", "2", "control.ini"));
    EXPECT_TRUE(WritePrivateProfileStringA("S", "A", "3", "control.ini"));
    EXPECT_EQ(FileText(), "[S]\r\nA=3\r\nB=2\r\n");
}

TEST_F(ProfileFile, ALastLineWithoutLineBreakGetsOne) {
    // Without a break added after "A=1", the new key would be glued to it as "A=1B=2".
    WriteFile("[S]\nA=1");
    EXPECT_TRUE(WritePrivateProfileStringA("S", "B", "2", "control.ini"));
    EXPECT_TRUE(WritePrivateProfileStringA("T", "C", "3", "control.ini"));
    EXPECT_EQ(FileText(), "[S]\nA=1\nB=2\n\n[T]\nC=3\n");
}

TEST_F(ProfileFile, ValuesThatWouldBreakTheFileAreRefused) {
    WriteFile("[S]\nA=1\n");
    // Written as it is, this value would end its line and open a section of its own.
    EXPECT_FALSE(WritePrivateProfileStringA("S", "A", "1\n[Injected]", "control.ini"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    // An equals sign in a key, or a closing bracket in a section name, would read back as a
    // different name.
    EXPECT_FALSE(WritePrivateProfileStringA("S", "A=B", "1", "control.ini"));
    EXPECT_FALSE(WritePrivateProfileStringA("S]", "A", "1", "control.ini"));
    EXPECT_FALSE(WritePrivateProfileStringA(nullptr, "A", "1", "control.ini"));
    // The refused writes must leave every byte in place.
    EXPECT_EQ(FileText(), "[S]\nA=1\n");
}

TEST_F(ProfileFile, ASymbolicLinkStaysAndItsTargetChanges) {
    std::filesystem::path target = directory / "kept-elsewhere.ini";
    WriteFileAt(target, "[S]\nA=1\n");
    std::filesystem::create_symlink(target, IniPath());
    // Renaming a new file over control.ini would replace the link with a plain file and leave the
    // target at A=1; both checks below guard against that.
    EXPECT_TRUE(WritePrivateProfileStringA("S", "A", "2", "control.ini"));
    EXPECT_TRUE(std::filesystem::is_symlink(IniPath()));
    EXPECT_EQ(FileTextAt(target), "[S]\nA=2\n");
}

TEST_F(ProfileFile, ReplacingKeepsTheFilesPermissions) {
    WriteFile("[S]\nA=1\n");
    // Mode 0600 is stricter than the 0644 a new file gets under the common umask 022, so a
    // replacement made with default rights would be noticed.
    chmod(IniPath().c_str(), 0600);
    EXPECT_TRUE(WritePrivateProfileStringA("S", "A", "2", "control.ini"));
    struct stat status {};
    ASSERT_EQ(stat(IniPath().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    // A successful replacement must not leave its temporary file behind.
    EXPECT_TRUE(StrayFiles().empty());
}

}  // namespace
