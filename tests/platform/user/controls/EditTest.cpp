// The single-line edit: keys and mouse against text, selection and notifications; the limit,
// the clipboard, long texts, and the spin arrows of an edit with WS_VSCROLL.
#include <gtest/gtest.h>

#include <windows.h>

#include "user/controls/Clipboard.h"
#include "user/controls/ControlFixture.h"

namespace clipboard = platform::user::controls;

namespace {

// Types and clicks at single-line edits and checks their text, selection, notifications and
// clipboard use. The table cases all run through one test, which sets a starting text, types a key
// script and compares text and selection; the other tests build an edit with MakeEdit and look at
// one rule each. Notifications returns the codes so far and forgets them, so tests call it once to
// drop the codes from set-up and again for the result. The clipboard is shared by the tests, so
// those that paste put their own text there first.
struct EditCase {
    const char* name;
    const char* initial;
    const char* keys;
    const char* text;
    DWORD selStart;
    DWORD selEnd;
};

// googletest finds this by argument-dependent lookup and shows the case's name instead of its raw
// bytes.
void PrintTo(const EditCase& c, std::ostream* out) {
    *out << c.name;
}

std::pair<DWORD, DWORD> Selection(HWND edit) {
    DWORD start = 0, end = 0;
    // Asks through pointers because the packed return value has only 16 bits for each end.
    SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {start, end};
}

class EditKeys : public controltest::ControlFixture,
                 public testing::WithParamInterface<EditCase> {};

TEST_P(EditKeys, GiveTextAndSelection) {
    const EditCase& c = GetParam();
    HWND edit = Make("EDIT", "", WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP, 10, 10, 200, 20);
    SetFocus(edit);
    // Setting the text puts the caret at 0, so a script without {End} types in front of the
    // initial text: "xyz" and the keys ab give "abxyz".
    SetWindowTextA(edit, c.initial);
    // Gives every case the same clipboard, so a script that pastes without copying first has a
    // known result, "clip".
    clipboard::PutClipboardText("clip");
    Keys(c.keys);
    EXPECT_EQ(Text(edit), c.text);
    EXPECT_EQ(Selection(edit), std::make_pair(c.selStart, c.selEnd));
}

// The selection is given as start and end, equal when there is only a caret. In CutAndPaste two
// S-Right select "ab", the cut leaves "cd", {End} goes to 2 and the paste gives "cdab" with the
// caret at 4. In LeftAndRight the caret goes 1, 2, 1, so x lands after the a and the caret ends at
// 2.
const EditCase kEditCases[] = {
    {"Typing", "", "abc", "abc", 3, 3},
    {"TypingAfterSetTextGoesToTheStart", "xyz", "ab", "abxyz", 2, 2},
    {"EndThenType", "xyz", "{End}ab", "xyzab", 5, 5},
    {"Backspace", "abc", "{End}{Back}", "ab", 2, 2},
    {"BackspaceAtTheStartDoesNothing", "abc", "{Back}", "abc", 0, 0},
    {"Delete", "abc", "{Del}", "bc", 0, 0},
    {"DeleteAtTheEndDoesNothing", "abc", "{End}{Del}", "abc", 3, 3},
    {"LeftAndRight", "abcd", "{Right}{Right}{Left}x", "axbcd", 2, 2},
    {"ShiftRightSelects", "abcd", "{S-Right}{S-Right}", "abcd", 0, 2},
    {"ShiftLeftFromTheEnd", "abcd", "{End}{S-Left}{S-Left}", "abcd", 2, 4},
    {"ShiftEndSelectsToTheEnd", "abcd", "{Right}{S-End}", "abcd", 1, 4},
    {"ShiftHomeSelectsToTheStart", "abcd", "{End}{Left}{S-Home}", "abcd", 0, 3},
    {"TypingReplacesTheSelection", "abcd", "{S-Right}{S-Right}x", "xcd", 1, 1},
    {"BackspaceDeletesTheSelection", "abcd", "{End}{S-Left}{S-Left}{Back}", "ab", 2, 2},
    {"DeleteDeletesTheSelection", "abcd", "{S-End}{Del}", "", 0, 0},
    {"LeftCollapsesTheSelectionToItsStart", "abcd", "{End}{S-Left}{S-Left}{Left}", "abcd", 2, 2},
    {"RightCollapsesTheSelectionToItsEnd", "abcd", "{S-Right}{S-Right}{Right}", "abcd", 2, 2},
    {"ControlASelectsAll", "abcd", "{C-a}", "abcd", 0, 4},
    {"ControlRightMovesAWord", "one two", "{C-Right}x", "one xtwo", 5, 5},
    {"ControlLeftMovesAWord", "one two", "{End}{C-Left}x", "one xtwo", 5, 5},
    {"CutAndPaste", "abcd", "{S-Right}{S-Right}{C-x}{End}{C-v}", "cdab", 4, 4},
    {"CopyAndPaste", "abcd", "{S-Right}{C-c}{End}{C-v}", "abcda", 5, 5},
    {"PasteReplacesTheSelection", "abcd", "{C-a}{C-v}", "clip", 4, 4},
    {"ShiftDeleteCutsAndShiftInsertPastes", "abcd", "{S-Right}{S-Del}{End}{S-Ins}", "bcda", 4, 4},
    {"UndoBringsBackTheText", "abc", "{End}{Back}{C-z}", "abc", 3, 3},
    {"ControlCharactersAreNotText", "", "a{Tab}{Enter}{Esc}b", "ab", 2, 2},
};

INSTANTIATE_TEST_SUITE_P(Table, EditKeys, testing::ValuesIn(kEditCases),
                         [](const testing::TestParamInfo<EditCase>& info) {
                             return std::string(info.param.name);
                         });

class Edit : public controltest::ControlFixture {
protected:
    // Every edit gets the same place and the default id, so a second one lies over the first;
    // tests with two must tell them apart by handle.
    HWND MakeEdit(DWORD style = WS_BORDER | ES_AUTOHSCROLL, int width = 120) {
        return Make("EDIT", "", style, 10, 10, width, 20);
    }
};

TEST_F(Edit, TypingSendsUpdateBeforeChangeForEachCharacter) {
    HWND edit = MakeEdit();
    SetFocus(edit);
    // Drops what creation and SetFocus sent, EN_SETFOCUS among it.
    Notifications(edit);
    // Three keys give three pairs: deleting with Back is a change like typing.
    Keys("ab{Back}");
    EXPECT_EQ(Notifications(edit),
              (std::vector<int>{EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE}));
}

TEST_F(Edit, MovingTheCaretOrTheSelectionSendsNothing) {
    HWND edit = MakeEdit();
    SetWindowTextA(edit, "abc");
    SetFocus(edit);
    Notifications(edit);
    Keys("{End}{S-Left}{Home}{C-c}");
    // 0 and -1 select the whole text; a selection made by message is as silent as one made by
    // keys.
    SendMessageA(edit, EM_SETSEL, 0, -1);
    EXPECT_TRUE(Notifications(edit).empty());
}

TEST_F(Edit, FocusIsAnnounced) {
    HWND edit = MakeEdit();
    HWND other = MakeEdit();
    Notifications(edit);
    SetFocus(edit);
    SetFocus(other);
    // The second edit announces its own focus too, but Notifications keeps only the codes of the
    // control it is asked about.
    EXPECT_EQ(Notifications(edit), (std::vector<int>{EN_SETFOCUS, EN_KILLFOCUS}));
}

TEST_F(Edit, SetTextPutsTheCaretAtTheStartAndNotifies) {
    HWND edit = MakeEdit();
    SendMessageA(edit, EM_SETSEL, 0, -1);
    Notifications(edit);
    EXPECT_TRUE(SetWindowTextA(edit, "hello"));
    EXPECT_EQ(Selection(edit), std::make_pair(DWORD{0}, DWORD{0}));
    EXPECT_EQ(Notifications(edit), (std::vector<int>{EN_UPDATE, EN_CHANGE}));
    char buffer[4];
    // Four bytes hold three characters and the terminator; the result counts the characters
    // copied, not the five there are.
    EXPECT_EQ(GetWindowTextA(edit, buffer, sizeof buffer), 3);
    EXPECT_STREQ(buffer, "hel");
    EXPECT_EQ(GetWindowTextLengthA(edit), 5);
}

TEST_F(Edit, InitialTextComesFromCreation) {
    HWND edit = Make("EDIT", "start", WS_BORDER, 10, 10, 100, 20);
    EXPECT_EQ(Text(edit), "start");
}

TEST_F(Edit, SetSelRules) {
    HWND edit = MakeEdit();
    SetWindowTextA(edit, "abcdef");
    // The ends may come in either order; 4 and 1 are kept as 1 and 4.
    SendMessageA(edit, EM_SETSEL, 4, 1);
    EXPECT_EQ(Selection(edit), std::make_pair(DWORD{1}, DWORD{4}));
    // An end past the text is cut to its length, here 6.
    SendMessageA(edit, EM_SETSEL, 2, 100);
    EXPECT_EQ(Selection(edit), std::make_pair(DWORD{2}, DWORD{6}));
    // A start of -1 drops the selection and leaves the caret at its end. That end is 6, left over
    // from the call above.
    SendMessageA(edit, EM_SETSEL, static_cast<WPARAM>(-1), 0);
    EXPECT_EQ(Selection(edit), std::make_pair(DWORD{6}, DWORD{6}));
    // Both pointers may be null; the packed result then carries the two ends.
    EXPECT_EQ(SendMessageA(edit, EM_GETSEL, 0, 0), MAKELRESULT(6, 6));
}

TEST_F(Edit, TheLimitBoundsTypingAndPastingButNotSetText) {
    HWND edit = MakeEdit();
    SendMessageA(edit, EM_LIMITTEXT, 4, 0);
    EXPECT_EQ(SendMessageA(edit, EM_GETLIMITTEXT, 0, 0), 4);
    SetFocus(edit);
    Keys("abcdef");
    EXPECT_EQ(Text(edit), "abcd");
    clipboard::PutClipboardText("wxyz");
    // Two steps left put the caret at 2 and S-Left selects the b. Replacing it leaves three
    // characters, so under the limit of 4 only the w of "wxyz" fits, giving "awcd".
    Keys("{Left}{Left}{S-Left}{C-v}");
    EXPECT_EQ(Text(edit), "awcd");
    // The limit is still 4 here; it binds the user's input, not the program's.
    SetWindowTextA(edit, "longer than four");
    EXPECT_EQ(Text(edit), "longer than four");
    // A limit of 0 means the largest one, which is read back as 0x7FFFFFFE rather than 0.
    SendMessageA(edit, EM_LIMITTEXT, 0, 0);
    EXPECT_EQ(SendMessageA(edit, EM_GETLIMITTEXT, 0, 0), 0x7FFFFFFE);
}

TEST_F(Edit, ATruncatedInsertionSendsMaxText) {
    HWND edit = MakeEdit();
    SendMessageA(edit, EM_LIMITTEXT, 2, 0);
    SetFocus(edit);
    Keys("ab");
    Notifications(edit);
    Keys("c");
    // Nothing went in, so there is no EN_UPDATE or EN_CHANGE beside it.
    EXPECT_EQ(Notifications(edit), (std::vector<int>{EN_MAXTEXT}));
}

TEST_F(Edit, PastingBinaryDataTakesTheFirstLineOnly) {
    HWND edit = MakeEdit();
    SetFocus(edit);
    // The length of 7 is given because a plain C string would end at the zero byte. The paste
    // stops there as well.
    clipboard::PutClipboardText(std::string("one\0two", 7));
    Keys("{C-v}");
    EXPECT_EQ(Text(edit), "one");
    // The paste stops before the line break and goes in at the caret, after the "one" already
    // there.
    clipboard::PutClipboardText("line\r\nnext");
    Keys("{C-v}");
    EXPECT_EQ(Text(edit), "oneline");
}

TEST_F(Edit, PastingAHugeClipboardStopsAtTheLimit) {
    HWND edit = MakeEdit();
    SetFocus(edit);
    // 8,388,608 characters against the default limit of 32767, which the test never sets.
    clipboard::PutClipboardText(std::string(8 << 20, 'x'));
    Keys("{C-v}");
    EXPECT_EQ(GetWindowTextLengthA(edit), 32767);
    // Replaces the huge text, which would otherwise stay on the shared clipboard after this test.
    clipboard::PutClipboardText("");
}

TEST_F(Edit, AMegabyteOfTextIsKeptAndScrolls) {
    HWND edit = MakeEdit();
    std::string big(1 << 20, 'm');
    // A different last letter marks the end, so the comparison below can tell that the typed
    // character landed behind it.
    big.back() = 'z';
    EXPECT_TRUE(SetWindowTextA(edit, big.c_str()));
    EXPECT_EQ(GetWindowTextLengthA(edit), 1 << 20);
    SetFocus(edit);
    // The text set by the program is already far above the default limit, so the ! is refused and
    // the length stays the same.
    Keys("{End}!");
    EXPECT_EQ(GetWindowTextLengthA(edit), 1 << 20) << "typing stops at the limit";
    SendMessageA(edit, EM_LIMITTEXT, 0, 0);
    // Needs no {End}: the caret is still at the end from the refused key.
    Keys("!");
    EXPECT_EQ(Text(edit).substr(big.size() - 1), "z!");
    // The caret's character is on the screen: the text scrolled to it.
    LRESULT where = SendMessageA(edit, EM_POSFROMCHAR, big.size(), 0);
    // Read as a signed 16-bit number, since a character scrolled off to the left has a negative x.
    // The upper bound of 120 is the width of the edit.
    EXPECT_GT(static_cast<short>(LOWORD(where)), 0);
    EXPECT_LT(static_cast<short>(LOWORD(where)), 120);
}

TEST_F(Edit, WithoutAutoScrollTypingStopsAtTheRightEdge) {
    HWND edit = MakeEdit(WS_BORDER, 40);
    SetFocus(edit);
    // One letter over and over: in a proportional font a narrower letter could still fit
    // after a wider one was refused.
    const std::string typed(26, 'm');
    Keys(typed);
    const std::string kept = Text(edit);
    // Some letters must fit and some must be refused; the exact number depends on the font.
    EXPECT_LT(kept.size(), 26u);
    EXPECT_GT(kept.size(), 0u);
    EXPECT_EQ(kept, typed.substr(0, kept.size()));
}

TEST_F(Edit, ReadOnlyTakesNoTypingButCopies) {
    HWND edit = MakeEdit(WS_BORDER | ES_READONLY);
    SetWindowTextA(edit, "fixed");
    SetFocus(edit);
    // The first three keys try to change the text and must fail, while selecting and copying still
    // work.
    Keys("x{Back}{Del}{C-a}{C-c}");
    EXPECT_EQ(Text(edit), "fixed");
    EXPECT_EQ(clipboard::GetClipboardText(100).value_or(""), "fixed");
}

TEST_F(Edit, AnswersTheDialogCodes) {
    HWND edit = MakeEdit();
    // With these codes the dialog manager leaves arrows and characters to the edit, and selects
    // its text when Tab moves the focus there.
    EXPECT_EQ(SendMessageA(edit, WM_GETDLGCODE, 0, 0),
              DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS);
}

TEST_F(Edit, AClickPlacesTheCaretAndADragSelects) {
    HWND edit = MakeEdit();
    SetWindowTextA(edit, "abcdef");
    // The edit itself is asked where its letters are, so the test holds for any font.
    const int xOfC = static_cast<short>(LOWORD(SendMessageA(edit, EM_POSFROMCHAR, 2, 0)));
    const int xOfE = static_cast<short>(LOWORD(SendMessageA(edit, EM_POSFROMCHAR, 4, 0)));
    // The left edge of letter 4 puts the caret in front of it, and the click also brings the
    // focus.
    Click(edit, xOfE, 10);
    EXPECT_EQ(GetFocus(), edit);
    EXPECT_EQ(Selection(edit), std::make_pair(DWORD{4}, DWORD{4}));
    Press(edit, xOfC, 10);
    MoveTo(edit, xOfE, 10);
    Release();
    // Pressed before the c and dragged to before the e, the selection holds "cd".
    EXPECT_EQ(Selection(edit), std::make_pair(DWORD{2}, DWORD{4}));
}

TEST_F(Edit, ADoubleClickSelectsAWord) {
    HWND edit = MakeEdit();
    SetWindowTextA(edit, "one two three");
    // Letter 5 is the w in "two"; one pixel further right is inside it. The word covers 4 to 7,
    // without the spaces around it.
    const int x = static_cast<short>(LOWORD(SendMessageA(edit, EM_POSFROMCHAR, 5, 0)));
    DoubleClick(edit, x + 1, 10);
    EXPECT_EQ(Selection(edit), std::make_pair(DWORD{4}, DWORD{7}));
}

// Spin arrows: the edit's own WM_VSCROLL, seen through a subclass as the number fields do.
WNDPROC spinOriginal = nullptr;
// At file level because a window procedure is a plain function and cannot reach the test's
// variables. Each use therefore starts by clearing it.
std::vector<int> spinCodes;
// Notes the scroll code and passes every message on, so the edit behaves as it would without the
// watcher.
LRESULT CALLBACK SpinWatcher(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_VSCROLL) spinCodes.push_back(LOWORD(wParam));
    return CallWindowProcA(spinOriginal, hwnd, message, wParam, lParam);
}

