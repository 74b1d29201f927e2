#include "tests/app/SaverSettingsFixture.h"

#include <cstdlib>
#include <fstream>

void SaverSettingsFixture::SetUp() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "nimbolux-saver-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    windowsDirectory = pattern;
    setenv("NIMBOLUX_WINDIR", windowsDirectory.c_str(), 1);
    setenv("NIMBOLUX_SEED", "1234", 1);
    WriteSettings("");
}

void SaverSettingsFixture::TearDown() {
    unsetenv("NIMBOLUX_WINDIR");
    std::error_code ignored;
    std::filesystem::remove_all(windowsDirectory, ignored);
}

void SaverSettingsFixture::WriteSettings(const std::string& lines) const {
    std::ofstream file(windowsDirectory / "control.ini", std::ios::binary);
    file << "[Screen Saver.Nimbolux]\n" << lines;
}
