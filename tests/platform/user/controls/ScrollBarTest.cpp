// The scroll bar control: range and position calls, and what arrows, trough, thumb and keys
// tell the parent.
#include <gtest/gtest.h>

#include <windows.h>

#include "user/controls/ControlFixture.h"

namespace {

// Drives a horizontal scroll bar control by calls, mouse and keys, and checks what it tells its
// parent. MakeBar gives a bar with the range 0 to 765 at position 0. The parent's recorder
// collects the WM_HSCROLL messages, and Scrolls turns them into codes with positions while Codes
// keeps the codes alone. Both empty the recorder, so a test reads the messages of one action once.
struct Scroll {
    int code;
    int pos;
};

class ScrollBar : public controltest::ControlFixture {
protected:
    // 160 x 16: arrows of 16 at both ends, a thumb of 16 travelling 112 pixels.
    HWND MakeBar(DWORD style = SBS_HORZ | WS_TABSTOP) {
        HWND bar = Make("SCROLLBAR", "", style, 10, 10, 160, 16, 109);
        SetScrollRange(bar, SB_CTL, 0, 765, TRUE);
        return bar;
    }
    std::vector<Scroll> Scrolls(HWND bar) {
        std::vector<Scroll> out;
        // Keeps only messages that reached the parent and name this bar in lParam.
        for (const usertest::Recorded& r : usertest::TheRecorder().Of(WM_HSCROLL))
            if (r.hwnd == parent && reinterpret_cast<HWND>(r.lParam) == bar)
                out.push_back({LOWORD(r.wParam), static_cast<short>(HIWORD(r.wParam))});
        // Clears messages of every kind, not just the scrolling ones returned.
        usertest::TheRecorder().Clear();
        return out;
    }
    // Goes through Scrolls and so empties the recorder too; calling one after the other would find
    // nothing.
    std::vector<int> Codes(HWND bar) {
        std::vector<int> out;
        for (const Scroll& s : Scrolls(bar)) out.push_back(s.code);
        return out;
    }
};

TEST_F(ScrollBar, RangeAndPositionCallsClampAndReportThePrevious) {
    HWND bar = MakeBar();
    int low = -1, high = -1;
    EXPECT_TRUE(GetScrollRange(bar, SB_CTL, &low, &high));
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 765);
    // The result is the position before the call, here the starting 0.
    EXPECT_EQ(SetScrollPos(bar, SB_CTL, 128, TRUE), 0);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 128);
    // 9999 is cut to the top of the range, 765, and the result is still the 128 set before.
    EXPECT_EQ(SetScrollPos(bar, SB_CTL, 9999, TRUE), 128);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 765);
    EXPECT_EQ(SetScrollPos(bar, SB_CTL, -5, FALSE), 765);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 0);
    SetScrollPos(bar, SB_CTL, 700, FALSE);
    // 700 lies outside the new range of 0 to 100 and is cut to 100.
    SetScrollRange(bar, SB_CTL, 0, 100, FALSE);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 100) << "a new range takes the position with it";
    EXPECT_EQ(SendMessageA(bar, SBM_GETPOS, 0, 0), 100);
}

TEST_F(ScrollBar, CallsOnOtherBarsOrWindowsFail) {
    HWND bar = MakeBar();
    int low, high;
    SetLastError(0);
    // SB_HORZ means a window's own bar, which this control does not have; its range is reached by
    // SB_CTL only.
    EXPECT_FALSE(SetScrollRange(bar, SB_HORZ, 0, 10, FALSE));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_FALSE(GetScrollRange(nullptr, SB_CTL, &low, &high));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
    // The handle is made up, and the call answers 0 instead of failing loudly. A 0 can thus also
    // be a true position.
    EXPECT_EQ(GetScrollPos(reinterpret_cast<HWND>(static_cast<INT_PTR>(0x7777)), SB_CTL), 0);
}

