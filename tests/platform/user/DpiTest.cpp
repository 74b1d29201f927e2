// The display's resolution: the system's sizes (scroll bars, captions) and the dialog font, and
// with it the dialog units, grow with it, as they do on a high-resolution screen under Win32.
#include <gtest/gtest.h>

#include <windows.h>

#include "backend/headless/Headless.h"

namespace {

class DisplayDpi : public testing::Test {
protected:
    void SetUp() override {
        if (!platform::headless::Get()) GTEST_SKIP() << "needs NIMBOLUX_BACKEND=headless";
        previous = platform::CurrentBackend().Screen();
    }
    void TearDown() override {
        if (platform::headless::Get()) platform::headless::Reconfigure(previous);
    }
    void UseDpi(int dpi) {
        platform::ScreenInfo screen = previous;
        screen.dpiX = screen.dpiY = dpi;
        platform::headless::Reconfigure(screen);
    }
    platform::ScreenInfo previous;
};

TEST_F(DisplayDpi, SystemSizesAndDialogUnitsGrowWithIt) {
    const struct {
        int dpi;
        int scrollBar;
        int caption;
    } cases[] = {{96, 16, 19}, {120, 20, 24}, {144, 24, 29}, {192, 32, 38}};
    LONG previousUnits = 0;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.dpi);
        UseDpi(test.dpi);
        EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), test.scrollBar);
        EXPECT_EQ(GetSystemMetrics(SM_CYHSCROLL), test.scrollBar);
        EXPECT_EQ(GetSystemMetrics(SM_CXHTHUMB), test.scrollBar);
        EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION), test.caption);
        const LONG units = GetDialogBaseUnits();
        EXPECT_GT(HIWORD(units), HIWORD(previousUnits));
        EXPECT_GE(LOWORD(units), LOWORD(previousUnits));
        previousUnits = units;
    }
}

}  // namespace
