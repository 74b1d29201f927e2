// Message boxes: their layout for short and very long texts, and the answers given by key and
// by the close box, with the owner disabled and a box that ends cleanly when its owner goes.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>

#include "DialogFixture.h"
#include "backend/headless/Headless.h"
#include "user/Support.h"
#include "user/dialog/MessageBoxLayout.h"

using namespace dialogtest;
using platform::dialog::LayOutMessageBox;
using platform::dialog::MessageBoxLayout;
namespace headless = platform::headless;

namespace {

constexpr SIZE kUnits{8, 16};
constexpr SIZE kScreen{1024, 768};
constexpr SIZE kFrame{6, 24};

SIZE FixedCells(std::string_view text, int) {
    LONG lines = 1, widest = 0, width = 0;
    for (char c : text) {
        if (c == '\n') {
            ++lines;
            width = 0;
        } else {
            widest = std::max(widest, ++width);
        }
    }
    return SIZE{widest * kUnits.cx, lines * kUnits.cy};
}

MessageBoxLayout Lay(const std::string& text, std::size_t buttons = 1, bool icon = false) {
    return LayOutMessageBox(text, buttons, icon, kUnits, kScreen, kFrame, FixedCells);
}

bool Inside(const RECT& inner, SIZE client) {
    return inner.left >= 0 && inner.top >= 0 && inner.right <= client.cx &&
           inner.bottom <= client.cy;
}

}  // namespace

TEST(MessageBoxLayout, GrowsWithItsLinesAndItsLongestLine) {
    MessageBoxLayout one = Lay("Short");
    MessageBoxLayout three = Lay("Short\nA rather longer second line\nthird");
    EXPECT_EQ(three.text.bottom - three.text.top, 3 * (one.text.bottom - one.text.top));
    EXPECT_GT(three.client.cy, one.client.cy);
    EXPECT_GT(three.client.cx, one.client.cx);
    EXPECT_EQ(three.text.right - three.text.left, 27 * kUnits.cx);
}

TEST(MessageBoxLayout, ButtonsSitCentredBelowTheTextWithoutOverlapping) {
    MessageBoxLayout layout = Lay("Question?", 3, true);
    ASSERT_EQ(layout.buttons.size(), 3u);
    EXPECT_EQ(layout.buttons[0].left, layout.client.cx - layout.buttons[2].right);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(Inside(layout.buttons[i], layout.client));
        EXPECT_GE(layout.buttons[i].top, layout.text.bottom);
        if (i) {
            EXPECT_GT(layout.buttons[i].left, layout.buttons[i - 1].right);
        }
    }
    EXPECT_GT(layout.text.left, layout.icon.right);  // the icon stands left of the text
}

TEST(MessageBoxLayout, FiveHundredLinesAreCappedAtTheScreenWithTheButtonsOnIt) {
    std::string text;
    for (int i = 0; i < 500; ++i) text += "Line " + std::to_string(i) + "\n";
    MessageBoxLayout layout = Lay(text, 2, true);
    EXPECT_LE(layout.client.cy, kScreen.cy - kFrame.cy);
    EXPECT_LE(layout.client.cx, kScreen.cx - kFrame.cx);
    for (const RECT& button : layout.buttons) {
        EXPECT_TRUE(Inside(button, layout.client));
        EXPECT_GE(button.top, layout.text.bottom);
    }
    EXPECT_TRUE(Inside(layout.text, layout.client));
}

TEST(MessageBoxLayout, AVeryLongLineStaysWithinTheScreen) {
    MessageBoxLayout layout = Lay(std::string(5000, 'w'));
    EXPECT_LE(layout.client.cx, kScreen.cx - kFrame.cx);
    EXPECT_TRUE(Inside(layout.text, layout.client));
}