TEST_F(ScrollBar, ArrowsAndTroughSendLineAndPageCodesThenEnd) {
    HWND bar = MakeBar();
    SetScrollPos(bar, SB_CTL, 383, TRUE);  // thumb in the middle
    Click(bar, 5, 8);
    Click(bar, 155, 8);
    // At 383 the thumb starts near 16 + 112 * 383 / 765 = 72 and ends near 88. So 30 is in the
    // trough before it and 130 in the trough after it, while 5 and 155 are on the arrows.
    Click(bar, 30, 8);
    Click(bar, 130, 8);
    EXPECT_EQ(Codes(bar),
              (std::vector<int>{SB_LINELEFT, SB_ENDSCROLL, SB_LINERIGHT, SB_ENDSCROLL, SB_PAGELEFT,
                                SB_ENDSCROLL, SB_PAGERIGHT, SB_ENDSCROLL}));
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 383) << "the parent moves the position, not the bar";
    EXPECT_EQ(GetFocus(), bar);
}

TEST_F(ScrollBar, AHeldArrowRepeats) {
    HWND bar = MakeBar();
    Press(bar, 155, 8);
    // The press gives one message, so three before the release show that the arrow repeats.
    // Releasing adds the end code, which makes at least four.
    usertest::PumpUntil([&] { return usertest::TheRecorder().Of(WM_HSCROLL).size() >= 3; }, 3000);
    Release();
    std::vector<int> codes = Codes(bar);
    ASSERT_GE(codes.size(), 4u);
    EXPECT_EQ(codes[0], SB_LINERIGHT);
    EXPECT_EQ(codes[2], SB_LINERIGHT);
    EXPECT_EQ(codes.back(), SB_ENDSCROLL);
}

TEST_F(ScrollBar, DraggingTheThumbTracksAndEndsWithItsPosition) {
    HWND bar = MakeBar();
    // At position 0 the thumb covers x 16 to 32, and this takes it by its middle. The press itself
    // sends nothing, as the count of four below shows.
    Press(bar, 16 + 8, 8);  // the thumb at position 0
    // Half of the 112 pixels of travel is half of 765, about 383. One pixel is worth nearly 7
    // positions, hence the tolerance below.
    MoveTo(bar, 16 + 8 + 56, 8);
    // 300 is far past the travel of 112, so the position stops at 765.
    MoveTo(bar, 16 + 8 + 300, 8);
    Release();
    std::vector<Scroll> got = Scrolls(bar);
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0].code, SB_THUMBTRACK);
    EXPECT_NEAR(got[0].pos, 383, 4);
    EXPECT_EQ(got[1].code, SB_THUMBTRACK);
    EXPECT_EQ(got[1].pos, 765);
    EXPECT_EQ(got[2].code, SB_THUMBPOSITION);
    EXPECT_EQ(got[2].pos, 765);
    EXPECT_EQ(got[3].code, SB_ENDSCROLL);
}

TEST_F(ScrollBar, KeysWithTheFocus) {
    HWND bar = MakeBar();
    SetFocus(bar);
    // Each key sends its code followed by SB_ENDSCROLL, as a click does. Home and End go to the
    // ends of the range with SB_LEFT and SB_RIGHT.
    Keys("{Left}{Right}{PgUp}{PgDn}{Home}{End}");
    EXPECT_EQ(Codes(bar), (std::vector<int>{SB_LINELEFT, SB_ENDSCROLL, SB_LINERIGHT, SB_ENDSCROLL,
                                            SB_PAGELEFT, SB_ENDSCROLL, SB_PAGERIGHT, SB_ENDSCROLL,
                                            SB_LEFT, SB_ENDSCROLL, SB_RIGHT, SB_ENDSCROLL}));
    EXPECT_EQ(SendMessageA(bar, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS);
}

TEST_F(ScrollBar, AsksItsParentForColours) {
    HWND bar = MakeBar();
    usertest::TheRecorder().Clear();
    // Invalidating and updating makes the bar paint at once, so the question is already recorded
    // on the next line. Clearing first keeps out any from earlier painting.
    InvalidateRect(bar, nullptr, TRUE);
    UpdateWindow(bar);
    auto asked = usertest::TheRecorder().Of(WM_CTLCOLORSCROLLBAR);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(reinterpret_cast<HWND>(asked[0].lParam), bar);
}

}  // namespace