TEST_F(Edit, SpinArrowsSendLineUpAndDownToTheEditAndRepeatWhileHeld) {
    HWND edit = MakeEdit(WS_BORDER | WS_VSCROLL | ES_AUTOHSCROLL, 60);
    spinOriginal = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(edit, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(SpinWatcher)));
    spinCodes.clear();
    // 54 is 6 pixels in from the right edge, over the arrows; in a height of 20, y 5 hits the
    // upper one and y 15 the lower.
    Click(edit, 60 - 6, 5);
    Click(edit, 60 - 6, 15);
    EXPECT_EQ(spinCodes, (std::vector<int>{SB_LINEUP, SB_ENDSCROLL, SB_LINEDOWN, SB_ENDSCROLL}));
    // Clicking an arrow leaves the focus where it was, unlike a click in the text.
    EXPECT_NE(GetFocus(), edit);
    spinCodes.clear();
    Press(edit, 60 - 6, 5);
    // One press alone sends a single line up, so a third code before the release can come only
    // from repeating. The wait has a limit, hence the size is asserted again below.
    usertest::PumpUntil([] { return spinCodes.size() >= 3; }, 3000);
    Release();
    ASSERT_GE(spinCodes.size(), 3u);
    EXPECT_EQ(spinCodes[2], SB_LINEUP);
    EXPECT_EQ(spinCodes.back(), SB_ENDSCROLL);
    // Takes the watcher out while the edit still exists.
    SetWindowLongPtrA(edit, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(spinOriginal));
}

TEST_F(Edit, DestroyingTheEditInsideItsOwnNotificationIsSafe) {
    HWND edit = MakeEdit();
    SetFocus(edit);
    // Runs while the edit is still inside its handling of the typed key. EN_UPDATE comes before
    // EN_CHANGE, so the edit is destroyed in mid-change and must not use its window or state
    // afterwards.
    usertest::TheRecorder().reply = [&](HWND, UINT message, WPARAM wParam, LPARAM lParam,
                                        LRESULT&) {
        if (message == WM_COMMAND && HIWORD(wParam) == EN_UPDATE)
            DestroyWindow(reinterpret_cast<HWND>(lParam));
        return false;
    };
    Keys("a");
    // The recorder outlives this test; left in place, the reply would destroy the edits of later
    // ones.
    usertest::TheRecorder().reply = nullptr;
    EXPECT_FALSE(IsWindow(edit));
}

}  // namespace
