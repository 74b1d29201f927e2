// The drop-down list combo box: its list messages, choices by keys and mouse with CBN_SELCHANGE
// only for the user's own, the open list as a popup, and ending cleanly while the list is open.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>

#include "backend/headless/Headless.h"
#include "user/controls/ControlFixture.h"

namespace {

// Works a drop-down list through the shared control fixture, with helpers to fill one, read its
// choice and filter notifications. The open list is a window of its own, which the tests reach
// through GetCapture, since it holds the mouse while it is open.
class ComboBox : public controltest::ControlFixture {
protected:
    // The items get the indices 0, 1 and 2 that the tests count on, and nothing is chosen at
    // first. Of the size asked for, the height of 110 includes the room for the open list and is
    // not the height of the closed field.
    HWND MakeCombo(std::initializer_list<const char*> texts = {"Solid", "Shaded", "Intensity"}) {
        HWND combo =
            Make("COMBOBOX", "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 10, 10, 140, 110, 100);
        for (const char* text : texts)
            SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        // Drops anything sent while the box was made and filled, so a test sees only what it
        // causes itself.
        Notifications(combo);
        return combo;
    }
    static int Sel(HWND combo) { return static_cast<int>(SendMessageA(combo, CB_GETCURSEL, 0, 0)); }
    // Returns the codes without those in drop, keeping order and repeats, so that a test can
    // compare the rest exactly.
    static std::vector<int> Without(std::vector<int> codes, std::initializer_list<int> drop) {
        std::vector<int> out;
        for (int c : codes)
            if (std::find(drop.begin(), drop.end(), c) == drop.end()) out.push_back(c);
        return out;
    }
};

TEST_F(ComboBox, ListMessages) {
    HWND combo = MakeCombo({});
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_EQ(SendMessageA(combo, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("b")), 0);
    // Inserting at 0 pushes "b" down, so the list becomes a, b; then "ccc" is added at 2 and "d"
    // at 3.
    EXPECT_EQ(SendMessageA(combo, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("a")), 0);
    EXPECT_EQ(SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("ccc")), 2);
    // The index -1 means the end of the list, while 9 lies beyond it and is refused without
    // changing the count of 4.
    EXPECT_EQ(SendMessageA(combo, CB_INSERTSTRING, static_cast<WPARAM>(-1),
                           reinterpret_cast<LPARAM>("d")),
              3);
    EXPECT_EQ(SendMessageA(combo, CB_INSERTSTRING, 9, reinterpret_cast<LPARAM>("x")), CB_ERR);
    EXPECT_EQ(SendMessageA(combo, CB_GETCOUNT, 0, 0), 4);
    char buffer[16];
    // The length returned leaves out the closing zero, so the buffer needs one character more than
    // this.
    EXPECT_EQ(SendMessageA(combo, CB_GETLBTEXT, 2, reinterpret_cast<LPARAM>(buffer)), 3);
    EXPECT_STREQ(buffer, "ccc");
    EXPECT_EQ(SendMessageA(combo, CB_GETLBTEXTLEN, 1, 0), 1);
    EXPECT_EQ(SendMessageA(combo, CB_GETLBTEXT, 7, reinterpret_cast<LPARAM>(buffer)), CB_ERR);
    EXPECT_EQ(SendMessageA(combo, CB_SETCURSEL, 2, 0), 2);
    EXPECT_EQ(Sel(combo), 2);
    EXPECT_EQ(Text(combo), "ccc");
    // An index out of range is an error and also clears the choice, so "ccc" is no longer selected
    // afterwards.
    EXPECT_EQ(SendMessageA(combo, CB_SETCURSEL, 8, 0), CB_ERR);
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_EQ(SendMessageA(combo, CB_RESETCONTENT, 0, 0), CB_OKAY);
    EXPECT_EQ(SendMessageA(combo, CB_GETCOUNT, 0, 0), 0);
    EXPECT_TRUE(Notifications(combo).empty()) << "nothing the program does is a user's change";
}

TEST_F(ComboBox, TheWindowIsAsTallAsItsField) {
    HWND combo = MakeCombo();
    RECT rect;
    GetClientRect(combo, &rect);
    EXPECT_EQ(rect.right, 140);
    // The field takes its height from the font, so only a range is checked; the 110 asked for
    // would lie far outside it.
    EXPECT_GT(rect.bottom, 10);
    EXPECT_LT(rect.bottom, 40);
}

TEST_F(ComboBox, AGivenFontSetsTheFieldsHeight) {
    HWND combo = MakeCombo();
    RECT before;
    GetClientRect(combo, &before);
    LOGFONTA request{};
    std::strcpy(request.lfFaceName, "DejaVu Sans");
    // A negative height asks for characters of 40 pixels without the extra leading, enough to make
    // the field clearly taller.
    request.lfHeight = -40;
    HFONT large = CreateFontIndirectA(&request);
    ASSERT_NE(large, nullptr);
    SendMessageA(combo, WM_SETFONT, reinterpret_cast<WPARAM>(large), TRUE);
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(combo, WM_GETFONT, 0, 0)), large);
    RECT after;
    GetClientRect(combo, &after);
    EXPECT_GT(after.bottom, before.bottom + 20);
    // The box still holds the font, so it has to go before the font is deleted.
    DestroyWindow(combo);
    DeleteObject(large);
}

