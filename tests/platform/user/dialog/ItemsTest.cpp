// Dialog items by identifier, and GetDlgItemInt's rules.
#include <gtest/gtest.h>

#include <windows.h>

#include <climits>

#include "DialogFixture.h"
#include "user/dialog/DialogItemInt.h"
#include "user/dialog/Mnemonic.h"

using namespace dialogtest;

namespace {

// One row of the table. `value` counts only where `translated` is true; the refused rows carry 0
// there. It holds the bit pattern, so a signed -5 is stored as 4294967291.
struct IntCase {
    const char* name;
    const char* text;
    bool isSigned;
    bool translated;
    UINT value;
};

// googletest prints a parameter through this operator, so a failure shows the row's name instead
// of raw bytes.
std::ostream& operator<<(std::ostream& out, const IntCase& c) {
    return out << c.name;
}

class DialogItemIntRules : public testing::TestWithParam<IntCase> {};

}  // namespace

TEST_P(DialogItemIntRules, TranslateAsWin32Does) {
    const IntCase& c = GetParam();
    std::optional<UINT> got = platform::dialog::ParseDialogInt(c.text, c.isSigned);
    EXPECT_EQ(got.has_value(), c.translated);
    if (c.translated) {
        EXPECT_EQ(*got, c.value);
    }
}

// The rows pin these rules: leading blanks and tabs are skipped, but anything after the last digit
// refuses the text, even a blank. A minus counts only for signed reading and directly before a
// digit; a plus is refused. Each limit is tested on both sides, such as 4294967295 accepted and
// 4294967296 refused. Length alone is no overflow: twenty-one digits that are mostly leading zeros
// still give 12. The row names become part of the test names, so they must be unique and free of
// blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Table, DialogItemIntRules,
    testing::Values(IntCase{"Digits", "123", false, true, 123},
                    IntCase{"LeadingBlanks", "   42", false, true, 42},
                    IntCase{"LeadingTab", "\t7", true, true, 7},
                    IntCase{"Empty", "", false, false, 0},
                    IntCase{"BlanksOnly", "   ", false, false, 0},
                    IntCase{"TrailingBlank", "12 ", false, false, 0},
                    IntCase{"TrailingLetter", "12a", false, false, 0},
                    IntCase{"InnerLetter", "1x2", true, false, 0},
                    IntCase{"PlusSign", "+5", true, false, 0},
                    IntCase{"MinusUnsigned", "-5", false, false, 0},
                    IntCase{"MinusSigned", "-5", true, true, static_cast<UINT>(-5)},
                    IntCase{"MinusAlone", "-", true, false, 0},
                    IntCase{"BlanksThenMinus", "  -12", true, true, static_cast<UINT>(-12)},
                    IntCase{"MinusThenBlank", "- 12", true, false, 0},
                    IntCase{"UnsignedMax", "4294967295", false, true, UINT_MAX},
                    IntCase{"UnsignedOverflow", "4294967296", false, false, 0},
                    IntCase{"SignedMax", "2147483647", true, true, INT_MAX},
                    IntCase{"SignedOverflow", "2147483648", true, false, 0},
                    IntCase{"SignedMin", "-2147483648", true, true, 0x80000000u},
                    IntCase{"SignedUnderflow", "-2147483649", true, false, 0},
                    IntCase{"LeadingZeros", "000000000000000000012", false, true, 12},
                    IntCase{"HugeDigits", "99999999999999999999999", false, false, 0}),
    [](const testing::TestParamInfo<IntCase>& info) { return std::string(info.param.name); });

// The result is upper-cased, and 0 means no mnemonic. A doubled ampersand is a literal one and is
// stepped over as a pair, so "&&Fish &chips" goes on to the later ampersand and gives 'C'. The
// last case expects the positive value 0xC9, so a character above 0x7F must not come back
// sign-extended.
TEST(DialogMnemonic, IsTheCharacterAfterASingleAmpersand) {
    using platform::dialog::MnemonicOf;
    EXPECT_EQ(MnemonicOf("&Colour system:"), 'C');
    EXPECT_EQ(MnemonicOf("Minimum i&ntensity:"), 'N');
    EXPECT_EQ(MnemonicOf("Fish && chips"), 0);
    EXPECT_EQ(MnemonicOf("&&Fish &chips"), 'C');
    EXPECT_EQ(MnemonicOf("trailing&"), 0);
    EXPECT_EQ(MnemonicOf("&\xe9t\xe9"), 0xC9);  // é is É
}

namespace {

// A dialog with an edit (10), a check box (30) and a label (-1). It lacks WS_VISIBLE, so it stays
// hidden: these tests need its items, not its display. The dialog holds the address of `log`, so
// TearDown destroys it before the members go.
class DialogItems : public testing::Test {
protected:
    void SetUp() override {
        RegisterTestControls();
        items = {Edit(10, WS_TABSTOP, 4, 4), Button("&Check", 30, BS_AUTOCHECKBOX, 4, 20),
                 Label("Text", 0, 4, 40)};
        dialogTemplate = TemplateOf(items, WS_POPUP, 100, 60);
        dialog = CreateDialogIndirectParamA(nullptr, &dialogTemplate, nullptr, LoggingDialogProc,
                                            reinterpret_cast<LPARAM>(&log));
        ASSERT_NE(dialog, nullptr);
    }
    void TearDown() override { DestroyWindow(dialog); }

