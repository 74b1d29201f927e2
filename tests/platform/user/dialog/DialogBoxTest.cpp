// Modal dialog boxes: EndDialog's value, the disabled owner, a missing template, the owner's
// destruction, the dialog's window slots and its size in dialog units.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "DialogFixture.h"
#include "backend/headless/Headless.h"
#include "user/Support.h"

using namespace dialogtest;

namespace {

// Runs modal dialog boxes over a visible owner window and checks how they end, what they do to the
// owner, and how they turn dialog units into pixels. SetUp builds a template with an edit (10), OK
// and Cancel; Run shows it and returns only when the dialog is over. What a test wants done or
// seen inside must therefore be put into log.onStart before Run, and is checked afterwards from
// captured variables. The window recorder is shared, so a test that reads it clears it first.
class DialogBox : public testing::Test {
protected:
    void SetUp() override {
        RegisterTestControls();
        items = {Edit(10, WS_TABSTOP, 4, 4),
                 Button("OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 4, 20),
                 Button("Cancel", IDCANCEL, WS_TABSTOP, 50, 20)};
        dialogTemplate =
            TemplateOf(items, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 120, 50, "Box");
        // In dialog units, counted from the corner of the owner's client area.
        dialogTemplate.x = 10;
        dialogTemplate.y = 6;
        owner = ownerClass.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 400, 300);
        ASSERT_NE(owner, nullptr);
        // Handles the messages left from creating the owner before a test begins.
        usertest::PumpPending();
    }
    void TearDown() override {
        // A test may have destroyed the owner already.
        if (IsWindow(owner)) DestroyWindow(owner);
        usertest::PumpPending();
    }
    // The address of the log travels as the init parameter, which the tests find again in
    // log.initParam and in the dialog's DWLP_USER slot.
    INT_PTR Run() {
        return DialogBoxIndirectParamA(nullptr, &dialogTemplate, owner, LoggingDialogProc,
                                       reinterpret_cast<LPARAM>(&log));
    }

    usertest::RecordingClass ownerClass;
    std::vector<platform::DialogItemTemplate> items;
    platform::DialogTemplate dialogTemplate;
    DialogLog log;
    HWND owner = nullptr;
    usertest::Watchdog watchdog{5000};
};

}  // namespace

TEST_F(DialogBox, ReturnsTheValueGivenToEndDialogAndDisablesTheOwnerMeanwhile) {
    BOOL ownerEnabledInside = TRUE;
    HWND foregroundInside = nullptr;
    HWND parentInside = nullptr;
    // The owner's state has to be read in here, because by the time Run returns it is enabled and
    // in the foreground again.
    log.onStart = [&](HWND dialog) {
        ownerEnabledInside = IsWindowEnabled(owner);
        foregroundInside = GetForegroundWindow();
        parentInside = GetParent(dialog);
        EXPECT_TRUE(IsWindowVisible(dialog));
        // Does not return from Run by itself: the dialog loop ends after this callback and hands
        // 42 back.
        EndDialog(dialog, 42);
    };
    EXPECT_EQ(Run(), 42);
    EXPECT_FALSE(ownerEnabledInside);
    EXPECT_NE(foregroundInside, owner);
    EXPECT_EQ(parentInside, owner);
    EXPECT_EQ(log.initParam, reinterpret_cast<LPARAM>(&log));
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetForegroundWindow(), owner);
}

TEST_F(DialogBox, EscapeEndsItWithCancelAndEnterWithOk) {
    log.endOnCommand = true;
    // The key is only queued here; the dialog's own loop picks it up and turns it into a command.
    // With endOnCommand set, the command's id becomes the result.
    log.onStart = [](HWND) { Type(VK_ESCAPE); };
    EXPECT_EQ(Run(), IDCANCEL);
    // The second run uses the same template and log, so a dialog that has ended leaves both fit
    // for another.
    log.onStart = [](HWND) { Type(VK_RETURN); };
    EXPECT_EQ(Run(), IDOK);
    EXPECT_FALSE(watchdog.Fired());
}

