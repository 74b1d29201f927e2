// Latin-1 and UTF-8 both ways, and the resolution the Xft.dpi resource sets.
#include <gtest/gtest.h>

#include "backend/x11/X11Dpi.h"
#include "backend/x11/X11Text.h"

namespace platform::x11 {
namespace {

TEST(X11Text, Latin1FromUtf8ReplacesWhatLatin1CannotWrite) {
    const struct {
        std::string utf8;
        std::string latin1;
    } cases[] = {
        {"plain", "plain"},
        {"Caf\xc3\xa9", "Caf\xe9"},
        {"\xc3\xbf\xc2\xa0", "\xff\xa0"},
        {"\xe2\x82\xac", "?"},        // the euro sign
        {"\xf0\x9f\x98\x80!", "?!"},  // beyond the basic plane
        {"\xc3", "?"},                // cut short
        {"\xc3(", "?("},              // not followed by a continuation byte
        {"\x80\xbf", "??"},           // continuation bytes alone
        {"\xff", "?"},
    };
    for (const auto& test : cases) EXPECT_EQ(Latin1FromUtf8(test.utf8), test.latin1) << test.utf8;
}

TEST(X11Text, EveryLatin1CharacterSurvivesTheRoundTrip) {
    std::string all;
    for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
    EXPECT_EQ(Latin1FromUtf8(Utf8FromLatin1(all)), all);
}

TEST(X11Dpi, XftDpiFromTheResourceString) {
    const struct {
        const char* resources;
        int dpi;
    } cases[] = {
        {"Xft.dpi:\t144\n", 144},
        {"Xft.antialias:\t1\nXft.dpi:\t120\nXft.hinting:\t1\n", 120},
        {"Xft.dpi: 96.6\n", 97},
        {"Xft.hinting:\t1\n", 0},
        {"Xft.dpi:\tlarge\n", 0},
        {"Xft.dpi:\t10\n", 0},
        {"Xft.dpi:\t9600\n", 0},
        {"", 0},
        {nullptr, 0},
    };
    for (const auto& test : cases)
        EXPECT_EQ(DpiFromResourceString(test.resources), test.dpi)
            << (test.resources ? test.resources : "(none)");
}

}  // namespace
}  // namespace platform::x11
