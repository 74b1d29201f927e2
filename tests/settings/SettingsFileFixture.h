// Gives each test its own Windows directory (NIMBOLUX_WINDIR) and helpers to write and inspect
// the "control.ini" in it.
#ifndef NIMBOLUX_TESTS_SETTINGS_SETTINGSFILEFIXTURE_H
#define NIMBOLUX_TESTS_SETTINGS_SETTINGSFILEFIXTURE_H

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

class SettingsFileFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::filesystem::path IniPath() const { return windowsDirectory / "control.ini"; }
    void WriteIni(const std::string& contents) const;
    std::string IniText() const;
    // The raw text of a key in section "Screen Saver.Nimbolux", or "<absent>".
    std::string StoredValue(const char* key) const;

    std::filesystem::path windowsDirectory;
};

#endif