TEST_F(DialogBox, TheOwnerGetsNoInputWhileItRuns) {
    log.endOnCommand = true;
    log.onStart = [&](HWND) {
        // An application message is not input, so it may reach the owner during the run without
        // failing the test.
        PostMessageA(owner, WM_APP, 0, 0);
        Type(VK_ESCAPE);
    };
    usertest::TheRecorder().Clear();
    EXPECT_EQ(Run(), IDCANCEL);
    for (UINT message : usertest::TheRecorder().Messages(owner, true))
        ADD_FAILURE() << "owner got input message " << message;
}

TEST_F(DialogBox, AMissingTemplateFailsWithTheLastError) {
    SetLastError(0);
    // With no dialog made, the modal call gives -1 and the modeless one below gives null. -1 keeps
    // failure apart from 0, the result when the owner is destroyed.
    EXPECT_EQ(DialogBoxParamA(nullptr, MAKEINTRESOURCEA(9999), owner, LoggingDialogProc, 0), -1);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
    EXPECT_EQ(CreateDialogParamA(nullptr, "NoSuchDialog", owner, LoggingDialogProc, 0), nullptr);
    EXPECT_EQ(DialogBoxIndirectParamA(nullptr, nullptr, owner, LoggingDialogProc, 0), -1);
    // A failed call must not leave the owner disabled, or the user would be locked out of it.
    EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(DialogBox, AControlOfAnUnknownClassFailsTheDialog) {
    items.push_back({platform::DialogControlKind::Named, "No Such Class", "", 5, 0, 0, 1, 1,
                     WS_CHILD | WS_VISIBLE, 0});
    // Adding an item may have moved the vector's storage, so the template's pointer is set again
    // along with the count.
    dialogTemplate.items = items.data();
    dialogTemplate.itemCount = items.size();
    // One control that cannot be made fails the whole dialog; it is not shown without that
    // control.
    EXPECT_EQ(Run(), -1);
    EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(DialogBox, DestroyingTheOwnerEndsTheDialog) {
    HWND dialogSeen = nullptr;
    log.onStart = [&](HWND dialog) {
        dialogSeen = dialog;
        // Takes the dialog down with it from inside its own callback. The loop must then notice
        // that its window is gone.
        DestroyWindow(owner);
    };
    // Nobody called EndDialog, so the result is 0.
    EXPECT_EQ(Run(), 0);
    EXPECT_FALSE(IsWindow(dialogSeen));
    EXPECT_FALSE(IsWindow(owner));
    EXPECT_FALSE(watchdog.Fired());
}

TEST_F(DialogBox, WmQuitEndsTheLoopAndIsPostedAgain) {
    // The dialog's loop takes the quit message, ends with 0 and posts the message again, so that
    // the program's outer loop stops too.
    log.onStart = [](HWND) { PostQuitMessage(7); };
    EXPECT_EQ(Run(), 0);
    MSG msg;
    // Removing it also keeps the quit message away from later tests on this thread. The exit code
    // 7 must survive the second posting.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 7u);
}

TEST_F(DialogBox, FocusStaysUnsetWhenInitDialogDeclines) {
    // Makes the dialog procedure decline the focus in WM_INITDIALOG. The proposed control is still
    // the first tab stop, the edit.
    log.initFocus = false;
    HWND focusInside = nullptr;
    HWND first = nullptr;
    log.onStart = [&](HWND dialog) {
        focusInside = GetFocus();
        first = GetDlgItem(dialog, 10);
        EndDialog(dialog, 1);
    };
    Run();
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(log.initFocusProposed, first);
    // Activation gives the dialog's first tab stop the focus anyway, as it does on Win32.
    EXPECT_TRUE(focusInside == nullptr || focusInside == first);
}

TEST_F(DialogBox, SizeAndPlacesInDialogUnits) {
    // The mapped rectangle is the template's size. The one for the edit is in units too: it starts
    // at (4, 4) and is 60 wide and 12 high.
    RECT client{}, window{}, edit{}, mapped{0, 0, 120, 50}, editUnits{4, 4, 64, 16};
    POINT ownerOrigin{0, 0};
    // The dialog is placed from this point, so the owner's frame and caption do not enter into the
    // sums.
    ClientToScreen(owner, &ownerOrigin);
    log.onStart = [&](HWND dialog) {
        GetClientRect(dialog, &client);
        GetWindowRect(dialog, &window);
        GetWindowRect(GetDlgItem(dialog, 10), &edit);
        MapDialogRect(dialog, &mapped);
        MapDialogRect(dialog, &editUnits);
        EndDialog(dialog, 1);
    };
    Run();
    // The low word is the width and the high word the height of a base unit. Four horizontal or
    // eight vertical dialog units make one: with a base of 8 by 16, 120 by 50 units are 240 by 100
    // pixels.
    const LONG units = GetDialogBaseUnits();
    const int baseX = LOWORD(units), baseY = HIWORD(units);
    EXPECT_EQ(mapped.right, 120 * baseX / 4);
    EXPECT_EQ(mapped.bottom, 50 * baseY / 8);
    // The template's size is that of the client area; the caption comes on top.
    EXPECT_EQ(client.right, mapped.right);
    EXPECT_EQ(client.bottom, mapped.bottom);
    EXPECT_EQ(window.left - ownerOrigin.x, 10 * baseX / 4);
    EXPECT_EQ(window.top - ownerOrigin.y, 6 * baseY / 8);
    // Only the horizontal distance is compared, since the caption lies between the window's top
    // and the control.
    EXPECT_EQ(edit.left - window.left, editUnits.left);
    EXPECT_EQ(edit.right - edit.left, editUnits.right - editUnits.left);
    EXPECT_EQ(edit.bottom - edit.top, editUnits.bottom - editUnits.top);
}

namespace {

// The units of the dialog's own font: the average of A-Z and a-z, rounded, and the cell height.
SIZE UnitsOfDialogFont(HWND dialog) {
    HDC dc = GetDC(dialog);
    // A fresh device context has the system font, so the dialog's own must be selected or the
    // wrong letters are measured.
    HGDIOBJ previous =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0)));
    SIZE letters{};
    TEXTMETRICA metrics{};
    GetTextExtentPoint32A(dc, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &letters);
    GetTextMetricsA(dc, &metrics);
    SelectObject(dc, previous);
    ReleaseDC(dialog, dc);
    // Dividing the width of 52 letters by 26 gives twice the average, and adding 1 before halving
    // rounds it. A width of 338 gives 13, then 14 / 2 = 7 for an average of 6.5.
    return SIZE{(letters.cx / 26 + 1) / 2, metrics.tmHeight};
}

}  // namespace

