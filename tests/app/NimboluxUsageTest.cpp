// --help, -h and --version are answered from the command-line tail; every other tail, the
// saver's own switches among them, is left to the application object.
#include "app/NimboluxUsage.h"

#include <gtest/gtest.h>

#include <sstream>

#include "NimboluxVersion.h"

namespace {

std::string Printed(const char* commandLine, bool* answered = nullptr) {
    std::ostringstream out;
    const bool printed = NimboluxPrintInformation(commandLine, out);
    if (answered) *answered = printed;
    return out.str();
}

TEST(NimboluxUsage, HelpNamesTheModesTheEnvironmentAndTheFiles) {
    for (const char* line : {"--help", "-h", "--help extra words", "-h\t/s"}) {
        bool answered = false;
        const std::string text = Printed(line, &answered);
        EXPECT_TRUE(answered) << line;
        EXPECT_EQ(text.rfind("Usage: nimbolux ", 0), 0u) << line;
        for (const char* mention :
             {"/s", "/c", "/p", "--version", "XSCREENSAVER_WINDOW", "NIMBOLUX_WINDIR",
              "NIMBOLUX_BACKEND", "control.ini", "NIMBOLUX.HLP", "history"})
            EXPECT_NE(text.find(mention), std::string::npos) << mention;
    }
}

TEST(NimboluxUsage, VersionIsTheProjectsVersion) {
    bool answered = false;
    EXPECT_EQ(Printed("--version", &answered), "nimbolux " NIMBOLUX_VERSION "\n");
    EXPECT_TRUE(answered);
}

TEST(NimboluxUsage, TheSaversSwitchesAndEverythingElseAreNotAnswered) {
    for (const char* line : {"", "/s", "-s", "S", "/c", "/c:1234", "-c", "/p 1234", "/", "-", "//s",
                             "h", "/h", "-H", "--HELP", "--helpme", "--versions", "x --help"}) {
        bool answered = true;
        EXPECT_EQ(Printed(line, &answered), "") << line;
        EXPECT_FALSE(answered) << line;
    }
    bool answered = true;
    EXPECT_EQ(Printed(nullptr, &answered), "");
    EXPECT_FALSE(answered);
}

}  // namespace
