// Gives each profile test its own Windows directory (NIMBOLUX_WINDIR) and helpers to put text
// into a profile file and read it back byte for byte.
#ifndef NIMBOLUX_TESTS_PLATFORM_KERNEL_PROFILEFIXTURE_H
#define NIMBOLUX_TESTS_PLATFORM_KERNEL_PROFILEFIXTURE_H

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

class ProfileFile : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::filesystem::path IniPath() const { return directory / "control.ini"; }
    void WriteFile(const std::string& text) const { WriteFileAt(IniPath(), text); }
    std::string FileText() const { return FileTextAt(IniPath()); }
    static void WriteFileAt(const std::filesystem::path& path, const std::string& text);
    static std::string FileTextAt(const std::filesystem::path& path);
    // Names in the directory other than the file and its lock: left-over temporary files.
    std::vector<std::string> StrayFiles() const;

    std::filesystem::path directory;
};

#endif
