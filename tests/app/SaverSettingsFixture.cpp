#include "tests/app/SaverSettingsFixture.h"

#include <cstdlib>
#include <fstream>

void SaverSettingsFixture::SetUp() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "nimbolux-saver-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    windowsDirectory = pattern;
    setenv("NIMBOLUX_WINDIR", windowsDirectory.c_str(), 1);
    // The saver records the fractals it shows: here, never in the user's own history.
    if (const char* state = std::getenv("XDG_STATE_HOME")) previousStateHome = state;
    setenv("XDG_STATE_HOME", (windowsDirectory / "state").c_str(), 1);
    setenv("NIMBOLUX_SEED", "1234", 1);
    WriteSettings("");
}

void SaverSettingsFixture::TearDown() {
    unsetenv("NIMBOLUX_WINDIR");
    if (previousStateHome)
        setenv("XDG_STATE_HOME", previousStateHome->c_str(), 1);
    else
        unsetenv("XDG_STATE_HOME");
    std::error_code ignored;
    std::filesystem::remove_all(windowsDirectory, ignored);
}

void SaverSettingsFixture::WriteSettings(const std::string& lines) const {
    std::ofstream file(windowsDirectory / "control.ini", std::ios::binary);
    file << "[Screen Saver.Nimbolux]\n" << lines;
}
