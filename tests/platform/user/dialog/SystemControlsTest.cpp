// The dialog manager over the system's own controls (STATIC, EDIT, BUTTON): a dialog made
// from a template of predefined kinds, walked by keys and clicks.
#include <gtest/gtest.h>

#include <windows.h>

#include "DialogFixture.h"
#include "backend/headless/Headless.h"

using namespace dialogtest;
using platform::DialogControlKind;
using platform::DialogItemTemplate;
namespace headless = platform::headless;

namespace {

constexpr int kEdit = 102;
constexpr int kCheck = 101;
constexpr int kDefaults = 114;

DialogItemTemplate Predefined(DialogControlKind kind, const char* text, int id, DWORD style,
                              short x, short y, short cx, short cy) {
    return {
        kind, nullptr, text, id, x, y, cx, cy, static_cast<DWORD>(WS_CHILD | WS_VISIBLE | style),
        0};
}

class SystemControlsDialog : public testing::Test {
protected:
    void SetUp() override {
        items = {
            Predefined(DialogControlKind::Static, "Minimum &IFS's:", -1, SS_LEFT | WS_GROUP, 4, 6,
                       60, 9),
            Predefined(DialogControlKind::Edit, "12", kEdit,
                       WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 66, 4, 30, 12),
            Predefined(DialogControlKind::Button, "En&abled", kCheck,
                       BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP, 4, 22, 50, 11),
            Predefined(DialogControlKind::Button, "Defaul&ts", kDefaults, WS_TABSTOP, 4, 40, 44,
                       14),
            Predefined(DialogControlKind::Button, "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 52, 40,
                       44, 14),
            Predefined(DialogControlKind::Button, "Cancel", IDCANCEL, WS_TABSTOP, 100, 40, 44, 14),
        };
        dialogTemplate =
            TemplateOf(items, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | DS_MODALFRAME, 150,
                       60, "Controls");
        dialog = CreateDialogIndirectParamA(nullptr, &dialogTemplate, nullptr, LoggingDialogProc,
                                            reinterpret_cast<LPARAM>(&log));
        ASSERT_NE(dialog, nullptr);
        SettleDialog(dialog);
    }
    void TearDown() override {
        DestroyWindow(dialog);
        SettleDialog(nullptr);
    }
    HWND Item(int id) const { return GetDlgItem(dialog, id); }
    DWORD ButtonType(int id) const {
        return static_cast<DWORD>(GetWindowLongPtrA(Item(id), GWL_STYLE)) & BS_TYPEMASK;
    }
    std::pair<DWORD, DWORD> Selection() const {
        DWORD start = 0, end = 0;
        SendMessageA(Item(kEdit), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        return {start, end};
    }
    void ClickAt(HWND control) {
        RECT at;
        GetWindowRect(control, &at);
        headless::MoveTo((at.left + at.right) / 2, (at.top + at.bottom) / 2);
        headless::ButtonDown(1);
        headless::ButtonUp(1);
    }

    std::vector<DialogItemTemplate> items;
    platform::DialogTemplate dialogTemplate;
    DialogLog log;
    HWND dialog = nullptr;
};

}  // namespace

TEST_F(SystemControlsDialog, TheEditStartsWithTheFocusAndItsTextSelected) {
    EXPECT_EQ(GetFocus(), Item(kEdit));
    EXPECT_EQ(Selection(), (std::pair<DWORD, DWORD>{0, 2}));
}

TEST_F(SystemControlsDialog, TypingReplacesTheSelectedTextAndEnterPressesOk) {
    Type('7');
    ASSERT_TRUE(PumpDialog(dialog, [&] {
        char text[8] = {};
        GetDlgItemTextA(dialog, kEdit, text, sizeof text);
        return std::string(text) == "7";
    }));
    Type(VK_RETURN);
    ASSERT_TRUE(PumpDialog(dialog, [&] { return !log.commands.empty(); }));
    EXPECT_EQ(log.commands.back(), IDOK);
    BOOL translated = FALSE;
    EXPECT_EQ(GetDlgItemInt(dialog, kEdit, &translated, FALSE), 7u);
    EXPECT_TRUE(translated);
}

TEST_F(SystemControlsDialog, MnemonicsReachTheEditTheCheckBoxAndTheButton) {
    Type(VK_TAB);
    ASSERT_TRUE(PumpDialog(dialog, [&] { return GetFocus() == Item(kCheck); }));
    Type('I', {VK_MENU});
    ASSERT_TRUE(PumpDialog(dialog, [&] { return GetFocus() == Item(kEdit); }));
    Type('A', {VK_MENU});
    ASSERT_TRUE(PumpDialog(dialog, [&] { return IsDlgButtonChecked(dialog, kCheck) != 0; }));
    EXPECT_EQ(GetFocus(), Item(kCheck));
    Type('T');  // the check box takes no characters: the letter alone is the mnemonic
    ASSERT_TRUE(PumpDialog(
        dialog, [&] { return !log.commands.empty() && log.commands.back() == kDefaults; }));
}

TEST_F(SystemControlsDialog, TheDefaultButtonFollowsTheFocusByKeyAndByClick) {
    Type(VK_TAB);
    Type(VK_TAB);
    bool reached = PumpDialog(dialog, [&] { return GetFocus() == Item(kDefaults); });
    ASSERT_TRUE(reached) << "focus " << GetDlgCtrlID(GetFocus());
    EXPECT_EQ(ButtonType(kDefaults), static_cast<DWORD>(BS_DEFPUSHBUTTON));
    EXPECT_EQ(ButtonType(IDOK), static_cast<DWORD>(BS_PUSHBUTTON));

    ClickAt(Item(IDCANCEL));
    ASSERT_TRUE(PumpDialog(dialog, [&] { return !log.commands.empty(); }));
    EXPECT_EQ(log.commands.back(), IDCANCEL);
    EXPECT_EQ(ButtonType(IDCANCEL), static_cast<DWORD>(BS_DEFPUSHBUTTON));
    EXPECT_EQ(ButtonType(kDefaults), static_cast<DWORD>(BS_PUSHBUTTON));

    ClickAt(Item(kEdit));
    ASSERT_TRUE(PumpDialog(dialog, [&] { return GetFocus() == Item(kEdit); }));
    EXPECT_EQ(ButtonType(IDOK), static_cast<DWORD>(BS_DEFPUSHBUTTON));
    EXPECT_EQ(ButtonType(IDCANCEL), static_cast<DWORD>(BS_PUSHBUTTON));
}

TEST_F(SystemControlsDialog, SpaceOnTheCheckBoxTogglesIt) {
    Type(VK_TAB);
    ASSERT_TRUE(PumpDialog(dialog, [&] { return GetFocus() == Item(kCheck); }));
    Type(VK_SPACE);
    ASSERT_TRUE(PumpDialog(dialog, [&] { return IsDlgButtonChecked(dialog, kCheck) != 0; }));
    EXPECT_EQ(log.commands, std::vector<int>{kCheck});
}