TEST_F(ComboBox, ArrowKeysChangeTheChoiceWhileClosed) {
    HWND combo = MakeCombo();
    SendMessageA(combo, CB_SETCURSEL, 0, 0);
    SetFocus(combo);
    Notifications(combo);
    // Starting at 0, the first two presses go to 1 and 2. The third has nowhere to go and sends
    // nothing, hence two notifications for three keys.
    Keys("{Down}{Down}{Down}");
    EXPECT_EQ(Sel(combo), 2);
    EXPECT_EQ(Without(Notifications(combo), {CBN_SETFOCUS}),
              (std::vector<int>{CBN_SELCHANGE, CBN_SELCHANGE}));
    Keys("{Home}");
    EXPECT_EQ(Sel(combo), 0);
    Keys("{End}{Up}");
    EXPECT_EQ(Sel(combo), 1);
    // The match ignores case: "i" finds "Intensity" at index 2.
    Keys("i");
    EXPECT_EQ(Sel(combo), 2) << "a letter goes to the item it begins";
}

TEST_F(ComboBox, F4OpensThenArrowsAndEnterChoose) {
    HWND combo = MakeCombo();
    SendMessageA(combo, CB_SETCURSEL, 0, 0);
    SetFocus(combo);
    Notifications(combo);
    Keys("{F4}");
    ASSERT_TRUE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
    HWND list = GetCapture();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(GetWindowLongPtrA(list, GWL_STYLE) & WS_POPUP);
    EXPECT_TRUE(IsWindowVisible(list));
    EXPECT_EQ(GetFocus(), combo) << "the keyboard stays with the combo box";
    // While the list is open the box claims keys such as Enter and Esc, which a dialog would
    // otherwise take for its own default and cancel buttons.
    EXPECT_TRUE(SendMessageA(combo, WM_GETDLGCODE, 0, 0) & DLGC_WANTMESSAGE);
    Keys("{Down}{Down}");
    EXPECT_EQ(Sel(combo), 0) << "the open list only highlights";
    Keys("{Enter}");
    EXPECT_FALSE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
    // Closing destroys the list's window and does not just hide it, so a handle to it is good for
    // one opening only.
    EXPECT_FALSE(IsWindow(list));
    EXPECT_EQ(Sel(combo), 2);
    std::vector<int> got = Notifications(combo);
    EXPECT_EQ(got.front(), CBN_DROPDOWN);
    // The arrows moved a highlight only, so the choice is reported once, at Enter, and not once
    // for each key.
    EXPECT_EQ(std::count(got.begin(), got.end(), CBN_SELCHANGE), 1);
    EXPECT_EQ(std::count(got.begin(), got.end(), CBN_CLOSEUP), 1);
}

TEST_F(ComboBox, AltDownOpensAndEscClosesUnchanged) {
    HWND combo = MakeCombo();
    SendMessageA(combo, CB_SETCURSEL, 1, 0);
    SetFocus(combo);
    Keys("{A-Down}");
    ASSERT_TRUE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
    // Drops the notifications of opening, so that the exact list below covers the cancelling
    // alone.
    Notifications(combo);
    Keys("{Down}{Esc}");
    EXPECT_FALSE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(Sel(combo), 1);
    EXPECT_EQ(Notifications(combo), (std::vector<int>{CBN_SELENDCANCEL, CBN_CLOSEUP}));
}

