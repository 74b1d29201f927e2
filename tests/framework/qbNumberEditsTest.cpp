// The number fields: the typing filter, the spin arrows with their limits, and the texts the
// double field shows.
#include "framework/qbNumberEdits.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/framework/DialogFixture.h"

namespace {

struct NumberDialog : ::testing::Test {
    void SetUp() override {
        dialog.onInit = [](TestDialog* d) {
            new qbUIntEdit(d, testEditA, 1);
            new qbDoubleEdit(d, testEditB, 1);
        };
        hwnd = dialog.Open();
        ASSERT_NE(hwnd, nullptr);
        uintEdit = static_cast<qbUIntEdit*>(allControls.ValueOf(GetDlgItem(hwnd, testEditA)));
        doubleEdit = static_cast<qbDoubleEdit*>(allControls.ValueOf(GetDlgItem(hwnd, testEditB)));
        ASSERT_NE(uintEdit, nullptr);
        ASSERT_NE(doubleEdit, nullptr);
    }
    void TearDown() override {
        if (hwnd) DestroyWindow(hwnd);
    }
    // The filter runs on every EN_UPDATE, which setting the whole text raises as typing does.
    std::string FilteredText(int id, const std::string& text) {
        SetDlgItemTextA(hwnd, id, text.c_str());
        return ItemText(hwnd, id);
    }
    void Spin(int id, WPARAM code) { SendMessageA(GetDlgItem(hwnd, id), WM_VSCROLL, code, 0); }

    TestDialog dialog;
    HWND hwnd = nullptr;
    qbUIntEdit* uintEdit = nullptr;
    qbDoubleEdit* doubleEdit = nullptr;
};

struct TypingCase {
    const char* name;
    int id;
    const char* typed;
    const char* shown;
};

TEST_F(NumberDialog, TheTextKeepsOnlyWhatCanBelongToANumber) {
    const TypingCase cases[] = {
        {"digits stay", testEditA, "1234", "1234"},
        {"a letter among digits goes", testEditA, "12a3", "123"},
        {"a letter alone leaves 0", testEditA, "x", "0"},
        {"the unsigned field drops a minus sign", testEditA, "-5", "5"},
        {"the double field keeps a minus sign", testEditB, "-5", "-5"},
        {"a letter after a number", testEditB, "1.5x", "1.5"},
        {"a comma goes, the digits join", testEditB, "2,5", "25.0"},
        {"every character allowed stays as typed", testEditB, "1.2.3", "1.2.3"},
        {"an exponent is allowed", testEditB, "1e3", "1e3"},
        {"an overflowing number becomes 0", testEditB, "1e999x", "0.0"},
    };
    for (const TypingCase& c : cases) EXPECT_EQ(FilteredText(c.id, c.typed), c.shown) << c.name;
}

TEST_F(NumberDialog, ALetterTypedAtTheEndIsDropped) {
    SetDlgItemTextA(hwnd, testEditA, "12");
    HWND edit = GetDlgItem(hwnd, testEditA);
    SendMessageA(edit, EM_SETSEL, 2, 2);
    Type(edit, "a");
    EXPECT_EQ(ItemText(hwnd, testEditA), "12");
}

TEST_F(NumberDialog, TheDoubleFieldShowsAtMostSixDecimalsWithoutTrailingZeros) {
    const std::pair<double, const char*> cases[] = {
        {1.5, "1.5"},    {2.0, "2.0"}, {10.0, "10.0"}, {0.0, "0.0"}, {0.1234567, "0.123457"},
        {-0.25, "-0.25"}};
    for (const auto& [value, shown] : cases) {
        doubleEdit->SetValue(value);
        EXPECT_EQ(ItemText(hwnd, testEditB), shown) << value;
        EXPECT_DOUBLE_EQ(doubleEdit->Value(), std::stod(shown));
    }
}

struct SpinCase {
    const char* name;
    int minimum, maximum, step;
    const char* before;
    WPARAM code;
    const char* after;
};

TEST_F(NumberDialog, TheUnsignedSpinStepsWithinItsLimits) {
    const SpinCase cases[] = {
        {"up to the maximum", 0, 1000000, 10000, "995000", SB_LINEUP, "1000000"},
        {"at the maximum it stays", 0, 1000000, 10000, "1000000", SB_LINEUP, "1000000"},
        {"down at the minimum stays", 1, 100, 1, "1", SB_LINEDOWN, "1"},
        {"an empty text steps from 0 to the minimum", 1, 100, 1, "", SB_LINEDOWN, "1"},
        {"an empty text at minimum 0 stays empty", 0, 100, 1, "", SB_LINEDOWN, ""},
        {"a page code changes nothing", 0, 100, 1, "5", SB_PAGEUP, "5"},
        {"a thumb code changes nothing", 0, 100, 1, "5", SB_THUMBPOSITION, "5"},
        {"a value typed above the maximum comes back", 2, 100, 1, "500", SB_LINEUP, "100"},
    };
    for (const SpinCase& c : cases) {
        uintEdit->SetRange(c.minimum, c.maximum, c.step);
        SetDlgItemTextA(hwnd, testEditA, c.before);
        Spin(testEditA, c.code);
        EXPECT_EQ(ItemText(hwnd, testEditA), c.after) << c.name;
    }
}

TEST_F(NumberDialog, TheDoubleSpinAbsorbsTheInexactStep) {
    doubleEdit->SetRange(0.1, 10.0, 0.1);
    SetDlgItemTextA(hwnd, testEditB, "0.3");
    Spin(testEditB, SB_LINEUP);
    EXPECT_EQ(ItemText(hwnd, testEditB), "0.4");
    SetDlgItemTextA(hwnd, testEditB, "10.0");
    Spin(testEditB, SB_LINEUP);
    EXPECT_EQ(ItemText(hwnd, testEditB), "10.0");
    SetDlgItemTextA(hwnd, testEditB, "0.1");
    Spin(testEditB, SB_LINEDOWN);
    EXPECT_EQ(ItemText(hwnd, testEditB), "0.1");
}

TEST_F(NumberDialog, UnreadableTextReadsAsZero) {
    SetDlgItemTextA(hwnd, testEditA, "");
    EXPECT_EQ(uintEdit->Value(), 0);
    SetDlgItemTextA(hwnd, testEditB, "e");
    EXPECT_EQ(doubleEdit->Value(), 0.0);
}

}  // namespace