TEST_F(DialogBox, TemplateFontSetsTheUnitsAndGrowsWithItsPointSize) {
    struct Case {
        WORD points;
        SIZE units{};
        HFONT font = nullptr;
        SIZE measured{};
    };
    Case cases[] = {{8}, {12}};
    for (Case& c : cases) {
        dialogTemplate.fontName = "MS Shell Dlg";
        dialogTemplate.pointSize = c.points;
        log.onStart = [&](HWND dialog) {
            // 4 by 8 dialog units map to exactly one base unit each way, so the result is the pair
            // of base units itself.
            RECT rect{0, 0, 4, 8};
            MapDialogRect(dialog, &rect);
            c.units = SIZE{rect.right, rect.bottom};
            c.font = reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0));
            // Measured while the dialog is alive, since its font is asked for by message.
            c.measured = UnitsOfDialogFont(dialog);
            EndDialog(dialog, 1);
        };
        Run();
        SCOPED_TRACE(c.points);
        EXPECT_NE(c.font, nullptr);
        EXPECT_EQ(c.units.cx, c.measured.cx);
        EXPECT_EQ(c.units.cy, c.measured.cy);
    }
    EXPECT_GT(cases[1].units.cx, cases[0].units.cx);
    EXPECT_GT(cases[1].units.cy, cases[0].units.cy);
}