namespace {

bool IsDialogWindow(HWND hwnd) {
    char name[16] = {};
    return hwnd && GetClassNameA(hwnd, name, sizeof name) && std::strcmp(name, "#32770") == 0;
}

// Waits on its own thread for a dialog other than `except` to become the foreground window,
// then runs `act` there (typing keys on the headless keyboard is safe from any thread).
class WhenABoxShows {
public:
    explicit WhenABoxShows(std::function<void(HWND)> act, HWND except = nullptr)
        : thread([this, act, except] {
              for (DWORD start = GetTickCount(); GetTickCount() - start < 3000; Sleep(2)) {
                  HWND top = GetForegroundWindow();
                  if (top != except && IsDialogWindow(top) && IsWindowVisible(top)) {
                      shown = top;
                      act(top);
                      return;
                  }
              }
          }) {}
    ~WhenABoxShows() { thread.join(); }
    WhenABoxShows(const WhenABoxShows&) = delete;
    WhenABoxShows& operator=(const WhenABoxShows&) = delete;
    std::atomic<HWND> shown{nullptr};

private:
    std::thread thread;
};

struct KeyCase {
    const char* name;
    UINT type;
    std::vector<std::pair<UINT, std::vector<UINT>>> keys;  // key and its modifiers
    int expected;
};

std::ostream& operator<<(std::ostream& out, const KeyCase& c) {
    return out << c.name;
}

class MessageBoxKeys : public testing::TestWithParam<KeyCase> {
protected:
    void SetUp() override {
        owner = ownerClass.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 400, 300);
        ASSERT_NE(owner, nullptr);
        usertest::PumpPending();
    }
    void TearDown() override {
        if (IsWindow(owner)) DestroyWindow(owner);
        usertest::PumpPending();
    }
    usertest::RecordingClass ownerClass;
    HWND owner = nullptr;
};

}  // namespace

TEST_P(MessageBoxKeys, AnswerAsADialogKeyboardDoes) {
    const KeyCase& c = GetParam();
    usertest::Watchdog watchdog(5000);
    int answer;
    {
        WhenABoxShows typist([&](HWND) {
            for (const auto& [key, modifiers] : c.keys) {
                Type(key, modifiers);
                Sleep(20);
            }
        });
        answer = MessageBoxA(owner, "Continue with this?", "Question", c.type);
    }
    EXPECT_EQ(answer, c.expected);
    EXPECT_FALSE(watchdog.Fired());
}

