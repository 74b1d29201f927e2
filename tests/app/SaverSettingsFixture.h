// Gives each saver test its own Windows directory (NIMBOLUX_WINDIR) holding a "control.ini"
// with the keys the test asks for, a state directory inside it (XDG_STATE_HOME) and a fixed
// drawing seed (NIMBOLUX_SEED).
#ifndef NIMBOLUX_TESTS_APP_SAVERSETTINGSFIXTURE_H
#define NIMBOLUX_TESTS_APP_SAVERSETTINGSFIXTURE_H

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

class SaverSettingsFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the section "Screen Saver.Nimbolux" with these "Key=Value" lines.
    void WriteSettings(const std::string& lines) const;

    std::filesystem::path windowsDirectory;
    std::optional<std::string> previousStateHome;
};

#endif
