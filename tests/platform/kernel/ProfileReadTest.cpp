// Reading private-profile files: names without regard to case or blanks, quotes, the integer
// rule, truncation to the buffer, defaults, and listing sections and keys.
#include "kernel/ProfileFixture.h"

#include <windows.h>

#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <optional>
#include <string>

namespace {

const char kSection[] = "Screen Saver.Nimbolux";

// The [Other] part splits the saver's section in two, and the second header differs in case and
// inner blanks; lookups must still treat both parts as one section.
const char kProfile[] =
    "; settings of the saver\n"
    "[Screen Saver.Nimbolux]\n"
    "Solid.Count=3 12\n"
    "  Shade.MinPoints  =   100000   \n"
    "Intensity.Enabled=\"1\"\n"
    "Quoted='hello world'\n"
    "HalfQuote=\"abc\n"
    "Empty=\n"
    "Negative=-42\n"
    "Plus=+7\n"
    "Word=yes\n"
    "Digits=12abc\n"
    "Hex=0x1F\n"
    "Huge=99999999999\n"
    "HugeNegative=-99999999999\n"
    "no equals sign here\n"
    ";Commented=5\n"
    "Tab\t=\tx\t\r\n"
    "Twice=first\n"
    "Twice=second\n"
    "Long=0123456789\n"
    "\n"
    "[Other]\n"
    "Solid.Count=9 9\n"
    "[ screen saver.NIMBOLUX ]\n"
    "Later=from the second part\n";

// A null defaultValue is allowed; size is the buffer size passed to the call, terminating NUL
// included.
struct StringCase {
    const char* section;
    const char* key;
    const char* defaultValue;
    DWORD size;
    std::string expected;
};

class ProfileRead : public ProfileFile {
protected:
    void SetUp() override {
        ProfileFile::SetUp();
        WriteFile(kProfile);
    }