INSTANTIATE_TEST_SUITE_P(
    Table, MessageBoxKeys,
    testing::Values(
        KeyCase{"OkEnter", MB_OK, {{VK_RETURN, {}}}, IDOK},
        KeyCase{"OkEscape", MB_OK | MB_ICONERROR, {{VK_ESCAPE, {}}}, IDOK},
        KeyCase{"OkCancelEscape", MB_OKCANCEL, {{VK_ESCAPE, {}}}, IDCANCEL},
        KeyCase{"OkCancelTabEnter", MB_OKCANCEL, {{VK_TAB, {}}, {VK_RETURN, {}}}, IDCANCEL},
        KeyCase{"YesNoEnterIsYes", MB_YESNO | MB_ICONQUESTION, {{VK_RETURN, {}}}, IDYES},
        KeyCase{"YesNoLetterN", MB_YESNO, {{'N', {}}}, IDNO},
        KeyCase{"YesNoAltY", MB_YESNO, {{VK_TAB, {}}, {'Y', {VK_MENU}}}, IDYES},
        KeyCase{"YesNoIgnoresEscape", MB_YESNO, {{VK_ESCAPE, {}}, {'N', {}}}, IDNO},
        KeyCase{"YesNoSpaceOnFocus", MB_YESNO, {{VK_RIGHT, {}}, {VK_SPACE, {}}}, IDNO},
        KeyCase{"YesNoCancelEscape", MB_YESNOCANCEL | MB_ICONWARNING, {{VK_ESCAPE, {}}}, IDCANCEL},
        KeyCase{"SecondButtonAsDefault",
                MB_YESNO | MB_DEFBUTTON2 | MB_ICONINFORMATION,
                {{VK_RETURN, {}}},
                IDNO}),
    [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST_F(MessageBoxKeys, TheCloseBoxCancelsOnlyWhereThereIsCancel) {
    {
        WhenABoxShows closer([](HWND box) { headless::RequestClose(NativeOf(box)); });
        EXPECT_EQ(MessageBoxA(owner, "Close?", "Close", MB_YESNOCANCEL), IDCANCEL);
    }
    {
        WhenABoxShows closer([](HWND box) {
            headless::RequestClose(NativeOf(box));
            Sleep(50);
            Type('Y');
        });
        EXPECT_EQ(MessageBoxA(owner, "Close?", "Close", MB_YESNO), IDYES);
    }
}

TEST_F(MessageBoxKeys, IsOwnedCentredAndKeepsTheOwnerDisabled) {
    RECT box{}, ownerRect{};
    GetWindowRect(owner, &ownerRect);
    HWND parent = nullptr;
    BOOL ownerEnabled = TRUE;
    {
        WhenABoxShows look([&](HWND shown) {
            GetWindowRect(shown, &box);
            parent = GetParent(shown);
            ownerEnabled = IsWindowEnabled(owner);
            Type(VK_RETURN);
        });
        EXPECT_EQ(MessageBoxA(owner, "Line one\nLine two\nLine three", "Centred", MB_OK), IDOK);
    }
    EXPECT_EQ(parent, owner);
    EXPECT_FALSE(ownerEnabled);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_NEAR((box.left + box.right) / 2, (ownerRect.left + ownerRect.right) / 2, 1);
    EXPECT_NEAR((box.top + box.bottom) / 2, (ownerRect.top + ownerRect.bottom) / 2, 1);
    EXPECT_GT(box.bottom - box.top, 3 * HIWORD(GetDialogBaseUnits()));
}

TEST_F(MessageBoxKeys, FiveHundredLinesFitTheScreenAndStillAnswer) {
    std::string text;
    for (int i = 0; i < 500; ++i) text += "Line " + std::to_string(i) + "\n";
    RECT box{};
    {
        WhenABoxShows look([&](HWND shown) {
            GetWindowRect(shown, &box);
            Type(VK_ESCAPE);
        });
        EXPECT_EQ(MessageBoxA(owner, text.c_str(), "Long", MB_OKCANCEL), IDCANCEL);
    }
    EXPECT_GE(box.top, 0);
    EXPECT_LE(box.bottom, GetSystemMetrics(SM_CYSCREEN));
}

TEST_F(MessageBoxKeys, ALongCaptionIsKeptWholeAndTheBoxStaysOnTheScreen) {
    const std::string caption(200, 'c');
    std::string shownCaption;
    RECT box{};
    {
        WhenABoxShows look([&](HWND shown) {
            char text[512] = {};
            GetWindowTextA(shown, text, sizeof text);
            shownCaption = text;
            GetWindowRect(shown, &box);
            Type(VK_RETURN);
        });
        EXPECT_EQ(MessageBoxA(owner, "Short text", caption.c_str(), MB_OK), IDOK);
    }
    EXPECT_EQ(shownCaption, caption);
    EXPECT_GE(box.left, 0);
    EXPECT_LE(box.right, GetSystemMetrics(SM_CXSCREEN));
}

TEST_F(MessageBoxKeys, DestroyingTheOwnerEndsTheBox) {
    constexpr UINT kGo = WM_APP + 5;
    usertest::TheRecorder().reply = [](HWND hwnd, UINT message, WPARAM, LPARAM, LRESULT&) {
        if (message == kGo) DestroyWindow(hwnd);
        return message == kGo;
    };
    usertest::Watchdog watchdog(5000);
    HWND shownBox = nullptr;
    {
        WhenABoxShows go([&](HWND box) {
            shownBox = box;
            PostMessageA(owner, kGo, 0, 0);
        });
        EXPECT_EQ(MessageBoxA(owner, "Going", "Owner", MB_OK), 0);
    }
    EXPECT_FALSE(IsWindow(owner));
    EXPECT_FALSE(IsWindow(shownBox));
    EXPECT_FALSE(watchdog.Fired());
}

TEST_F(MessageBoxKeys, DestroyingADialogsOwnerEndsTheDialogAndItsBox) {
    constexpr UINT kGo = WM_APP + 5;
    usertest::TheRecorder().reply = [](HWND hwnd, UINT message, WPARAM, LPARAM, LRESULT&) {
        if (message == kGo) DestroyWindow(hwnd);
        return message == kGo;
    };
    RegisterTestControls();
    std::vector<platform::DialogItemTemplate> items{
        Button("OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 4, 4)};
    platform::DialogTemplate dialogTemplate =
        TemplateOf(items, WS_POPUP | WS_CAPTION | WS_SYSMENU, 80, 40, "Outer");
    DialogLog log;
    int boxAnswer = -5;
    HWND dialogSeen = nullptr;
    log.onStart = [&](HWND dialog) {
        dialogSeen = dialog;
        WhenABoxShows go([&](HWND) { PostMessageA(owner, kGo, 0, 0); }, dialog);
        boxAnswer = MessageBoxA(dialog, "Inner", "Inner", MB_OKCANCEL);
    };
    usertest::Watchdog watchdog(5000);
    EXPECT_EQ(DialogBoxIndirectParamA(nullptr, &dialogTemplate, owner, LoggingDialogProc,
                                      reinterpret_cast<LPARAM>(&log)),
              0);
    EXPECT_EQ(boxAnswer, 0);
    EXPECT_FALSE(IsWindow(dialogSeen));
    EXPECT_FALSE(IsWindow(owner));
    EXPECT_FALSE(watchdog.Fired());
}

TEST_F(MessageBoxKeys, DestroyingTheDialogThatOwnsABoxEndsBoth) {
    constexpr UINT kGo = WM_APP + 6;
    RegisterTestControls();
    std::vector<platform::DialogItemTemplate> items{
        Button("OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 4, 4)};
    platform::DialogTemplate dialogTemplate =
        TemplateOf(items, WS_POPUP | WS_CAPTION | WS_SYSMENU, 80, 40, "Outer");
    DialogLog log;
    int boxAnswer = -5;
    HWND dialogSeen = nullptr;
    log.onMessage = [](HWND dialog, UINT message, WPARAM, LPARAM) {
        if (message == kGo) DestroyWindow(dialog);
        return message == kGo;
    };
    log.onStart = [&](HWND dialog) {
        dialogSeen = dialog;
        WhenABoxShows go([dialog](HWND) { PostMessageA(dialog, kGo, 0, 0); }, dialog);
        boxAnswer = MessageBoxA(dialog, "Inner", "Inner", MB_YESNO);
    };
    usertest::Watchdog watchdog(5000);
    EXPECT_EQ(DialogBoxIndirectParamA(nullptr, &dialogTemplate, owner, LoggingDialogProc,
                                      reinterpret_cast<LPARAM>(&log)),
              0);
    EXPECT_EQ(boxAnswer, 0);
    EXPECT_FALSE(IsWindow(dialogSeen));
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_FALSE(watchdog.Fired());
}

TEST_F(MessageBoxKeys, ABoxWithAnIconSoundsAndAPlainOneIsSilent) {
    const int before = headless::Beeps();
    {
        WhenABoxShows typist([](HWND) { Type(VK_RETURN); });
        MessageBoxA(owner, "Plain", "Plain", MB_OK);
    }
    EXPECT_EQ(headless::Beeps(), before);
    {
        WhenABoxShows typist([](HWND) { Type(VK_RETURN); });
        MessageBoxA(owner, "Stop", "Stop", MB_OK | MB_ICONERROR);
    }
    EXPECT_EQ(headless::Beeps(), before + 1);
}

// The text is measured in its font: the same number of wide letters makes a wider box, and the
// text control is as wide as its longest line drawn.
TEST_F(MessageBoxKeys, TextIsMeasuredInItsFont) {
    struct Case {
        const char* text;
        LONG boxWidth = 0;
        LONG textWidth = 0;
        LONG drawnWidth = 0;
    };
    Case cases[] = {{"iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii"},
                    {"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"}};
    for (Case& c : cases) {
        WhenABoxShows look([&](HWND shown) {
            RECT box{}, text{};
            GetWindowRect(shown, &box);
            HWND label = GetDlgItem(shown, 0xFFFF);
            GetClientRect(label, &text);
            HDC dc = GetDC(label);
            HGDIOBJ previous =
                SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(label, WM_GETFONT, 0, 0)));
            SIZE drawn{};
            GetTextExtentPoint32A(dc, c.text, 40, &drawn);
            SelectObject(dc, previous);
            ReleaseDC(label, dc);
            c.boxWidth = box.right - box.left;
            c.textWidth = text.right;
            c.drawnWidth = drawn.cx;
            Type(VK_RETURN);
        });
        EXPECT_EQ(MessageBoxA(owner, c.text, "Width", MB_OK), IDOK);
    }
    EXPECT_GT(cases[1].boxWidth, cases[0].boxWidth);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_GE(c.textWidth, c.drawnWidth);
        EXPECT_LE(c.textWidth, c.drawnWidth + 8);
    }
}

namespace {

// A dialog whose second field has the focus when a message box of its own comes and goes, on a
// screen with a window manager (which hands the display's focus on when a window goes) and on one
// without (where the focus goes with the box).
class MessageBoxFocus : public testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        headless::SetWindowManager(platform::HeadlessWindowManager{GetParam(), RECT{}});
        RegisterTestControls();
        items = {Edit(10, WS_TABSTOP, 4, 4), Edit(11, WS_TABSTOP, 4, 20),
                 Button("OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 4, 36)};
        dialogTemplate =
            TemplateOf(items, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 120, 56, "Box");
    }
    void TearDown() override {
        headless::SetWindowManager(platform::HeadlessWindowManager{});
        usertest::PumpPending();
    }

    std::vector<platform::DialogItemTemplate> items;
    platform::DialogTemplate dialogTemplate;
    DialogLog log;
};

}  // namespace

TEST_P(MessageBoxFocus, KeysReachTheControlThatHadTheFocusOnceTheBoxCloses) {
    constexpr UINT_PTR kGiveUp = 7;
    HWND focusAfter = nullptr;
    HWND field = nullptr;
    bool displayFocusOnDialog = false;
    std::string typed;
    log.endOnCommand = true;
    log.onStart = [&](HWND dialog) {
        // Lost keys would leave the dialog open: it ends by itself after a while.
        SetTimer(dialog, kGiveUp, 3000, nullptr);
        field = GetDlgItem(dialog, 11);
        SetFocus(field);
        {
            WhenABoxShows answer([](HWND) { Type(VK_RETURN); }, dialog);
            EXPECT_EQ(MessageBoxA(dialog, "That is not a number.", "Error", MB_OK | MB_ICONERROR),
                      IDOK);
        }
        focusAfter = GetFocus();
        displayFocusOnDialog = headless::Get()->ActiveWindow() == NativeOf(dialog);
        Type('7');
        Type(VK_RETURN);
    };
    log.onMessage = [&](HWND dialog, UINT message, WPARAM wParam, LPARAM) {
        if (message == WM_TIMER && wParam == kGiveUp) EndDialog(dialog, -2);
        if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
            char text[32] = {};
            GetDlgItemTextA(dialog, 11, text, sizeof text);
            typed = text;
        }
        return false;
    };
    EXPECT_EQ(DialogBoxIndirectParamA(nullptr, &dialogTemplate, nullptr, LoggingDialogProc,
                                      reinterpret_cast<LPARAM>(&log)),
              IDOK);
    EXPECT_EQ(focusAfter, field);
    EXPECT_TRUE(displayFocusOnDialog);
    EXPECT_EQ(typed, "7");
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutAWindowManager, MessageBoxFocus, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "WindowManager" : "NoWindowManager");
                         });
