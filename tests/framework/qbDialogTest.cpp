// qbDialog: the template name it keeps, the dialog procedure's answers, command routing through
// the control map, and the order in which a closing dialog and its controls let go.
#include "framework/qbDialog.h"

#include <gtest/gtest.h>

#include <cstring>

#include "framework/qbControl.h"
#include "tests/framework/DialogFixture.h"

namespace {

// A control object that hides every notification from the dialog.
class SilentControl : public qbControl {
public:
    using qbControl::qbControl;
    int OnNotify(int) override { return 0; }
};

TEST(qbDialogTemplate, KeepsAnIntegerIdentifierAndCopiesAName) {
    TestDialog byNumber;
    EXPECT_EQ(byNumber.templateName, MAKEINTRESOURCEA(2003));

    char name[] = "SETTINGS";
    TestDialog byName(name);
    EXPECT_NE(byName.templateName, name);
    EXPECT_STREQ(byName.templateName, "SETTINGS");
    name[0] = 'X';
    EXPECT_STREQ(byName.templateName, "SETTINGS");
}

TEST(qbDialogTemplate, AMissingTemplateMakesRunFail) {
    TestDialog missing(MAKEINTRESOURCEA(4321));
    EXPECT_EQ(missing.Run(), -1);
    EXPECT_EQ(missing.hwnd, nullptr);
}

TEST(qbDialogProc, BindsOnInitDialogAndUnbindsOnDestroy) {
    TestDialog dialog;
    HWND hwnd = dialog.Open();
    ASSERT_NE(hwnd, nullptr);
    EXPECT_EQ(dialog.hwnd, hwnd);
    EXPECT_EQ(dialog.initCalls, 1);
    EXPECT_EQ(GetWindowLongPtrA(hwnd, DWLP_USER), reinterpret_cast<LONG_PTR>(&dialog));
    DestroyWindow(hwnd);
    EXPECT_EQ(dialog.hwnd, nullptr);
    EXPECT_EQ(dialog.destroyedCalls, 1);
}

TEST(qbDialogProc, AnswersAsTheDialogManagerExpects) {
    TestDialog dialog;
    HWND hwnd = dialog.Open();
    ASSERT_NE(hwnd, nullptr);
    HWND edit = GetDlgItem(hwnd, testEditA);
    WPARAM dc = 0x1234;

    // Not handled by the object: the dialog manager does its default.
    EXPECT_EQ(qbDialog::DialogProc(hwnd, WM_CTLCOLOREDIT, dc, reinterpret_cast<LPARAM>(edit)), 0);
    EXPECT_EQ(dialog.colourIds, std::vector<int>{testEditA});
    EXPECT_EQ(qbDialog::DialogProc(hwnd, WM_CTLCOLORDLG, dc, reinterpret_cast<LPARAM>(hwnd)), 0);
    EXPECT_EQ(dialog.colourIds.size(), 1u);
    EXPECT_EQ(qbDialog::DialogProc(hwnd, WM_CLOSE, 0, 0), FALSE);

    // A brush from OnControlColour is the answer itself.
    dialog.colourBrush = reinterpret_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(qbDialog::DialogProc(hwnd, WM_CTLCOLORSTATIC, dc, reinterpret_cast<LPARAM>(edit)),
              reinterpret_cast<INT_PTR>(dialog.colourBrush));

    // The router's own messages are handled, so the manager's defaults for them do not run.
    for (UINT msg : {WM_SIZE, WM_SETFOCUS, WM_KILLFOCUS, WM_MOUSEMOVE, WM_LBUTTONDOWN})
        EXPECT_EQ(qbDialog::DialogProc(hwnd, msg, 0, 0), TRUE) << "message " << msg;
    DestroyWindow(hwnd);
}

TEST(qbDialogProc, ClosingTheDialogBecomesTheCancelCommand) {
    TestDialog dialog;
    HWND hwnd = dialog.Open();
    ASSERT_NE(hwnd, nullptr);
    SendMessageA(hwnd, WM_CLOSE, 0, 0);
    // The dialog manager posts the command, as the close box's click would be queued.
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    EXPECT_TRUE(dialog.Saw(BN_CLICKED, IDCANCEL));
    EXPECT_TRUE(IsWindow(hwnd));
    DestroyWindow(hwnd);
}

TEST(qbDialogCommands, ASubclassedControlCanConsumeItsNotifications) {
    TestDialog dialog;
    dialog.onInit = [](TestDialog* d) {
        new SilentControl(d, testButton, 1);
        new qbControl(d, testCheck, 1);
    };
    HWND hwnd = dialog.Open();
    ASSERT_NE(hwnd, nullptr);
    HWND button = GetDlgItem(hwnd, testButton);
    HWND check = GetDlgItem(hwnd, testCheck);

    EXPECT_EQ(qbDialog::DialogProc(hwnd, WM_COMMAND, MAKEWPARAM(testButton, BN_CLICKED),
                                   reinterpret_cast<LPARAM>(button)),
              TRUE);
    EXPECT_FALSE(dialog.Saw(BN_CLICKED, testButton));
    // A plain qbControl passes its notifications on, and menu commands (no control) go straight
    // through.
    qbDialog::DialogProc(hwnd, WM_COMMAND, MAKEWPARAM(testCheck, BN_CLICKED),
                         reinterpret_cast<LPARAM>(check));
    qbDialog::DialogProc(hwnd, WM_COMMAND, MAKEWPARAM(77, 0), 0);
    EXPECT_TRUE(dialog.Saw(BN_CLICKED, testCheck));
    EXPECT_TRUE(dialog.Saw(0, 77));
    DestroyWindow(hwnd);
}

TEST(qbDialogLifecycle, ControlsLeaveBothMapsAndFreeThemselvesAfterTheDialog) {
    static int liveControls;
    struct CountedControl : qbControl {
        CountedControl(qbDialog* d, int id) : qbControl(d, id, 1) { ++liveControls; }
        ~CountedControl() override { --liveControls; }
    };
    liveControls = 0;
    TestDialog dialog;
    dialog.onInit = [](TestDialog* d) {
        new CountedControl(d, testEditA);
        new CountedControl(d, testButton);
    };
    HWND hwnd = dialog.Open();
    ASSERT_NE(hwnd, nullptr);
    HWND edit = GetDlgItem(hwnd, testEditA);
    EXPECT_EQ(liveControls, 2);
    EXPECT_EQ(dialog.controls.Count(), 2);
    EXPECT_NE(allControls.ValueOf(edit), nullptr);

    DestroyWindow(hwnd);
    EXPECT_EQ(dialog.destroyedCalls, 1);
    EXPECT_EQ(liveControls, 0);
    EXPECT_EQ(dialog.controls.Count(), 0);
    EXPECT_EQ(allControls.ValueOf(edit), nullptr);
}

TEST(qbControlHelp, TheHelpKeyAsksTheDialogAndNeverReachesTheItem) {
    TestDialog dialog;
    dialog.onInit = [](TestDialog* d) { new qbControl(d, testEditA, 1); };
    HWND hwnd = dialog.Open();
    ASSERT_NE(hwnd, nullptr);
    HWND edit = GetDlgItem(hwnd, testEditA);

    SendMessageA(edit, WM_KEYDOWN, VK_F1, 1);
    EXPECT_TRUE(dialog.helpIds.empty()) << "helpKey is -1 until a dialog sets it";

    dialog.helpKey = VK_F1;
    SetDlgItemTextA(hwnd, testEditA, "12");
    SendMessageA(edit, EM_SETSEL, 2, 2);
    SendMessageA(edit, WM_KEYDOWN, VK_F1, 1);
    EXPECT_EQ(dialog.helpIds, std::vector<int>{testEditA});
    EXPECT_EQ(ItemText(hwnd, testEditA), "12");
    DestroyWindow(hwnd);
}

}  // namespace
