// What the default window procedure does with the messages the system leaves to it.
#include <gtest/gtest.h>

#include <windows.h>

#include "user/Support.h"

using usertest::RecordingClass;
using usertest::TheRecorder;

TEST(UserDefWindowProc, CloseDestroysAndTheCloseCommandBecomesClose) {
    RecordingClass cls;
    HWND byClose = cls.Create(WS_POPUP, 0, 0, 10, 10);
    SendMessageA(byClose, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(byClose));
    HWND byCommand = cls.Create(WS_POPUP, 0, 0, 10, 10);
    // Dropping the creation messages makes WM_SYSCOMMAND the first one recorded for this window.
    TheRecorder().Clear();
    SendMessageA(byCommand, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_FALSE(IsWindow(byCommand));
    auto messages = TheRecorder().Messages(byCommand);
    // At least three, because more messages may follow WM_DESTROY; the assertion also guards the
    // indexing below.
    ASSERT_GE(messages.size(), 3u);
    EXPECT_EQ(messages[0], static_cast<UINT>(WM_SYSCOMMAND));
    EXPECT_EQ(messages[1], static_cast<UINT>(WM_CLOSE));
    EXPECT_EQ(messages[2], static_cast<UINT>(WM_DESTROY));
}

TEST(UserDefWindowProc, AltF4AsksTheTopLevelWindowToClose) {
    RecordingClass cls;
    HWND parent = cls.Create(WS_POPUP, 0, 0, 10, 10);
    HWND child = cls.Create(WS_CHILD, 0, 0, 5, 5, parent);
    // The lParam is a repeat count of 1 plus bit 29, which says that Alt is held. The key goes to
    // the child to show that the request climbs to its top-level parent.
    SendMessageA(child, WM_SYSKEYDOWN, VK_F4, 1 | (1L << 29));
    MSG msg;
    // The close request is posted, so it is read from the queue. It is never dispatched, which
    // leaves the parent alive for DestroyWindow.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, parent);
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_SYSCOMMAND));
    EXPECT_EQ(msg.wParam, static_cast<WPARAM>(SC_CLOSE));
    DestroyWindow(parent);
}

TEST(UserDefWindowProc, AnswersTheHarmlessMessages) {
    RecordingClass cls;
    HWND hwnd = cls.Create(WS_POPUP, 0, 0, 10, 10);
    struct Case {
        UINT message;
        LRESULT expected;
    };
    // These calls go straight to the default procedure, past the recorder. WM_SYSCOMMAND with
    // wParam 0 names no command, so the window survives the loop.
    for (Case c : {Case{WM_NCCREATE, TRUE}, Case{WM_NCHITTEST, HTCLIENT}, Case{WM_SETCURSOR, FALSE},
                   Case{WM_MOUSEACTIVATE, MA_ACTIVATE}, Case{WM_ERASEBKGND, 0},
                   Case{WM_SYSCOMMAND, 0}, Case{WM_USER, 0}})
        EXPECT_EQ(DefWindowProcA(hwnd, c.message, 0, 0), c.expected) << c.message;
    DestroyWindow(hwnd);
}

TEST(UserDefWindowProc, KeepsTheWindowText) {
    RecordingClass cls;
    HWND hwnd = cls.Create(WS_POPUP, 0, 0, 10, 10);
    EXPECT_TRUE(SetWindowTextA(hwnd, "Nimbolux"));
    EXPECT_EQ(GetWindowTextLengthA(hwnd), 8);
    char small[5];
    // Five bytes hold four characters and the terminator, and the returned count leaves the
    // terminator out.
    EXPECT_EQ(GetWindowTextA(hwnd, small, sizeof(small)), 4);
    EXPECT_STREQ(small, "Nimb");
    DestroyWindow(hwnd);
    // A failed read must still empty the buffer, which holds "Nimb" from the call before.
    EXPECT_EQ(GetWindowTextA(hwnd, small, sizeof(small)), 0);
    EXPECT_STREQ(small, "");
}

TEST(UserDefWindowProc, ActivationFocusesTheWindow) {
    RecordingClass cls;
    HWND first = cls.Create(WS_POPUP | WS_VISIBLE, 0, 0, 10, 10);
    HWND second = cls.Create(WS_POPUP | WS_VISIBLE, 0, 0, 10, 10);
    EXPECT_EQ(GetForegroundWindow(), second);
    EXPECT_EQ(GetFocus(), second);
    // WM_ACTIVATE is sent on both gaining and losing activation, so the low word of wParam has to
    // be checked as well as the window.
    auto deactivations = TheRecorder().Of(WM_ACTIVATE);
    bool firstDeactivated = false;
    for (auto& r : deactivations)
        firstDeactivated |= r.hwnd == first && LOWORD(r.wParam) == WA_INACTIVE;
    EXPECT_TRUE(firstDeactivated);
    SetForegroundWindow(first);
    EXPECT_EQ(GetFocus(), first);
    DestroyWindow(first);
    DestroyWindow(second);
}
