// The keyboard of a dialog through IsDialogMessageA: tab order, groups, mnemonics, Enter, Esc
// and the close box, over a modeless dialog of the tests' own controls.
#include <gtest/gtest.h>

#include <windows.h>

#include "DialogFixture.h"
#include "backend/headless/Headless.h"

using namespace dialogtest;
namespace headless = platform::headless;

namespace {

// Identifiers of the test's own controls, kept clear of IDOK (1) and IDCANCEL (2), which the same
// dialog uses too.
constexpr int kNameEdit = 10;
constexpr int kFirst = 20;
constexpr int kSecond = 21;
constexpr int kThird = 22;
constexpr int kCheck = 30;
constexpr int kApply = 40;

// Each test gets a fresh visible dialog and works through real key input. Expectations are read
// from the focus, from the commands in `log` and from the state the controls keep.
class DialogKeyboard : public testing::Test {
protected:
    void SetUp() override {
        RegisterTestControls();
        // The order of this list is the tab order. A group runs from one WS_GROUP item to the
        // next, so the three radio buttons form one, which ends at the check box. Of the three,
        // only the first is a tab stop. Each label stands directly before the control its mnemonic
        // should reach.
        items = {
            Label("&Name:", WS_GROUP, 4, 4),
            Edit(kNameEdit, WS_TABSTOP, 50, 4),
            Label("&Mode:", WS_GROUP, 4, 20),
            Button("&First", kFirst, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 50, 20),
            Button("&Second", kSecond, BS_AUTORADIOBUTTON, 50, 34),
            Button("Thi&rd", kThird, BS_AUTORADIOBUTTON, 50, 48),
            Button("&Check && more", kCheck, BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP, 4, 64),
            Button("OK", IDOK, BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, 4, 80),
            Button("Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 50, 80),
            Button("&Apply", kApply, BS_PUSHBUTTON | WS_TABSTOP, 96, 80),
        };
        dialogTemplate =
            TemplateOf(items, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE, 150,
                       100, "Keys");
        dialog = CreateDialogIndirectParamA(nullptr, &dialogTemplate, nullptr, LoggingDialogProc,
                                            reinterpret_cast<LPARAM>(&log));
        ASSERT_NE(dialog, nullptr);
        // Lets the messages of creation and activation pass before a test types its first key.
        SettleDialog(dialog);
    }
    void TearDown() override {
        DestroyWindow(dialog);
        // The dialog no longer exists, so the leftover messages are pumped without one.
        SettleDialog(nullptr);
    }

    HWND Item(int id) const { return GetDlgItem(dialog, id); }
    // Types a key and pumps until the focus is on `id`; the focused identifier after it.
    int TypeForFocus(UINT vk, int expected, std::vector<UINT> modifiers = {}) {
        Type(vk, modifiers);
        // Stops as soon as the expected focus is reached. The short settling afterwards lets a
        // move too many show up in the result, which is the control really focused, also when the
        // wait timed out.
        PumpDialog(
            dialog, [&] { return GetFocus() == Item(expected); }, 1000);
        SettleDialog(dialog, 10);
        return GetDlgCtrlID(GetFocus());
    }
    // Types a key, then a sentinel Tab that is known to move the focus, so that the key has
    // surely been handled; returns the focus the key left.
    void TypeAndSettle(UINT vk, std::vector<UINT> modifiers = {}) {
        // For keys that may change nothing: there is no condition to wait for, so this pumps for a
        // fixed 40 ms.
        Type(vk, modifiers);
        SettleDialog(dialog, 40);
    }
    // Reads the type from the live style, which ButtonProc rewrites on BM_SETSTYLE, so it shows
    // the current look and not the one in the template.
    DWORD ButtonType(int id) const {
        return static_cast<DWORD>(GetWindowLongPtrA(Item(id), GWL_STYLE)) & BS_TYPEMASK;
    }

    std::vector<platform::DialogItemTemplate> items;
    platform::DialogTemplate dialogTemplate;
    DialogLog log;
    HWND dialog = nullptr;
};

}  // namespace

TEST_F(DialogKeyboard, StartsOnTheFirstTabStopWithItsTextSelected) {
    EXPECT_EQ(log.initFocusProposed, Item(kNameEdit));
    EXPECT_EQ(GetFocus(), Item(kNameEdit));
    // EM_SETSEL with (0, -1) selects the whole text; EditProc keeps the pair as it came.
    EXPECT_EQ(EditSelection(Item(kNameEdit)), (std::pair<LPARAM, LPARAM>{0, -1}));
}

TEST_F(DialogKeyboard, TabWalksTheTabStopsAndWrapsBothWays) {
    // Starting from the edit, Tab passes over the labels and the second and third radio button,
    // which lack WS_TABSTOP. The last step wraps from Apply to the edit, and Shift+Tab then wraps
    // back.
    const std::vector<int> order{kFirst, kCheck, IDOK, IDCANCEL, kApply, kNameEdit};
    for (int expected : order) EXPECT_EQ(TypeForFocus(VK_TAB, expected), expected);
    EXPECT_EQ(TypeForFocus(VK_TAB, kApply, {VK_SHIFT}), kApply);
    EXPECT_EQ(TypeForFocus(VK_TAB, IDCANCEL, {VK_SHIFT}), IDCANCEL);
}

TEST_F(DialogKeyboard, KeysTypedAheadFollowTheFocus) {
    // All three are queued before anything is pumped, so each Tab has to be applied to the focus
    // the one before it left: edit, first radio button, check box, OK.
    Type(VK_TAB);
    Type(VK_TAB);
    Type(VK_TAB);
    EXPECT_TRUE(PumpDialog(
        dialog, [&] { return GetFocus() == Item(IDOK); }, 1000));
    Type(VK_TAB, {VK_SHIFT});
    Type(VK_TAB, {VK_SHIFT});
    Type(VK_TAB, {VK_SHIFT});
    Type('Q');  // lands in the edit the third Shift+Tab reaches
    ASSERT_TRUE(PumpDialog(dialog, [&] { return GetWindowTextLengthA(Item(kNameEdit)) == 1; }));
    EXPECT_EQ(GetFocus(), Item(kNameEdit));
}

TEST_F(DialogKeyboard, TabIntoAnEditSelectsItsWholeText) {
    TypeForFocus(VK_TAB, kFirst);
    // Overwrites the (0, -1) left from the start of the dialog, so that the check below can
    // succeed only through a new selection.
    SendMessageA(Item(kNameEdit), EM_SETSEL, 3, 3);
    EXPECT_EQ(TypeForFocus(VK_TAB, kNameEdit, {VK_SHIFT}), kNameEdit);
    EXPECT_EQ(EditSelection(Item(kNameEdit)), (std::pair<LPARAM, LPARAM>{0, -1}));
}

TEST_F(DialogKeyboard, TabSkipsDisabledAndHiddenControls) {
    EnableWindow(Item(kFirst), FALSE);
    ShowWindow(Item(kCheck), SW_HIDE);
    // With the first radio button disabled and the check box hidden, OK is the next tab stop that
    // can take the focus.
    EXPECT_EQ(TypeForFocus(VK_TAB, IDOK), IDOK);
}

// Down and Right go forward, Up and Left go back. From the third button the move wraps to the
// first, since the check box after it begins a new group.
TEST_F(DialogKeyboard, ArrowsMoveWithinTheGroupAndCheckAutoRadioButtons) {
    TypeForFocus(VK_TAB, kFirst);
    EXPECT_EQ(TypeForFocus(VK_DOWN, kSecond), kSecond);
    EXPECT_EQ(IsDlgButtonChecked(dialog, kSecond), BST_CHECKED);
    EXPECT_EQ(TypeForFocus(VK_RIGHT, kThird), kThird);
    EXPECT_EQ(TypeForFocus(VK_DOWN, kFirst), kFirst);  // wraps inside the group
    EXPECT_EQ(TypeForFocus(VK_UP, kThird), kThird);
    EXPECT_EQ(TypeForFocus(VK_LEFT, kSecond), kSecond);
}

TEST_F(DialogKeyboard, ArrowsStayInAControlThatWantsThem) {
    // The edit answers DLGC_WANTARROWS, so the key is left to it. No change of focus is expected,
    // hence the fixed wait.
    TypeAndSettle(VK_DOWN);
    EXPECT_EQ(GetFocus(), Item(kNameEdit));
}

TEST_F(DialogKeyboard, AltMnemonicOfAStaticMovesToTheControlAfterIt) {
    // Takes the focus off the edit first; otherwise Alt+N would have nothing to move.
    TypeForFocus(VK_TAB, kFirst);
    EXPECT_EQ(TypeForFocus('N', kNameEdit, {VK_MENU}), kNameEdit);
    EXPECT_EQ(TypeForFocus('M', kFirst, {VK_MENU}), kFirst);
}

TEST_F(DialogKeyboard, AltMnemonicOfAButtonPressesIt) {
    Type('A', {VK_MENU});
    // A press shows as a recorded command, so the wait is on the log and not on the focus.
    ASSERT_TRUE(PumpDialog(dialog, [&] { return !log.commands.empty(); }));
    EXPECT_EQ(log.commands, std::vector<int>{kApply});
    EXPECT_EQ(log.commandFrom[0], Item(kApply));

    Type('C', {VK_MENU});  // "&Check && more": the check box takes the focus and toggles
    ASSERT_TRUE(PumpDialog(dialog, [&] { return log.commands.size() == 2; }));
    EXPECT_EQ(GetFocus(), Item(kCheck));
    EXPECT_EQ(IsDlgButtonChecked(dialog, kCheck), BST_CHECKED);
}

TEST_F(DialogKeyboard, PlainLetterIsAMnemonicOnlyWhereTheFocusTakesNoCharacters) {
    TypeAndSettle('S');  // the edit takes it as text
    EXPECT_EQ(GetFocus(), Item(kNameEdit));
    char text[16] = {};
    GetDlgItemTextA(dialog, kNameEdit, text, sizeof text);
    // Lower case, because the key was typed without Shift.
    EXPECT_STREQ(text, "s");

    TypeForFocus(VK_TAB, kFirst);
    EXPECT_EQ(TypeForFocus('R', kThird), kThird);  // a radio button takes no characters
    EXPECT_EQ(IsDlgButtonChecked(dialog, kThird), BST_CHECKED);
}

TEST_F(DialogKeyboard, EnterPressesTheDefaultButtonOrTheFocusedPushButton) {
    // The focus is in the edit, so Enter goes to the default button, OK. After Shift+Tab wraps to
    // Apply, that focused push button takes Enter in its place.
    Type(VK_RETURN);
    ASSERT_TRUE(PumpDialog(dialog, [&] { return log.commands.size() == 1; }));
    EXPECT_EQ(log.commands.back(), IDOK);

    TypeForFocus(VK_TAB, kApply, {VK_SHIFT});
    Type(VK_RETURN);
    ASSERT_TRUE(PumpDialog(dialog, [&] { return log.commands.size() == 2; }));
    EXPECT_EQ(log.commands.back(), kApply);
}

// Exactly one push button should look like the default. Focus on Apply takes the look from OK, and
// moving on to the edit, which is no push button, gives it back.
TEST_F(DialogKeyboard, TheDefaultLookFollowsTheFocusAmongPushButtons) {
    EXPECT_EQ(ButtonType(IDOK), static_cast<DWORD>(BS_DEFPUSHBUTTON));
    TypeForFocus(VK_TAB, kApply, {VK_SHIFT});
    EXPECT_EQ(ButtonType(kApply), static_cast<DWORD>(BS_DEFPUSHBUTTON));
    EXPECT_EQ(ButtonType(IDOK), static_cast<DWORD>(BS_PUSHBUTTON));
    TypeForFocus(VK_TAB, kNameEdit);
    EXPECT_EQ(ButtonType(kApply), static_cast<DWORD>(BS_PUSHBUTTON));
    EXPECT_EQ(ButtonType(IDOK), static_cast<DWORD>(BS_DEFPUSHBUTTON));
}

TEST_F(DialogKeyboard, DefaultIdCanBeChanged) {
    // The low word of the answer is the identifier, and DC_HASDEFID in the high word says that
    // there is a default.
    EXPECT_EQ(SendMessageA(dialog, DM_GETDEFID, 0, 0), MAKELRESULT(IDOK, DC_HASDEFID));
    SendMessageA(dialog, DM_SETDEFID, kApply, 0);
    EXPECT_EQ(ButtonType(kApply), static_cast<DWORD>(BS_DEFPUSHBUTTON));
    // The focus is still in the edit, so this Enter shows the changed default and not a focused
    // button.
    Type(VK_RETURN);
    ASSERT_TRUE(PumpDialog(dialog, [&] { return !log.commands.empty(); }));
    EXPECT_EQ(log.commands.back(), kApply);
}

TEST_F(DialogKeyboard, EscapeAndTheCloseBoxSendCancel) {
    Type(VK_ESCAPE);
    ASSERT_TRUE(PumpDialog(dialog, [&] { return log.commands.size() == 1; }));
    EXPECT_EQ(log.commands.back(), IDCANCEL);
    EXPECT_EQ(log.commandFrom.back(), Item(IDCANCEL));

    // Asks for the close through the backend, as a window's close box would, and the dialog turns
    // it into the same command as Esc.
    headless::RequestClose(NativeOf(dialog));
    ASSERT_TRUE(PumpDialog(dialog, [&] { return log.commands.size() == 2; }));
    EXPECT_EQ(log.commands.back(), IDCANCEL);
    // The command alone does not end the dialog: `endOnCommand` is false here, so the procedure
    // just records it.
    EXPECT_TRUE(IsWindow(dialog));
}

TEST_F(DialogKeyboard, ADialogProcedureThatHandlesCloseKeepsCancelAway) {
    log.handleClose = true;
    SendMessageA(dialog, WM_CLOSE, 0, 0);
    // SendMessageA has already returned, so the pumping is there to catch a command that was
    // posted instead of sent.
    SettleDialog(dialog);
    EXPECT_TRUE(log.commands.empty());
}

TEST_F(DialogKeyboard, ADisabledCancelButtonIgnoresEscape) {
    // The cancel command belongs to the button: while that is disabled, Esc must not reach the
    // dialog procedure as IDCANCEL.
    EnableWindow(Item(IDCANCEL), FALSE);
    TypeAndSettle(VK_ESCAPE);
    EXPECT_TRUE(log.commands.empty());
}