    std::vector<platform::DialogItemTemplate> items;
    platform::DialogTemplate dialogTemplate;
    DialogLog log;
    HWND dialog = nullptr;
};

}  // namespace

TEST_F(DialogItems, AreFoundByIdentifierAndKnowTheirDialog) {
    HWND edit = GetDlgItem(dialog, 10);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(GetDlgCtrlID(edit), 10);
    EXPECT_EQ(GetParent(edit), dialog);
    EXPECT_EQ(GetDlgCtrlID(GetDlgItem(dialog, -1)), -1);
    // Clears any older error, so that the code read below must come from the failed lookup.
    SetLastError(0);
    EXPECT_EQ(GetDlgItem(dialog, 999), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CONTROL_ID_NOT_FOUND));
    EXPECT_EQ(GetDlgCtrlID(dialog), 0);  // a top-level window has no identifier
}

TEST_F(DialogItems, IntegersGoInAndOutAsText) {
    BOOL translated = FALSE;
    // The value travels as a UINT, here 4294967279; the signed flag makes it the text "-17".
    EXPECT_TRUE(SetDlgItemInt(dialog, 10, static_cast<UINT>(-17), TRUE));
    char text[32] = {};
    EXPECT_EQ(GetDlgItemTextA(dialog, 10, text, sizeof text), 3u);
    EXPECT_STREQ(text, "-17");
    EXPECT_EQ(static_cast<int>(GetDlgItemInt(dialog, 10, &translated, TRUE)), -17);
    EXPECT_TRUE(translated);
    // The same text read as unsigned is refused. The returned 0 could also be a real value, so
    // `translated` is what tells the two apart.
    EXPECT_EQ(GetDlgItemInt(dialog, 10, &translated, FALSE), 0u);
    EXPECT_FALSE(translated);
    // 4000000000 lies above INT_MAX, 2147483647, so it survives the round trip only when read as
    // unsigned.
    SetDlgItemInt(dialog, 10, 4000000000u, FALSE);
    EXPECT_EQ(GetDlgItemInt(dialog, 10, &translated, FALSE), 4000000000u);
    EXPECT_TRUE(translated);
    // `translated` is TRUE from the read before, so this also shows that a missing control resets
    // it.
    EXPECT_EQ(GetDlgItemInt(dialog, 999, &translated, FALSE), 0u);
    EXPECT_FALSE(translated);
}

TEST_F(DialogItems, TextIsTruncatedToTheBuffer) {
    SetDlgItemTextA(dialog, 10, "abcdef");
    // Filled with 'x' so that a missing terminator would show. Four bytes hold three characters
    // and the null, and the count returned leaves the null out.
    char text[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(GetDlgItemTextA(dialog, 10, text, sizeof text), 3u);
    EXPECT_STREQ(text, "abc");
    EXPECT_EQ(GetDlgItemTextA(dialog, 999, text, sizeof text), 0u);
    EXPECT_STREQ(text, "");
}

// The check state lives in the control: these calls end in ButtonProc's BM_GETCHECK and
// BM_SETCHECK. For an identifier that does not exist, CheckDlgButton reports failure.
TEST_F(DialogItems, ButtonsAreCheckedThroughTheirMessages) {
    EXPECT_EQ(IsDlgButtonChecked(dialog, 30), BST_UNCHECKED);
    EXPECT_TRUE(CheckDlgButton(dialog, 30, BST_CHECKED));
    EXPECT_EQ(IsDlgButtonChecked(dialog, 30), BST_CHECKED);
    EXPECT_EQ(SendDlgItemMessageA(dialog, 30, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_FALSE(CheckDlgButton(dialog, 999, BST_CHECKED));
}

TEST_F(DialogItems, DisablingTheFocusedControlTakesTheFocusAwayWithKillFocus) {
    HWND edit = GetDlgItem(dialog, 10);
    SetFocus(edit);
    ASSERT_EQ(GetFocus(), edit);
    bool killed = false;
    WNDPROC original = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(edit, GWLP_WNDPROC));
    // A lambda converts to a WNDPROC only if it captures nothing, so the original procedure and
    // the flag's address reach it through statics.
    static WNDPROC chained;
    static bool* seen;
    chained = original;
    seen = &killed;
    SetWindowLongPtrA(edit, GWLP_WNDPROC,
                      reinterpret_cast<LONG_PTR>(+[](HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
                          if (msg == WM_KILLFOCUS) *seen = true;
                          return CallWindowProcA(chained, hwnd, msg, w, l);
                      }));
    // EnableWindow returns whether the window was disabled before, so FALSE here means it had been
    // enabled.
    EXPECT_FALSE(EnableWindow(edit, FALSE));
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_TRUE(killed);
    EXPECT_EQ(SetFocus(edit), nullptr);  // a disabled window cannot take the focus
    EXPECT_EQ(GetFocus(), nullptr);
    // The original procedure must be back before the test returns: TearDown still sends messages
    // to the edit, and `seen` points at a local that is gone by then.
    SetWindowLongPtrA(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
}