TEST_F(ComboBox, AClickOpensTheListAndAClickOnAnItemChoosesIt) {
    HWND combo = MakeCombo();
    SendMessageA(combo, CB_SETCURSEL, 0, 0);
    Click(combo, 60, 8);
    ASSERT_TRUE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0))
        << "the list stays open after the click";
    EXPECT_EQ(GetFocus(), combo);
    HWND list = GetCapture();
    ASSERT_NE(list, nullptr);
    RECT field, open;
    GetWindowRect(combo, &field);
    GetWindowRect(list, &open);
    // The list hangs directly below the field, with their left edges in line.
    EXPECT_EQ(open.top, field.bottom);
    EXPECT_EQ(open.left, field.left);
    // Five sixths of the height is the middle of the third row: in a list 60 pixels high this
    // gives 50, and that row runs from 40 to 60.
    const int third = (open.bottom - open.top) * 5 / 6;  // within the last of three rows
    Notifications(combo);
    Click(list, 30, third);
    EXPECT_FALSE(IsWindow(list));
    EXPECT_EQ(Sel(combo), 2);
    std::vector<int> got = Notifications(combo);
    EXPECT_EQ(std::count(got.begin(), got.end(), CBN_SELCHANGE), 1);
}

TEST_F(ComboBox, AClickElsewhereClosesTheListUnchanged) {
    HWND combo = MakeCombo();
    SendMessageA(combo, CB_SETCURSEL, 0, 0);
    Click(combo, 60, 8);
    ASSERT_TRUE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
    Notifications(combo);
    // The point is over the parent and clear of both field and list; the list learns of the click
    // because it holds the capture.
    Click(parent, 300, 190);
    EXPECT_FALSE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(Sel(combo), 0);
    std::vector<int> got = Notifications(combo);
    EXPECT_EQ(std::count(got.begin(), got.end(), CBN_SELCHANGE), 0);
}

TEST_F(ComboBox, ChoosingTheSameItemSendsNoSelChange) {
    HWND combo = MakeCombo();
    SendMessageA(combo, CB_SETCURSEL, 1, 0);
    SetFocus(combo);
    Keys("{F4}");
    Notifications(combo);
    // The list opens with the current item highlighted, so Enter at once picks item 1 again.
    Keys("{Enter}");
    std::vector<int> got = Notifications(combo);
    EXPECT_EQ(std::count(got.begin(), got.end(), CBN_SELCHANGE), 0);
}

TEST_F(ComboBox, DestroyingTheOwnerWhileTheListIsOpenEndsBoth) {
    HWND combo = MakeCombo();
    SetFocus(combo);
    Keys("{F4}");
    HWND list = GetCapture();
    ASSERT_NE(list, nullptr);
    // The box is a child and dies with its parent, but the list is a popup, so this checks that it
    // does not outlive the box or keep the mouse captured.
    EXPECT_TRUE(DestroyWindow(parent));
    usertest::PumpPending();
    EXPECT_FALSE(IsWindow(list));
    EXPECT_FALSE(IsWindow(combo));
    EXPECT_EQ(GetCapture(), nullptr);
    // The window is already gone, so the fixture must not be left with its old handle.
    parent = nullptr;
}

TEST_F(ComboBox, DestroyingTheComboWhileTheListIsOpenEndsBoth) {
    HWND combo = MakeCombo();
    SetFocus(combo);
    Keys("{F4}");
    HWND list = GetCapture();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(DestroyWindow(combo));
    // Checked without pumping messages: the list has to be gone by the time DestroyWindow returns.
    EXPECT_FALSE(IsWindow(list));
    EXPECT_TRUE(IsWindow(parent));
}

TEST_F(ComboBox, LosingTheFocusClosesTheList) {
    HWND combo = MakeCombo();
    HWND other = Make("BUTTON", "x", BS_PUSHBUTTON, 200, 10, 40, 20, 5);
    SetFocus(combo);
    Keys("{F4}");
    ASSERT_TRUE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
    // The loss of focus is told during the call itself, so the list is closed when it returns.
    SetFocus(other);
    EXPECT_FALSE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
}

}  // namespace