    static std::string ReadString(const StringCase& c, DWORD* length) {
        // Eight bytes more than the call is told about, all '#', so that a write beyond c.size
        // shows as a changed byte instead of damaging memory.
        std::string buffer(c.size + 8, '#');
        *length = GetPrivateProfileStringA(c.section, c.key, c.defaultValue, buffer.data(), c.size,
                                           "control.ini");
        EXPECT_EQ(buffer[*length], '\0');
        EXPECT_EQ(buffer[c.size], '#') << "wrote past the buffer";
        return buffer.substr(0, *length);
    }
};

TEST_F(ProfileRead, StringValuesFollowTheWin32Rules) {
    // Where a key appears twice, the first line wins. A key with an empty value yields the empty
    // string, not the default. A lone opening quote is kept, while a matching pair is stripped.
    // Defaults lose their trailing blanks and are cut to the buffer like values: size 5 leaves
    // four characters and the NUL, so "0123456789" gives "0123" and "long default" gives "long".
    const StringCase cases[] = {
        {kSection, "Solid.Count", "", 256, "3 12"},
        {"SCREEN SAVER.nimbolux", "solid.COUNT", "", 256, "3 12"},
        {kSection, "Shade.MinPoints", "", 256, "100000"},
        {kSection, "  Shade.MinPoints ", "", 256, "100000"},
        {kSection, "Intensity.Enabled", "", 256, "1"},
        {kSection, "Quoted", "", 256, "hello world"},
        {kSection, "HalfQuote", "", 256, "\"abc"},
        {kSection, "Empty", "dflt", 256, ""},
        {kSection, "Tab", "", 256, "x"},
        {kSection, "Twice", "", 256, "first"},
        {kSection, "Later", "", 256, "from the second part"},
        {"Other", "Solid.Count", "", 256, "9 9"},
        {kSection, "Missing", "fallback", 256, "fallback"},
        {kSection, "Missing", "trailing blanks   ", 256, "trailing blanks"},
        {kSection, "Missing", nullptr, 256, ""},
        {"No Such Section", "Solid.Count", "none", 256, "none"},
        {kSection, "no equals sign here", "none", 256, "none"},
        {kSection, ";Commented", "none", 256, "none"},
        {kSection, "Long", "", 11, "0123456789"},
        {kSection, "Long", "", 5, "0123"},
        {kSection, "Long", "", 1, ""},
        {kSection, "Missing", "long default", 5, "long"},
    };
    for (const StringCase& c : cases) {
        SCOPED_TRACE(std::string(c.section) + " / " + c.key + " / size " + std::to_string(c.size));
        DWORD length = 0;
        EXPECT_EQ(ReadString(c, &length), c.expected);
        EXPECT_EQ(length, c.expected.size());
    }
}

TEST_F(ProfileRead, IntegersAreTheLeadingNumberOfTheValue) {
    // Reading stops at the first character that is not part of the number: "3 12" gives 3, "12abc"
    // gives 12 and "0x1F" gives 0. A key that exists without a leading number gives 0, and only a
    // missing key gives the default 77. Numbers out of range are clamped to INT_MAX or INT_MIN,
    // not wrapped.
    const struct {
        const char* key;
        int expected;
    } cases[] = {
        {"Solid.Count", 3},
        {"Shade.MinPoints", 100000},
        {"Intensity.Enabled", 1},
        {"Negative", -42},
        {"Plus", 7},
        {"Word", 0},
        {"Digits", 12},
        {"Hex", 0},
        {"Empty", 0},
        {"Huge", INT_MAX},
        {"HugeNegative", INT_MIN},
        {"Missing", 77},
        {"SHADE.minpoints", 100000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // The call returns UINT, so the cast brings -42 back from its unsigned form.
        EXPECT_EQ(static_cast<int>(GetPrivateProfileIntA(kSection, c.key, 77, "control.ini")),
                  c.expected);
    }
    // A negative default passes through unchanged as its unsigned bit pattern.
    EXPECT_EQ(GetPrivateProfileIntA("Other", "Missing", -5, "control.ini"), static_cast<UINT>(-5));
}

TEST_F(ProfileRead, NullSectionListsSectionsAndNullKeyListsKeys) {
    char buffer[512];
    DWORD length =
        GetPrivateProfileStringA(nullptr, nullptr, "", buffer, sizeof buffer, "control.ini");
    // The saver's section is listed once although it has two headers, spelled as in the first. The
    // list is 21 + 1 + 5 + 1 = 28 bytes, which is the returned length; the closing NUL is the 29th
    // and is not counted.
    EXPECT_EQ(std::string(buffer, length + 1), std::string("Screen Saver.Nimbolux\0Other\0\0", 29));

    // Lower case "other" finds [Other]; its single key gives 11 characters and a NUL, so the
    // length is 12.
    length = GetPrivateProfileStringA("other", nullptr, "", buffer, sizeof buffer, "control.ini");
    EXPECT_EQ(std::string(buffer, length + 1), std::string("Solid.Count\0\0", 13));
}

TEST_F(ProfileRead, ListsCutShortEndInTwoNulsAndReturnSizeMinusTwo) {
    char buffer[32];
    std::fill(std::begin(buffer), std::end(buffer), '#');
    // Of the 10 bytes, 8 hold "Screen S" and the last 2 are NULs; the length 8 is how a caller
    // recognises a list that was cut short.
    DWORD length = GetPrivateProfileStringA(nullptr, nullptr, "", buffer, 10, "control.ini");
    EXPECT_EQ(length, 8u);
    EXPECT_EQ(std::string(buffer, 10), std::string("Screen S\0\0", 10));
    EXPECT_EQ(buffer[10], '#');

    // The header without a name must not appear in the list, since an empty name would look like
    // the list's end.
    WriteFile("[ab]\n[]\n[cd]\n");
    std::fill(std::begin(buffer), std::end(buffer), '#');
    length = GetPrivateProfileStringA(nullptr, nullptr, "", buffer, 4, "control.ini");
    EXPECT_EQ(length, 2u);
    EXPECT_EQ(std::string(buffer, 5), std::string("ab\0\0#", 5));
    // The whole list needs exactly 7 bytes: "ab", NUL, "cd", NUL and the closing NUL. With 7 it
    // fits and returns 6, so an exact fit is not treated as cut short.
    length = GetPrivateProfileStringA(nullptr, nullptr, "", buffer, 7, "control.ini");
    EXPECT_EQ(length, 6u);
    EXPECT_EQ(std::string(buffer, 7), std::string("ab\0cd\0\0", 7));

    // The keys of an unknown section are an empty list, which still ends in two NULs.
    length = GetPrivateProfileStringA("No Such Section", nullptr, "", buffer, 10, "control.ini");
    EXPECT_EQ(length, 0u);
    EXPECT_EQ(std::string(buffer, 2), std::string("\0\0", 2));
}

// Every buffer size, for values and both kinds of list: nothing is written past the buffer,
// the result is NUL-terminated where the length says, and a list ends in two NULs.
TEST_F(ProfileRead, EveryBufferSizeIsRespected) {
    // The three kinds by index: the list of sections, the list of the saver's keys, and the value
    // of one key.
    const char* sections[] = {nullptr, kSection, kSection};
    const char* keys[] = {nullptr, nullptr, "Long"};
    for (int kind = 0; kind < 3; ++kind) {
        // Sizes run from room for the NUL alone to well past the longest of the three results, so
        // every cut position is met.
        for (DWORD size = 1; size < 200; ++size) {
            SCOPED_TRACE(std::to_string(kind) + " size " + std::to_string(size));
            // The one extra byte at index size is the guard that must stay '#'.
            std::string buffer(size + 1, '#');
            DWORD length = GetPrivateProfileStringA(sections[kind], keys[kind], "", buffer.data(),
                                                    size, "control.ini");
            ASSERT_EQ(buffer[size], '#');
            ASSERT_LT(length, size);
            ASSERT_EQ(buffer[length], '\0');
            // A whole list counts the NUL after its last name; one cut short ends in two more.
            if (keys[kind] == nullptr && size >= 2) {
                // A cut can fall just after a name's own NUL, as at size 24, where "Screen
                // Saver.Nimbolux" and its NUL fill 22 bytes. This then counts as whole, and the
                // two NULs still stand at length - 1 and length.
                bool whole = length > 0 && buffer[length - 1] == '\0';
                ASSERT_TRUE(whole || (length + 1 < size && buffer[length + 1] == '\0'));
            }
        }
    }
}

TEST_F(ProfileFile, MissingFileGivesDefaultsAndFileNotFound) {
    char buffer[16];
    // A missing file is no failure for the caller: the default is copied and its length returned,
    // and only the last error tells that there was no file.
    EXPECT_EQ(GetPrivateProfileStringA("S", "K", "dflt", buffer, sizeof buffer, "control.ini"), 4u);
    EXPECT_STREQ(buffer, "dflt");
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(GetPrivateProfileIntA("S", "K", 12, "control.ini"), 12u);
    EXPECT_EQ(GetPrivateProfileStringA(nullptr, nullptr, "", buffer, sizeof buffer, "control.ini"),
              0u);
    EXPECT_EQ(std::string(buffer, 2), std::string("\0\0", 2));
}

TEST_F(ProfileFile, AFileNameWithADirectoryIsUsedAsGiven) {
    WriteFileAt(directory / "elsewhere.ini", "[S]\nK=5\n");
    // With the variable gone, the key can be found only through the directory in the name itself.
    unsetenv("NIMBOLUX_WINDIR");
    EXPECT_EQ(GetPrivateProfileIntA("S", "K", 0, (directory / "elsewhere.ini").c_str()), 5u);
}

// Hand-edited and damaged files: nothing crashes, readable keys are found, the rest defaults.
TEST_F(ProfileFile, DamagedFilesGiveDefaults) {
    // The explicit length 11 is needed because the text begins with a NUL, where a plain C string
    // would end. Its closing line break lets [S] start a line of its own.
    std::string binary("\x00\xff\xfe[\x01\x02]\x00=\x00\n", 11);
    std::string overlong(1 << 20, 'x');
    // Two damaged lines follow the good keys: one of 1 MiB without an equals sign, and one whose
    // key and value are 1 MiB each. K2 comes after both, so finding it proves that reading went on
    // past them.
    WriteFile(binary + "[S]\nK=5\nNul=ab" + std::string(1, '\0') + "cd\n" + overlong + "\n" +
              overlong + "=" + overlong + "\nK2=7\n");
    char buffer[16];
    EXPECT_EQ(GetPrivateProfileIntA("S", "K", 0, "control.ini"), 5u);
    EXPECT_EQ(GetPrivateProfileIntA("S", "K2", 0, "control.ini"), 7u);
    // The value ends at the NUL inside the line, so "cd" is not part of it and the length is 2.
    EXPECT_EQ(GetPrivateProfileStringA("S", "Nul", "", buffer, sizeof buffer, "control.ini"), 2u);
    EXPECT_STREQ(buffer, "ab");
    EXPECT_EQ(GetPrivateProfileIntA("S", "Missing", 3, "control.ini"), 3u);

    std::filesystem::remove(IniPath());
    // A plain blocking open of a FIFO for reading waits until someone opens it for writing, and
    // nobody does here.
    ASSERT_EQ(mkfifo(IniPath().c_str(), 0600), 0);
    EXPECT_EQ(GetPrivateProfileIntA("S", "K", 9, "control.ini"), 9u);  // does not hang
    EXPECT_FALSE(WritePrivateProfileStringA("S", "K", "1", "control.ini"));

    std::filesystem::remove(IniPath());
    // A directory can often be opened for reading like a file, but it holds no text, so the
    // defaults must come back.
    std::filesystem::create_directory(IniPath());
    EXPECT_EQ(GetPrivateProfileIntA("S", "K", 9, "control.ini"), 9u);
    EXPECT_EQ(GetPrivateProfileStringA("S", "K", "d", buffer, sizeof buffer, "control.ini"), 1u);
}

TEST_F(ProfileFile, OversizedFileIsNotLoaded) {
    // K=5 stands at the very start, before 17 MiB of filler. Getting 9 shows that a file over the
    // limit is refused as a whole, not read up to the limit.
    WriteFile("[S]\nK=5\n" + std::string(17u << 20, ';'));
    EXPECT_EQ(GetPrivateProfileIntA("S", "K", 9, "control.ini"), 9u);
}

// Sets an environment variable for the length of a scope.
class ScopedEnvironment {
public:
    // A null value unsets the variable. The old value is copied before setenv(), because that call
    // may invalidate the pointer getenv() gave.
    ScopedEnvironment(const char* name, const char* value) : name(name) {
        if (const char* previous = getenv(name)) old = previous;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // Scopes on the same variable may be nested: destructors run in reverse order, so each puts
    // back what it found.
    ~ScopedEnvironment() {
        if (old)
            setenv(name, old->c_str(), 1);
        else
            unsetenv(name);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* name;
    // No value means the variable was unset before, which differs from set but empty.
    std::optional<std::string> old;
};

TEST_F(ProfileFile, WindowsDirectoryFollowsTheEnvironment) {
    char buffer[MAX_PATH];
    // When the path fits, the result is its length without the NUL.
    EXPECT_EQ(GetWindowsDirectoryA(buffer, sizeof buffer), directory.string().size());
    EXPECT_EQ(directory.string(), buffer);
    // When it does not fit, the result is the size needed, NUL included, hence one more than
    // above.
    EXPECT_EQ(GetWindowsDirectoryA(buffer, 3), directory.string().size() + 1);

    // Removing the fixture's override brings the fallbacks into play: first XDG_CONFIG_HOME, then
    // .config below HOME.
    ScopedEnvironment noWindir("NIMBOLUX_WINDIR", nullptr);
    ScopedEnvironment home("HOME", "/home/someone");
    {
        ScopedEnvironment xdg("XDG_CONFIG_HOME", "/xdg/config");
        GetWindowsDirectoryA(buffer, sizeof buffer);
        EXPECT_STREQ(buffer, "/xdg/config/nimbolux");
    }
    // Unset, empty and relative values are all passed over in favour of HOME.
    for (const char* ignored : {static_cast<const char*>(nullptr), "", "relative/config"}) {
        ScopedEnvironment xdg("XDG_CONFIG_HOME", ignored);
        GetWindowsDirectoryA(buffer, sizeof buffer);
        EXPECT_STREQ(buffer, "/home/someone/.config/nimbolux");
    }
}

TEST_F(ProfileFile, StateDirectoryFollowsTheEnvironment) {
    // The home directory has to exist, or no state directory is given below it, so a real one is
    // made inside the test's directory.
    const std::string someone = (directory / "someone").string();
    std::filesystem::create_directories(someone);
    ScopedEnvironment home("HOME", someone.c_str());
    char buffer[MAX_PATH];
    {
        ScopedEnvironment xdg("XDG_STATE_HOME", "/xdg/state");
        const std::string expected = "/xdg/state/nimbolux";
        EXPECT_EQ(GetStateDirectoryA(buffer, sizeof buffer), expected.size());
        EXPECT_EQ(buffer, expected);
        // Too small a buffer gets the needed size with the NUL, the same rule as for the Windows
        // directory.
        EXPECT_EQ(GetStateDirectoryA(buffer, 3), expected.size() + 1);
    }
    for (const char* ignored : {static_cast<const char*>(nullptr), "", "relative/state"}) {
        ScopedEnvironment xdg("XDG_STATE_HOME", ignored);
        GetStateDirectoryA(buffer, sizeof buffer);
        EXPECT_EQ(buffer, someone + "/.local/state/nimbolux");
    }
}

// A daemon's user may have a home that does not exist: nothing is to be recorded there, and
// nothing made, unless the state directory is named outright.
TEST_F(ProfileFile, NoStateDirectoryBelowAHomeThatDoesNotExist) {
    // This path is only named, not created, so its later absence proves that the call made
    // nothing.
    const std::string absent = (directory / "nonexistent").string();
    ScopedEnvironment home("HOME", absent.c_str());
    ScopedEnvironment xdg("XDG_STATE_HOME", nullptr);
    char buffer[MAX_PATH] = "unchanged";
    // Zero means that there is no directory to use.
    EXPECT_EQ(GetStateDirectoryA(buffer, sizeof buffer), 0u);
    EXPECT_FALSE(std::filesystem::exists(absent));
    // An absolute XDG_STATE_HOME needs no home, so the path is given although HOME still names
    // nothing. This object is destroyed before xdg, which then restores the variable's first
    // value.
    ScopedEnvironment named("XDG_STATE_HOME", "/xdg/state");
    EXPECT_EQ(GetStateDirectoryA(buffer, sizeof buffer), std::strlen("/xdg/state/nimbolux"));
}

}  // namespace
