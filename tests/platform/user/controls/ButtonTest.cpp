// Buttons and statics: clicks by mouse and Space with BN_CLICKED, the pressed state while held,
// check boxes toggling, the dialog codes, and BM_SETSTYLE.
#include <gtest/gtest.h>

#include <windows.h>

#include "user/controls/ControlFixture.h"

namespace {

// Gives the button tests a suite name over the shared control fixture. Notifications hands out the
// codes collected since it was last called and forgets them, so a bare call serves to drop what
// came before.
class Button : public controltest::ControlFixture {};

TEST_F(Button, AClickInsideSendsClickedOnRelease) {
    HWND button = Make("BUTTON", "OK", BS_PUSHBUTTON | WS_TABSTOP, 10, 10, 80, 24);
    // Holds the mouse down at the middle of the 80 by 24 button, so that the state between press
    // and release can be looked at.
    Press(button, 40, 12);
    EXPECT_EQ(GetFocus(), button);
    // The answer carries other state bits as well, such as the focus, so only the pressed bit is
    // picked out.
    EXPECT_TRUE(SendMessageA(button, BM_GETSTATE, 0, 0) & BST_PUSHED);
    EXPECT_TRUE(Notifications(button).empty());
    Release();
    EXPECT_FALSE(SendMessageA(button, BM_GETSTATE, 0, 0) & BST_PUSHED);
    EXPECT_EQ(Notifications(button), (std::vector<int>{BN_CLICKED}));
}

TEST_F(Button, ReleasingOutsideClicksNothing) {
    HWND button = Make("BUTTON", "OK", BS_PUSHBUTTON, 10, 10, 80, 24);
    Press(button, 40, 12);
    // The point (200, 100) is well outside the 80 by 24 button. It must look released as soon as
    // the pointer leaves, while the mouse button is still down.
    MoveTo(button, 200, 100);
    EXPECT_FALSE(SendMessageA(button, BM_GETSTATE, 0, 0) & BST_PUSHED);
    Release();
    EXPECT_TRUE(Notifications(button).empty());
}

TEST_F(Button, SpaceClicksOnItsRelease) {
    HWND button = Make("BUTTON", "OK", BS_PUSHBUTTON, 10, 10, 80, 24);
    SetFocus(button);
    // Drops whatever taking the focus has sent, leaving only the click to be counted.
    Notifications(button);
    Keys("{Space}");
    EXPECT_EQ(Notifications(button), (std::vector<int>{BN_CLICKED}));
}

TEST_F(Button, AutoCheckBoxTogglesByClickAndSpace) {
    HWND box = Make("BUTTON", "En&abled", BS_AUTOCHECKBOX | WS_TABSTOP, 10, 10, 100, 16);
    EXPECT_EQ(SendMessageA(box, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    Click(box, 5, 8);
    EXPECT_EQ(SendMessageA(box, BM_GETCHECK, 0, 0), BST_CHECKED);
    // The click has given the box the focus, which is why Space reaches it without a SetFocus.
    Keys("{Space}");
    EXPECT_EQ(SendMessageA(box, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(Notifications(box), (std::vector<int>{BN_CLICKED, BN_CLICKED}));
    SendMessageA(box, BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(SendMessageA(box, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_TRUE(Notifications(box).empty()) << "BM_SETCHECK is not a click";
}

TEST_F(Button, APlainCheckBoxLeavesItsStateToTheProgram) {
    HWND box = Make("BUTTON", "x", BS_CHECKBOX, 10, 10, 100, 16);
    Click(box, 5, 8);
    // Without the AUTO style a click is only reported; the mark changes when the program answers
    // with BM_SETCHECK.
    EXPECT_EQ(SendMessageA(box, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(Notifications(box), (std::vector<int>{BN_CLICKED}));
}

TEST_F(Button, ADisabledButtonTakesNoClick) {
    HWND button = Make("BUTTON", "OK", BS_PUSHBUTTON, 10, 10, 80, 24);
    EnableWindow(button, FALSE);
    Click(button, 40, 12);
    EXPECT_TRUE(Notifications(button).empty());
    EXPECT_NE(GetFocus(), button);
}

// One row of the table below: a control's class and style with the full WM_GETDLGCODE answer
// expected of it. The name labels the test.
struct DialogCodeCase {
    const char* name;
    const char* className;
    DWORD style;
    LRESULT code;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of DialogCodeCase;
// without it a failure would print the row as raw bytes.
void PrintTo(const DialogCodeCase& c, std::ostream* out) {
    *out << c.name;
}

class DialogCodes : public controltest::ControlFixture,
                    public testing::WithParamInterface<DialogCodeCase> {};

TEST_P(DialogCodes, Answer) {
    HWND control = Make(GetParam().className, "x", GetParam().style, 0, 0, 50, 20);
    EXPECT_EQ(SendMessageA(control, WM_GETDLGCODE, 0, 0), GetParam().code);
}

// A group box answers as a static although its class is a button, so a dialog does not treat it as
// something to push. The class names are spelled in different cases, which must not matter to the
// lookup.
const DialogCodeCase kCodes[] = {
    {"PushButton", "BUTTON", BS_PUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
    {"DefaultPushButton", "BUTTON", BS_DEFPUSHBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON},
    {"CheckBox", "BUTTON", BS_AUTOCHECKBOX, DLGC_BUTTON},
    {"GroupBox", "button", BS_GROUPBOX, DLGC_STATIC},
    {"Static", "Static", SS_LEFT, DLGC_STATIC},
};

INSTANTIATE_TEST_SUITE_P(Table, DialogCodes, testing::ValuesIn(kCodes),
                         [](const testing::TestParamInfo<DialogCodeCase>& info) {
                             // Used as the end of the test's name, as in
                             // Table/DialogCodes.Answer/CheckBox, so each row needs a unique name
                             // of letters, digits or underscores.
                             return std::string(info.param.name);
                         });

TEST_F(Button, SetStyleMakesADefaultButtonAndBack) {
    HWND button = Make("BUTTON", "OK", BS_PUSHBUTTON, 10, 10, 80, 24);
    SendMessageA(button, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    // The type fills only the bits under BS_TYPEMASK. The other style bits have to survive the
    // change, as the check for WS_CHILD at the end shows.
    EXPECT_EQ(GetWindowLongPtrA(button, GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
    EXPECT_EQ(SendMessageA(button, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
    SendMessageA(button, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    EXPECT_EQ(SendMessageA(button, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
    EXPECT_TRUE(GetWindowLongPtrA(button, GWL_STYLE) & WS_CHILD);
}

TEST_F(Button, ControlsKeepTheirFont) {
    HWND button = Make("BUTTON", "OK", BS_PUSHBUTTON, 10, 10, 80, 24);
    HWND label = Make("STATIC", "&Name:", SS_LEFT, 10, 40, 80, 16);
    // No font was made for this value: a control has only to keep the handle and give it back, and
    // FALSE in WM_SETFONT asks for no redraw.
    auto font = reinterpret_cast<HFONT>(static_cast<INT_PTR>(0x1234));
    SendMessageA(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SendMessageA(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(button, WM_GETFONT, 0, 0)), font);
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(label, WM_GETFONT, 0, 0)), font);
}

TEST_F(Button, SystemClassesAreRegisteredGlobally) {
    // Looked up without a module, as any program would find them; CS_GLOBALCLASS is what opens a
    // class to every module in the process.
    for (const char* name : {"STATIC", "BUTTON", "EDIT", "COMBOBOX", "SCROLLBAR"}) {
        WNDCLASSA wc{};
        EXPECT_TRUE(GetClassInfoA(nullptr, name, &wc)) << name;
        EXPECT_TRUE(wc.style & CS_GLOBALCLASS) << name;
    }
}

}  // namespace
