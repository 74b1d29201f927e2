// A program that links config finds NIMBOLUX.rc's resources: the settings dialog built by
// DialogBoxParamA with its controls where the script puts them, the saver's name, and the icon.
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "resources/DialogTemplate.h"
#include "resources/Icon.h"

namespace {

// Checks the resources linked into the test program by asking the Win32 calls for them. The dialog
// test opens the settings dialog modally with LookAndEnd, which inspects it while WM_INITDIALOG is
// handled and ends it there, so no input is awaited. The table kControls drives both the check of
// each control and the expected tab order, so its row order matters as much as its values.
// Findings that outlive the dialog come back in a Seen passed as the init parameter.
constexpr int kSettingsDialog = 2003;
constexpr int kIcon = 100;

struct Control {
    int id;
    const char* className;
    const char* text;  // null: not checked (edits and combo boxes start empty)
    RECT units;        // left, top, width, height in dialog units
    DWORD style;       // bits that must be set
};

// The dialog's controls with an identifier, in the script's (tab) order.
const Control kControls[] = {
    {100, "COMBOBOX", nullptr, {66, 4, 91, 71}, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
    {101, "BUTTON", "En&abled", {164, 5, 38, 11}, BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP},
    {102, "EDIT", "", {80, 24, 25, 11}, WS_BORDER | WS_VSCROLL | WS_TABSTOP | ES_AUTOHSCROLL},
    {103, "EDIT", "", {80, 39, 25, 11}, WS_BORDER | WS_VSCROLL | WS_TABSTOP | ES_AUTOHSCROLL},
    {104, "EDIT", "", {80, 54, 25, 11}, WS_BORDER | WS_VSCROLL | WS_TABSTOP | ES_AUTOHSCROLL},
    {105, "EDIT", "", {80, 69, 25, 11}, WS_BORDER | WS_VSCROLL | WS_TABSTOP | ES_AUTOHSCROLL},
    {106, "EDIT", "", {185, 24, 41, 11}, WS_BORDER | WS_VSCROLL | WS_TABSTOP | ES_AUTOHSCROLL},
    {107, "EDIT", "", {185, 39, 25, 11}, WS_BORDER | WS_VSCROLL | WS_TABSTOP | ES_AUTOHSCROLL},
    {108, "EDIT", "", {185, 54, 25, 11}, WS_BORDER | WS_VSCROLL | WS_TABSTOP | ES_AUTOHSCROLL},
    {109, "SCROLLBAR", nullptr, {184, 69, 76, 7}, SBS_HORZ | WS_TABSTOP},
    {110, "COMBOBOX", nullptr, {66, 90, 91, 71}, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
    {111, "BUTTON", "Ena&bled", {164, 91, 38, 11}, BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP},
    {112, "EDIT", "", {80, 108, 25, 11}, WS_BORDER | WS_VSCROLL | WS_TABSTOP | ES_AUTOHSCROLL},
    {113, "EDIT", "", {185, 108, 25, 11}, WS_BORDER | WS_VSCROLL | WS_TABSTOP | ES_AUTOHSCROLL},
    {114, "BUTTON", "Defaul&ts", {70, 137, 44, 14}, BS_PUSHBUTTON | WS_TABSTOP},
    {IDOK, "BUTTON", "OK", {121, 137, 44, 14}, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {IDCANCEL, "BUTTON", "Cancel", {172, 137, 44, 14}, BS_PUSHBUTTON | WS_TABSTOP},
    {115, "BUTTON", "&Help", {223, 137, 44, 14}, BS_PUSHBUTTON | WS_TABSTOP},
};

struct Seen {
    std::string caption;
    std::vector<int> tabOrder;
};

// Returns void because ASSERT_NE leaves the function with a plain return. A missing control thus
// ends these checks, but LookAndEnd still goes on to close the dialog.
void CheckControls(HWND dialog) {
    for (const Control& c : kControls) {
        SCOPED_TRACE("control " + std::to_string(c.id));
        HWND control = GetDlgItem(dialog, c.id);
        ASSERT_NE(control, nullptr);
        char text[64] = "";
        // Window class names are case-insensitive, so "Button" matches the table's "BUTTON".
        GetClassNameA(control, text, sizeof text);
        EXPECT_STRCASEEQ(text, c.className);
        if (c.text) {
            GetWindowTextA(control, text, sizeof text);
            EXPECT_STREQ(text, c.text);
        }
        const DWORD style = static_cast<DWORD>(GetWindowLongA(control, GWL_STYLE));
        // Only the listed bits are required; a control may have others as well.
        EXPECT_EQ(style & c.style, c.style);
        EXPECT_TRUE(style & WS_CHILD);
        EXPECT_TRUE(style & WS_VISIBLE);
        // The table's right and bottom hold a width and a height, while MapDialogRect converts
        // edges. OK, at {121, 137, 44, 14}, becomes 121, 137, 165, 151 before the conversion to
        // pixels.
        RECT expected{c.units.left, c.units.top, c.units.left + c.units.right,
                      c.units.top + c.units.bottom};
        MapDialogRect(dialog, &expected);
        RECT actual;
        GetWindowRect(control, &actual);
        POINT topLeft{actual.left, actual.top};
        // GetWindowRect answers in screen coordinates and MapDialogRect in the dialog's client
        // area, so the corner is converted before comparing. The size needs no conversion, being a
        // difference.
        ScreenToClient(dialog, &topLeft);
        EXPECT_EQ(topLeft.x, expected.left);
        EXPECT_EQ(topLeft.y, expected.top);
        // A drop-down combo box is as tall as its closed field, not its list.
        if (std::strcmp(c.className, "COMBOBOX") != 0) {
            EXPECT_EQ(actual.right - actual.left, expected.right - expected.left);
            EXPECT_EQ(actual.bottom - actual.top, expected.bottom - expected.top);
        }
    }
}

// The LPARAM points to a Seen only in WM_INITDIALOG, so other messages are turned away before it
// is used.
INT_PTR CALLBACK LookAndEnd(HWND dialog, UINT message, WPARAM, LPARAM seenParam) {
    if (message != WM_INITDIALOG) return FALSE;
    Seen& seen = *reinterpret_cast<Seen*>(seenParam);
    char caption[64] = "";
    GetWindowTextA(dialog, caption, sizeof caption);
    seen.caption = caption;
    CheckControls(dialog);
    HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE);
    // The tab order is a ring: after the last control comes the first again, which ends the walk.
    // The bound of 40 stops a walk that never returns to its start; the table has 18 rows.
    for (HWND at = first; at && seen.tabOrder.size() < 40;) {
        seen.tabOrder.push_back(GetDlgCtrlID(at));
        at = GetNextDlgTabItem(dialog, at, FALSE);
        if (at == first) break;
    }
    // The 7 becomes the result of DialogBoxParamA, which tells a dialog that ran to this point
    // from one that failed with -1.
    EndDialog(dialog, 7);
    return TRUE;
}

TEST(ConfigResources, TheSettingsDialogIsBuiltFromTheScript) {
    Seen seen;
    EXPECT_EQ(DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kSettingsDialog), nullptr,
                              LookAndEnd, reinterpret_cast<LPARAM>(&seen)),
              7);
    EXPECT_EQ(seen.caption, "Nimbolux V1.0 Settings");
    HRSRC resource = FindResourceA(nullptr, MAKEINTRESOURCEA(kSettingsDialog), RT_DIALOG);
    const auto* dialog =
        static_cast<const platform::DialogTemplate*>(LockResource(LoadResource(nullptr, resource)));
    ASSERT_NE(dialog, nullptr);
    // The template counts every item, so 16 of the 34 are not in kControls.
    EXPECT_EQ(dialog->itemCount, 34u) << "the statics and group boxes too";
    std::vector<int> tabOrder;
    for (const Control& c : kControls) tabOrder.push_back(c.id);
    EXPECT_EQ(seen.tabOrder, tabOrder);
}

TEST(ConfigResources, TheSaversNameIsString1) {
    char name[32];
    // The length returned leaves out the terminating null.
    EXPECT_EQ(LoadStringA(GetModuleHandleA(nullptr), 1, name, sizeof name), 8);
    EXPECT_STREQ(name, "Nimbolux");
}

TEST(ConfigResources, TheIconHasEverySize) {
    HICON icon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kIcon));
    ASSERT_NE(icon, nullptr);
    const auto* pictures = platform::resources::IconPictures(icon);
    ASSERT_NE(pictures, nullptr);
    std::vector<int> sides;
    for (const auto& picture : *pictures) {
        EXPECT_EQ(picture.width, picture.height);
        sides.push_back(picture.width);
    }
    // The comparison covers the order too: the pictures must run from the smallest to the largest.
    EXPECT_EQ(sides, (std::vector<int>{16, 32, 48, 64, 128, 256}));
}

TEST(ConfigResources, AMissingDialogFailsTheWin32Way) {
    // Clears the thread's last error, so that a code left by an earlier call cannot pass for this
    // one's.
    SetLastError(0);
    EXPECT_EQ(
        DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(2004), nullptr, LookAndEnd, 0),
        -1);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_RESOURCE_NAME_NOT_FOUND));
}

}  // namespace