TEST_F(DialogBox, MapDialogRectRefusesAWindowThatIsNoDialog) {
    RECT rect{0, 0, 4, 8};
    EXPECT_FALSE(MapDialogRect(owner, &rect));
    // A refused call leaves the rectangle as it was.
    EXPECT_EQ(rect.right, 4);
}

TEST_F(DialogBox, SlotsHoldTheUserValueAndTheMessageResult) {
    LRESULT answered = 0;
    LONG_PTR user = 0;
    char className[16] = {};
    log.onStart = [&](HWND dialog) {
        // The dialog procedure keeps the init parameter here, so the slot must hold the log's
        // address.
        user = GetWindowLongPtrA(dialog, DWLP_USER);
        // A message the procedure does not handle gets the default: 0.
        answered = SendMessageA(dialog, WM_APP + 7, 0, 0);
        GetClassNameA(dialog, className, sizeof className);
        EndDialog(dialog, 1);
    };
    Run();
    EXPECT_EQ(user, reinterpret_cast<LONG_PTR>(&log));
    EXPECT_EQ(answered, 0);
    EXPECT_STREQ(className, "#32770");
}

namespace {

// TRUE means handled, and the sender then gets the value in DWLP_MSGRESULT, which has to be set
// before returning. Colour messages are the exception: their answer is the return value itself.
INT_PTR CALLBACK AnsweringProc(HWND dialog, UINT message, WPARAM, LPARAM) {
    if (message == WM_APP + 9) {
        SetWindowLongPtrA(dialog, DWLP_MSGRESULT, 77);
        return TRUE;
    }
    if (message == WM_CTLCOLORSTATIC) return 0x1234;
    return FALSE;
}

}  // namespace

TEST_F(DialogBox, AHandledMessageAnswersWithDwlpMsgResultAndColourMessagesWithTheirResult) {
    // Modeless, so there is no loop to leave and the test can send messages directly. The test has
    // to destroy the dialog itself.
    HWND dialog = CreateDialogIndirectParamA(nullptr, &dialogTemplate, owner, AnsweringProc, 0);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(SendMessageA(dialog, WM_APP + 9, 0, 0), 77);
    EXPECT_EQ(SendMessageA(dialog, WM_CTLCOLORSTATIC, 0, 0), 0x1234);
    // The procedure returns FALSE for this one, so the default handling supplies the answer.
    EXPECT_NE(SendMessageA(dialog, WM_CTLCOLORDLG, 0, 0), 0);  // the default brush
    DestroyWindow(dialog);
}

TEST_F(DialogBox, ItsCaptionAndALaterSetWindowTextReachTheWindowManager) {
    std::string madeWith;
    std::string changedTo;
    std::string childText;
    log.onStart = [&](HWND dialog) {
        // Looks the window up afresh on each call, so it gives the title as the window manager has
        // it at that moment.
        const auto title = [&] {
            for (const platform::HeadlessWindow& window : platform::headless::Windows())
                if (window.id == NativeOf(dialog)) return window.title;
            return std::string("(no window)");
        };
        madeWith = title();
        EXPECT_TRUE(SetWindowTextA(dialog, "Nimbolux \xa9 Setup"));
        changedTo = title();
        // A control's text is its own, not the window manager's.
        SetDlgItemTextA(dialog, 10, "typed");
        // Must still be the dialog's second title; "typed" here would mean that a control's text
        // had leaked out.
        childText = title();
        EndDialog(dialog, IDOK);
    };
    EXPECT_EQ(Run(), IDOK);
    EXPECT_EQ(madeWith, "Box");
    EXPECT_EQ(changedTo, "Nimbolux \xa9 Setup");
    EXPECT_EQ(childText, "Nimbolux \xa9 Setup");
}
