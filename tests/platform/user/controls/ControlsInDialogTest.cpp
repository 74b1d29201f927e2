// The controls inside a dialog: the dialog manager's keys give way to an open combo box list
// (Enter chooses in it, Esc closes it) and act as usual once it is closed.
#include <gtest/gtest.h>

#include <windows.h>

#include "user/dialog/DialogFixture.h"

using namespace dialogtest;
using platform::DialogControlKind;
using platform::DialogItemTemplate;

namespace {

// Runs a modeless dialog with a combo box, a default OK button and a Cancel button, and types keys
// at it to see whether the list or the dialog takes them. SetUp fills the list, gives it the focus
// and empties the command log, so each test starts with item 0 chosen and no command seen. Key
// types and then settles the dialog, after which Dropped and Selection ask the combo box and
// Commanded searches the log.
constexpr int kList = 100;

class ControlsInDialog : public testing::Test {
protected:
    void SetUp() override {
        const DWORD child = WS_CHILD | WS_VISIBLE;
        items = {
            {DialogControlKind::ComboBox, nullptr, nullptr, kList, 4, 4, 91, 71,
             child | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0},
            {DialogControlKind::Button, nullptr, "OK", IDOK, 4, 40, 44, 14,
             child | BS_DEFPUSHBUTTON | WS_TABSTOP, 0},
            {DialogControlKind::Button, nullptr, "Cancel", IDCANCEL, 52, 40, 44, 14,
             child | WS_TABSTOP, 0},
        };
        dialogTemplate =
            TemplateOf(items, WS_POPUP | WS_CAPTION | WS_VISIBLE | DS_MODALFRAME, 120, 60, "Lists");
        dialog = CreateDialogIndirectParamA(nullptr, &dialogTemplate, nullptr, LoggingDialogProc,
                                            reinterpret_cast<LPARAM>(&log));
        ASSERT_NE(dialog, nullptr);
        for (const char* text : {"Linear", "Trig", "Trig squared"})
            SendDlgItemMessageA(dialog, kList, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        // Item 0 is the known start: a test that expects 0 shows that nothing changed, and one
        // that expects 1 shows a single step down.
        SendDlgItemMessageA(dialog, kList, CB_SETCURSEL, 0, 0);
        SettleDialog(dialog);
        SetFocus(GetDlgItem(dialog, kList));
        SettleDialog(dialog);
        // Comes last, so that commands logged while the dialog was set up cannot pass for the
        // effect of a key.
        log.commands.clear();
    }
    void TearDown() override {
        // One test destroys the dialog itself, so the handle may already be dead.
        if (IsWindow(dialog)) DestroyWindow(dialog);
        SettleDialog(nullptr);
    }
    // Settling after each key lets a test read the state straight away, and makes the next key
    // meet the result of this one.
    void Key(UINT vk, std::vector<UINT> modifiers = {}) {
        Type(vk, std::move(modifiers));
        SettleDialog(dialog);
    }
    bool Dropped() const {
        return SendDlgItemMessageA(dialog, kList, CB_GETDROPPEDSTATE, 0, 0) != 0;
    }
    int Selection() const {
        return static_cast<int>(SendDlgItemMessageA(dialog, kList, CB_GETCURSEL, 0, 0));
    }
    // The fixture's log holds the presses (BN_CLICKED) only.
    bool Commanded(int id) const {
        return std::find(log.commands.begin(), log.commands.end(), id) != log.commands.end();
    }

    std::vector<DialogItemTemplate> items;
    platform::DialogTemplate dialogTemplate;
    DialogLog log;
    HWND dialog = nullptr;
};

TEST_F(ControlsInDialog, EnterInTheOpenListChoosesWithoutPressingTheDefaultButton) {
    Key(VK_F4);
    ASSERT_TRUE(Dropped());
    Key(VK_DOWN);
    // Down went from item 0 to item 1, and this Enter keeps that choice and closes the list.
    Key(VK_RETURN);
    EXPECT_FALSE(Dropped());
    EXPECT_EQ(Selection(), 1);
    EXPECT_FALSE(Commanded(IDOK));
    // The same key with the list closed now presses the default button, which also shows that the
    // log would have caught an earlier press.
    Key(VK_RETURN);
    EXPECT_TRUE(Commanded(IDOK)) << "closed, Enter is the dialog's again";
}

TEST_F(ControlsInDialog, EscInTheOpenListClosesItWithoutCancellingTheDialog) {
    // Alt+Down is the other way to open the list besides F4.
    Key(VK_DOWN, {VK_MENU});
    ASSERT_TRUE(Dropped());
    Key(VK_ESCAPE);
    EXPECT_FALSE(Dropped());
    EXPECT_EQ(Selection(), 0);
    EXPECT_FALSE(Commanded(IDCANCEL));
}

TEST_F(ControlsInDialog, ArrowsChangeTheClosedListInsteadOfMovingTheFocus) {
    Key(VK_DOWN);
    EXPECT_EQ(Selection(), 1);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, kList));
}

TEST_F(ControlsInDialog, DestroyingTheDialogWhileTheListIsOpenEndsBoth) {
    Key(VK_F4);
    ASSERT_TRUE(Dropped());
    // The open list holds the mouse capture, and that is how the test gets hold of its window.
    HWND list = GetCapture();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(DestroyWindow(dialog));
    // Takes no dialog, since the handle is dead by now.
    SettleDialog(nullptr);
    EXPECT_FALSE(IsWindow(list));
    // A capture left on a destroyed list would swallow later mouse input.
    EXPECT_EQ(GetCapture(), nullptr);
}

}  // namespace
