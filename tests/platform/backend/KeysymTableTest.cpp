// The keysym to virtual-key table both backends share, checked against X's own keysym names (so
// that the table's plain numbers are X's), without an X server.
// GoogleTest first: X defines None, which gtest also uses as a name.
#include <gtest/gtest.h>

#include "backend/KeysymTable.h"

#include <X11/XF86keysym.h>
#include <X11/keysym.h>

namespace platform {
namespace {

// Feeds X keysyms to the table's two lookups and compares the answers with Win32 virtual keys or
// with a plain yes or no. The first test walks a list of pairs through VirtualKeyFromKeysym, and
// the second probes the edges of the range that IsKeypadKeysym accepts. Neither keeps state, so
// cases can be added in any order.
TEST(KeysymTable, KeysymsMapToVirtualKeys) {
    const struct {
        unsigned long keysym;
        // Several keysyms may share one virtual key: XK_a and XK_A both give 'A'. A keysym without
        // a counterpart, 0 included, must give NIMBOLUX_VK_UNMAPPED.
        UINT virtualKey;
    } cases[] = {
        {XK_a, 'A'},
        {XK_z, 'Z'},
        {XK_A, 'A'},
        {XK_Z, 'Z'},
        {XK_0, '0'},
        {XK_9, '9'},
        {XK_F1, VK_F1},
        {XK_F12, VK_F12},
        {XK_F13, VK_F12 + 1},
        {XK_F24, VK_F24},
        {XK_KP_0, VK_NUMPAD0},
        {XK_KP_9, VK_NUMPAD9},
        {XK_KP_Home, VK_HOME},
        {XK_KP_Page_Up, VK_PRIOR},
        {XK_KP_Begin, VK_CLEAR},
        {XK_KP_Delete, VK_DELETE},
        {XK_KP_Decimal, VK_DECIMAL},
        {XK_KP_Divide, VK_DIVIDE},
        {XK_KP_Subtract, VK_SUBTRACT},
        {XK_KP_Enter, VK_RETURN},
        {XK_ISO_Left_Tab, VK_TAB},
        {XK_Shift_R, VK_SHIFT},
        {XK_Control_R, VK_CONTROL},
        {XK_Alt_R, VK_MENU},
        {XK_Meta_L, VK_MENU},
        {XK_ISO_Level3_Shift, VK_MENU},
        {XK_Super_L, VK_LWIN},
        {XK_Menu, VK_APPS},
        {XK_Caps_Lock, VK_CAPITAL},
        {XK_Num_Lock, VK_NUMLOCK},
        {XK_Scroll_Lock, VK_SCROLL},
        {XK_Pause, VK_PAUSE},
        {XK_Print, VK_SNAPSHOT},
        {XK_less, VK_OEM_102},
        {XK_semicolon, VK_OEM_1},
        {XK_apostrophe, VK_OEM_7},
        {XK_grave, VK_OEM_3},
        {XK_space, VK_SPACE},
        {XK_BackSpace, VK_BACK},
        {XK_Escape, VK_ESCAPE},
        {XK_Delete, VK_DELETE},
        {XK_Return, VK_RETURN},
        {XK_Next, VK_NEXT},
        {XK_Down, VK_DOWN},
        {XK_KP_Space, VK_SPACE},
        {XK_KP_Multiply, VK_MULTIPLY},
        {XK_KP_Equal, NIMBOLUX_VK_UNMAPPED},
        {XK_udiaeresis, NIMBOLUX_VK_UNMAPPED},
        {XF86XK_AudioMute, NIMBOLUX_VK_UNMAPPED},
        {0, NIMBOLUX_VK_UNMAPPED},
    };
    for (const auto& key : cases) {
        // A failure prints the keysym in hexadecimal, the form X's own headers use.
        EXPECT_EQ(VirtualKeyFromKeysym(static_cast<Keysym>(key.keysym)), key.virtualKey)
            << std::hex << key.keysym;
    }
}

// X's keypad block runs from XK_KP_Space (0xff80) to XK_KP_Equal (0xffbd). XK_Num_Lock (0xff7f)
// and XK_F1 (0xffbe) are its direct neighbours, so a bound that is off by one at either end fails
// here.
TEST(KeysymTable, KeypadRangeIsXs) {
    EXPECT_TRUE(IsKeypadKeysym(XK_KP_Space));
    EXPECT_TRUE(IsKeypadKeysym(XK_KP_Equal));
    EXPECT_TRUE(IsKeypadKeysym(XK_KP_5));
    EXPECT_FALSE(IsKeypadKeysym(XK_Num_Lock));
    EXPECT_FALSE(IsKeypadKeysym(XK_F1));
}

}  // namespace
}  // namespace platform
