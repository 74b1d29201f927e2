#include "SettingsFileFixture.h"

#include <windows.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

void SettingsFileFixture::SetUp() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "nimbolux-settings-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    windowsDirectory = pattern;
    setenv("NIMBOLUX_WINDIR", windowsDirectory.c_str(), 1);
}

void SettingsFileFixture::TearDown() {
    unsetenv("NIMBOLUX_WINDIR");
    std::error_code ignored;
    std::filesystem::permissions(IniPath(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(windowsDirectory, ignored);
}

void SettingsFileFixture::WriteIni(const std::string& contents) const {
    std::ofstream file(IniPath(), std::ios::binary);
    file << contents;
}

std::string SettingsFileFixture::IniText() const {
    std::ifstream file(IniPath(), std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string SettingsFileFixture::StoredValue(const char* key) const {
    char value[1024];
    GetPrivateProfileStringA("Screen Saver.Nimbolux", key, "<absent>", value, sizeof value,
                             "control.ini");
    return value;
}
