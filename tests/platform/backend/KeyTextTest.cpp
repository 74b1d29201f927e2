// The one US key table that the headless screen and TranslateMessage both type with.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "backend/KeyText.h"

namespace {

// Runs UsKeyText over a list of cases, one test per KeyTextCase. A case pairs a virtual key and
// three modifier states with the exact text expected back. The function is called directly, with
// no backend or window, so a failure lies in the key table and not in how input is delivered.
struct KeyTextCase {
    UINT key;
    bool shift;
    bool control;
    bool capsLock;
    std::string text;
};

class KeyTextTable : public testing::TestWithParam<KeyTextCase> {};

TEST_P(KeyTextTable, TypesWhatAUsKeyboardTypes) {
    const KeyTextCase& c = GetParam();
    EXPECT_EQ(platform::UsKeyText(c.key, c.shift, c.control, c.capsLock), c.text);
}

// With Control held, a letter types its code less 0x40: 'C' is 0x43 and gives 0x03, 'Z' is 0x5A
// and gives 0x1A. The 'Z' row holds Shift as well, so Shift must not change a control character.
// VK_TAB and '7' appear with and without Control because that rule is for letters and must not
// reach them.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyTextTable,
    testing::Values(
        KeyTextCase{'A', false, false, false, "a"}, KeyTextCase{'A', true, false, false, "A"},
        KeyTextCase{'Q', false, false, true, "Q"},  // Caps Lock
        KeyTextCase{'Q', true, false, true, "q"},   // Shift undoes Caps Lock
        KeyTextCase{'C', false, true, false, "\x03"}, KeyTextCase{'Z', true, true, false, "\x1a"},
        KeyTextCase{'7', false, false, false, "7"}, KeyTextCase{'7', true, false, false, ""},
        KeyTextCase{'7', false, true, false, ""}, KeyTextCase{VK_NUMPAD4, false, false, false, "4"},
        KeyTextCase{VK_SPACE, false, false, false, " "},
        KeyTextCase{VK_RETURN, false, false, false, "\r"},
        KeyTextCase{VK_BACK, false, false, false, "\b"},
        KeyTextCase{VK_TAB, false, false, false, "\t"},
        KeyTextCase{VK_ESCAPE, false, false, false, "\x1b"},
        KeyTextCase{VK_TAB, false, true, false, ""},
        KeyTextCase{VK_OEM_PERIOD, false, false, false, "."},
        KeyTextCase{VK_OEM_COMMA, true, false, false, "<"},
        KeyTextCase{VK_OEM_MINUS, true, false, false, "_"},
        KeyTextCase{VK_OEM_PLUS, false, false, false, "="},
        KeyTextCase{VK_DECIMAL, false, false, false, "."},
        KeyTextCase{VK_SUBTRACT, false, false, false, "-"},
        KeyTextCase{VK_ADD, false, false, false, "+"}, KeyTextCase{VK_F1, false, false, false, ""},
        KeyTextCase{VK_LEFT, true, false, false, ""}));

}  // namespace
