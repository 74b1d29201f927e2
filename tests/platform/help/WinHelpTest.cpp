// WinHelpA on the headless screen: the viewer's topics by command, its keys, mouse, wheel and
// scroll bar, a message box for a file or context that cannot be shown, and a viewer that
// keeps its input while a modal dialog of the program runs and gives the keyboard back to it
// when it closes.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "backend/headless/Headless.h"
#include "help/HelpViewer.h"
#include "resources/Icon.h"
#include "user/Support.h"
#include "user/dialog/DialogFixture.h"

namespace headless = platform::headless;
using platform::help::HelpViewerWindow;

namespace {

// The blank line after each sentence makes it a paragraph of its own, so 120 of them reach far
// beyond one viewer page.
std::string LongTopic() {
    std::string text = ".topic 300 long A long topic\n";
    for (int i = 0; i < 120; ++i) text += "Line " + std::to_string(i) + " of a long topic.\n\n";
    return text;
}

// Tests refer to the links of the contents topic by index: link 0 leads to the settings topic by
// name, link 1 to "Minimum points" by its context number. Reordering them breaks the key and mouse
// tests.
const std::string kHelp =
    ".topic - contents Nimbolux Help\n"
    "Choose: [[settings|The settings dialog]] or [[259]].\n"
    ".topic 256 settings The settings dialog\n"
    "Back to the [[contents]].\n"
    ".topic 259 points Minimum points\n"
    "The fewest points drawn.\n" +
    LongTopic();

// Captions longer than 127 characters are cut, which none of the titles here comes near.
std::string Caption(HWND hwnd) {
    char text[128] = {};
    GetWindowTextA(hwnd, text, sizeof text);
    return text;
}

// "#32770" is the class of every standard dialog, so this also accepts a dialog that is not a
// message box. A null window gives false.
bool IsMessageBox(HWND hwnd) {
    char name[16] = {};
    return hwnd && GetClassNameA(hwnd, name, sizeof name) && std::strcmp(name, "#32770") == 0;
}

// Waits on its own thread for a message box, keeps its text and answers it with Enter.
class AnswerTheBox {
public:
    // The WinHelpA call under test does not return while its message box is open, so the answer
    // must come from another thread. It looks every 2 ms and gives up after 3 seconds, leaving
    // `seen` false.
    AnswerTheBox()
        : thread([this] {
              for (DWORD start = GetTickCount(); GetTickCount() - start < 3000; Sleep(2)) {
                  HWND top = GetForegroundWindow();
                  if (IsMessageBox(top) && IsWindowVisible(top)) {
                      char buffer[1024] = {};
                      // The text is copied before Enter is typed, because Enter closes the box and
                      // its controls go with it.
                      GetDlgItemTextA(top, 0xFFFF, buffer, sizeof buffer);
                      text = buffer;
                      seen = true;
                      dialogtest::Type(VK_RETURN);
                      return;
                  }
              }
          }) {}
    // Destroying a std::thread that is still joinable ends the whole program, so the destructor
    // joins too. After an explicit Join() this does nothing.
    ~AnswerTheBox() { Join(); }
    AnswerTheBox(const AnswerTheBox&) = delete;
    AnswerTheBox& operator=(const AnswerTheBox&) = delete;

    std::atomic<bool> seen{false};
    std::string text;  // read once the thread is joined

    void Join() {
        if (thread.joinable()) thread.join();
    }

private:
    // Declared after `seen` and `text`, so that both are constructed before the thread that writes
    // them starts.
    std::thread thread;
};

class WinHelp : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X characters, so the pattern must be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/nimbolux-winhelp-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        directory = pattern;
        path = directory + "/NIMBOLUX.HLP";
        // The temporary stream is closed at the end of this statement, so the whole file is on
        // disk before a viewer reads it.
        std::ofstream(path) << kHelp;
        owner = ownerClass.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 400, 300);
        ASSERT_NE(owner, nullptr);
        usertest::PumpPending();
    }
    // The viewer is not owned by `owner` and would outlive it, so it is closed first. Otherwise
    // the next test would start with this test's topic and history. Quitting is also fine when no
    // viewer is open.
    void TearDown() override {
        WinHelpA(nullptr, path.c_str(), HELP_QUIT, 0);
        if (IsWindow(owner)) DestroyWindow(owner);
        usertest::PumpPending();
        std::filesystem::remove_all(directory);
    }

    // Returns the viewer's window, the same one as before if it was already open. Pending messages
    // are handled first, so callers can check caption, focus and buttons at once. A failed call is
    // recorded but does not stop the test.
    HWND Open(UINT command = HELP_CONTENTS, ULONG_PTR data = 0) {
        EXPECT_TRUE(WinHelpA(owner, path.c_str(), command, data));
        usertest::PumpPending();
        return HelpViewerWindow();
    }

    // A modal dialog with one OK button, owned by `owner`, run by the log's handlers.
    INT_PTR RunDialog(dialogtest::DialogLog& log) {
        dialogtest::RegisterTestControls();
        std::vector<platform::DialogItemTemplate> items{
            dialogtest::Button("OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 4, 4)};
        platform::DialogTemplate dialogTemplate = dialogtest::TemplateOf(
            items, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 120, 50, "Settings");
        // This returns only after the dialog has ended, so whatever a test does meanwhile must
        // happen in the handlers of `log`. The dialog procedure gets `log` by address through the
        // LPARAM.
        return DialogBoxIndirectParamA(nullptr, &dialogTemplate, owner,
                                       dialogtest::LoggingDialogProc,
                                       reinterpret_cast<LPARAM>(&log));
    }

    // Keeps handling messages until the caption matches, and returns false after one second. Typed
    // keys and clicks take effect only while messages are being handled.
    static bool CaptionBecomes(HWND viewer, const std::string& caption) {
        return usertest::PumpUntil([&] { return Caption(viewer) == caption; }, 1000);
    }

    // The headless pointer works in screen coordinates, so the client point is converted first.
    // The pointer moves before the button goes down, so that the press lands on the intended
    // window. The caller must handle messages afterwards for the click to take effect.
    static void Click(HWND hwnd, POINT client) {
        ClientToScreen(hwnd, &client);
        headless::MoveTo(client.x, client.y);
        headless::ButtonDown(1);
        headless::ButtonUp(1);
    }

    std::string directory;
    std::string path;
    usertest::RecordingClass ownerClass;
    HWND owner = nullptr;
    usertest::Watchdog watchdog{8000};
};

}  // namespace

TEST_F(WinHelp, ContentsAndContextsShowTheirTopicsAndQuitCloses) {
    HWND viewer = Open();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(IsWindowVisible(viewer));
    EXPECT_EQ(GetParent(viewer), nullptr) << "owned by no window of the program";
    EXPECT_EQ(Caption(viewer), "Nimbolux Help");
    EXPECT_EQ(GetFocus(), viewer);

    EXPECT_EQ(Open(HELP_CONTEXT, 259), viewer) << "one viewer, shown again";
    EXPECT_EQ(Caption(viewer), "Minimum points");
    EXPECT_EQ(Open(HELP_CONTEXT, 256), viewer);
    EXPECT_EQ(Caption(viewer), "The settings dialog");

    // Neither the window nor the file name matches those the viewer was opened with, and it closes
    // all the same.
    EXPECT_TRUE(WinHelpA(nullptr, "NIMBOLUX.HLP", HELP_QUIT, 0)) << "any window, also none";
    usertest::PumpPending();
    EXPECT_FALSE(IsWindow(viewer));
    EXPECT_EQ(HelpViewerWindow(), nullptr);
    EXPECT_TRUE(WinHelpA(owner, path.c_str(), HELP_QUIT, 0)) << "quitting a closed viewer is fine";
    // The closed viewer had gone through three topics. A disabled Back button (control 2) shows
    // that this history ended with it.
    viewer = Open(HELP_CONTEXT, 259);
    ASSERT_NE(viewer, nullptr);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(viewer, 2))) << "a new viewer has no Back";
}

TEST_F(WinHelp, TheViewerShowsTheProgramsIcon) {
    HWND viewer = Open();
    ASSERT_NE(viewer, nullptr);
    HICON programIcon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(100));
    ASSERT_NE(programIcon, nullptr) << "the test program's resources have icon 100";
    // The window class must carry the very handle the program loads, not merely a similar picture.
    EXPECT_EQ(GetClassLongA(viewer, GCL_HICON), reinterpret_cast<ULONG>(programIcon));
    const std::string caption = Caption(viewer);
    const std::vector<platform::IconPicture>* expected =
        platform::resources::IconPictures(programIcon);
    ASSERT_NE(expected, nullptr);
    // The backend's windows are matched by title. Without this flag the test would pass if none
    // matched, since the loop would then compare nothing.
    bool found = false;
    for (const platform::HeadlessWindow& window : headless::Windows()) {
        if (window.title != caption) continue;
        found = true;
        ASSERT_NE(window.icon, nullptr) << "the backend shows no icon for the viewer";
        // Equal counts are asserted first, because the loop below uses one index for both lists.
        ASSERT_EQ(window.icon->size(), expected->size());
        for (std::size_t i = 0; i < expected->size(); ++i)
            EXPECT_EQ((*window.icon)[i].argb, (*expected)[i].argb);
    }
    EXPECT_TRUE(found) << "no top-level window titled " << caption;
}

TEST_F(WinHelp, WhatCannotBeShownIsToldInAMessageBoxNamingIt) {
    const std::string bad = directory + "/BAD.HLP";
    std::ofstream(bad) << ".topic 1 a A\nsee [[nowhere]]\n";
    // A bare file name is searched for, so its message also mentions the data directory, while a
    // name with a path is reported as given. `says` lists parts the message must contain, since
    // its full wording is not fixed here.
    struct Case {
        const char* name;
        std::string file;
        UINT command;
        ULONG_PTR data;
        std::vector<std::string> says;
        DWORD error;
    } cases[] = {
        {"MissingFile",
         "NOSUCH.HLP",
         HELP_CONTENTS,
         0,
         {"\"NOSUCH.HLP\" was not found", "/../share/nimbolux"},
         ERROR_FILE_NOT_FOUND},
        {"MissingPath",
         directory + "/GONE.HLP",
         HELP_CONTEXT,
         256,
         {"\"" + directory + "/GONE.HLP\" was not found"},
         ERROR_FILE_NOT_FOUND},
        {"Malformed",
         bad,
         HELP_CONTENTS,
         0,
         {bad + ", line 2:", "\"nowhere\" names no topic"},
         ERROR_INVALID_DATA},
        {"MissingContext",
         path,
         HELP_CONTEXT,
         4242,
         {path, "context number 4242"},
         ERROR_NOT_FOUND},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Closing the viewer before each case makes the null check at the end speak for this call
        // alone.
        WinHelpA(nullptr, path.c_str(), HELP_QUIT, 0);
        BOOL shown;
        std::string text;
        {
            // The answering thread must be running before WinHelpA is called, because that call
            // waits in the message box.
            AnswerTheBox answer;
            shown = WinHelpA(owner, c.file.c_str(), c.command, c.data);
            // The error code is read directly after the call, before another call can replace it.
            EXPECT_EQ(GetLastError(), c.error);
            // `text` is not atomic, so it may be read only once the thread has ended.
            answer.Join();
            EXPECT_TRUE(answer.seen);
            text = answer.text;
        }
        EXPECT_FALSE(shown);
        for (const std::string& part : c.says)
            EXPECT_NE(text.find(part), std::string::npos) << text;
        EXPECT_EQ(HelpViewerWindow(), nullptr);
    }
}

TEST_F(WinHelp, TabEnterFollowsALinkBackspaceGoesBackAndEscapeCloses) {
    HWND viewer = Open();
    ASSERT_NE(viewer, nullptr);
    // No link has the focus at first, so the first Tab goes to link 0 and the second to link 1.
    // Shift+Tab then returns to link 0, which Enter follows.
    dialogtest::Type(VK_TAB);
    dialogtest::Type(VK_TAB);
    ASSERT_TRUE(usertest::PumpUntil([] { return platform::help::HelpViewerFocusedLink() == 1; }));
    dialogtest::Type(VK_TAB, {VK_SHIFT});
    ASSERT_TRUE(usertest::PumpUntil([] { return platform::help::HelpViewerFocusedLink() == 0; }));
    dialogtest::Type(VK_RETURN);
    EXPECT_TRUE(CaptionBecomes(viewer, "The settings dialog"));
    dialogtest::Type(VK_BACK);
    EXPECT_TRUE(CaptionBecomes(viewer, "Nimbolux Help"));
    // Going back leaves no link focused. If link 0 had kept the focus, Shift+Tab would not be
    // starting from none.
    dialogtest::Type(VK_TAB, {VK_SHIFT});
    dialogtest::Type(VK_RETURN);
    EXPECT_TRUE(CaptionBecomes(viewer, "Minimum points")) << "Shift+Tab from none is the last link";
    // Alt+Left goes back just as Backspace does.
    dialogtest::Type(VK_LEFT, {VK_MENU});
    EXPECT_TRUE(CaptionBecomes(viewer, "Nimbolux Help"));
    dialogtest::Type(VK_ESCAPE);
    EXPECT_TRUE(usertest::PumpUntil([&] { return !IsWindow(viewer); }));
}

TEST_F(WinHelp, ClickingALinkFollowsItAndTheButtonsGoBackAndToTheContents) {
    HWND viewer = Open();
    ASSERT_NE(viewer, nullptr);
    RECT link{};
    ASSERT_TRUE(platform::help::HelpViewerLinkBox(1, link));
    // The link box is in the viewer's client coordinates, as Click expects. Two pixels in from the
    // left edge is inside the link however wide its text is.
    Click(viewer, POINT{link.left + 2, (link.top + link.bottom) / 2});
    ASSERT_TRUE(CaptionBecomes(viewer, "Minimum points"));
    HWND back = GetDlgItem(viewer, 2);
    HWND contents = GetDlgItem(viewer, 1);
    ASSERT_TRUE(back && contents);
    EXPECT_TRUE(IsWindowEnabled(back));
    RECT button{};
    GetClientRect(back, &button);
    Click(back, POINT{button.right / 2, button.bottom / 2});
    ASSERT_TRUE(CaptionBecomes(viewer, "Nimbolux Help"));
    // The caption may change before the remaining messages are handled, so these are finished
    // before the button state and the focus are checked.
    usertest::PumpPending();
    EXPECT_FALSE(IsWindowEnabled(back)) << "nothing left to go back to";
    EXPECT_EQ(GetFocus(), viewer) << "the keys stay with the text";
    // The viewer is already on the contents, so another topic is shown first to give the Contents
    // button something to change.
    Open(HELP_CONTEXT, 256);
    // This reuses the middle of the Back button, which also lies within the Contents button as
    // long as that one is not much smaller.
    Click(contents, POINT{button.right / 2, button.bottom / 2});
    EXPECT_TRUE(CaptionBecomes(viewer, "Nimbolux Help"));
    Click(viewer, POINT{2, 2});  // on the button bar, no link
    usertest::PumpPending();
    EXPECT_EQ(Caption(viewer), "Nimbolux Help");
}

TEST_F(WinHelp, ALongTopicScrollsByKeysWheelAndScrollBar) {
    HWND viewer = Open(HELP_CONTEXT, 300);
    ASSERT_NE(viewer, nullptr);
    HWND bar = GetDlgItem(viewer, 3);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(IsWindowEnabled(bar));
    // The scroll position counts steps and not pixels: one press of Down adds 1.
    auto scroll = [] { return platform::help::ViewerSession().scroll; };
    auto settle = [&](int expected) {
        return usertest::PumpUntil([&] { return scroll() == expected; }, 1000);
    };
    dialogtest::Type(VK_DOWN);
    EXPECT_TRUE(settle(1));
    dialogtest::Type(VK_END);
    usertest::PumpPending();
    // The end position depends on window size and font, so it is read here rather than written as
    // a number. The scroll bar must agree with it.
    const int bottom = scroll();
    EXPECT_GT(bottom, 100);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), bottom);
    dialogtest::Type(VK_DOWN);
    usertest::PumpPending();
    EXPECT_EQ(scroll(), bottom) << "not beyond the end";
    dialogtest::Type(VK_HOME);
    EXPECT_TRUE(settle(0));
    dialogtest::Type(VK_NEXT);
    usertest::PumpPending();
    // More than 5 leaves room for the steps below: one wheel notch down gives page + 3, two
    // notches up give page - 3, and the down arrow gives page - 2. None of these reaches the top,
    // where the position would be cut off at 0.
    const int page = scroll();
    EXPECT_GT(page, 5);

    RECT client{};
    GetClientRect(viewer, &client);
    // The pointer is put over the middle of the viewer before the wheel turns, so that the wheel
    // is meant for its text.
    POINT middle{client.right / 2, client.bottom / 2};
    ClientToScreen(viewer, &middle);
    headless::MoveTo(middle.x, middle.y);
    headless::Wheel(-WHEEL_DELTA);
    EXPECT_TRUE(settle(page + 3));
    headless::Wheel(2 * WHEEL_DELTA);
    EXPECT_TRUE(settle(page - 3));

    RECT barArea{};
    GetClientRect(bar, &barArea);
    Click(bar, POINT{barArea.right / 2, barArea.bottom - 3});  // the down arrow
    EXPECT_TRUE(settle(page - 2));
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), page - 2);

    Open(HELP_CONTENTS);
    EXPECT_EQ(scroll(), 0);
    EXPECT_FALSE(IsWindowEnabled(bar)) << "a short topic does not scroll";
}

TEST_F(WinHelp, StaysUsableWhileAModalDialogOfTheProgramRuns) {
    dialogtest::DialogLog log;
    HWND viewer = nullptr;
    // Each flag starts as the opposite of what is expected, so the test fails if onStart never
    // runs.
    BOOL viewerEnabled = FALSE, ownerEnabled = TRUE, dialogEnabled = FALSE;
    // What the viewer showed after each step, all while the dialog's loop ran.
    std::vector<std::string> shown;
    int ticks = 0;
    // The keys typed here are handled later by the dialog's own message loop. Tab and Enter follow
    // the settings topic's only link to the contents, and the timer then watches what the viewer
    // shows.
    log.onStart = [&](HWND dialog) {
        EXPECT_TRUE(WinHelpA(dialog, path.c_str(), HELP_CONTEXT, 256));
        viewer = FindWindowA(platform::help::kHelpViewerClass, nullptr);
        viewerEnabled = viewer && IsWindowEnabled(viewer);
        ownerEnabled = IsWindowEnabled(owner);
        dialogEnabled = IsWindowEnabled(dialog);
        if (viewer) shown.push_back(Caption(viewer));
        dialogtest::Type(VK_TAB);
        dialogtest::Type(VK_RETURN);
        SetTimer(dialog, 1, 10, nullptr);
    };
    log.onMessage = [&](HWND dialog, UINT message, WPARAM, LPARAM) {
        if (message != WM_TIMER) return false;
        const std::string caption = viewer ? Caption(viewer) : "";
        // Only a changed caption is recorded, so each topic is listed once and the click on link 1
        // is sent once, when the contents appear.
        if (caption != shown.back()) {
            shown.push_back(caption);
            RECT link{};
            if (caption == "Nimbolux Help" && platform::help::HelpViewerLinkBox(1, link))
                Click(viewer, POINT{link.left + 2, (link.top + link.bottom) / 2});
        }
        // The third topic ends the dialog. If it never comes, 200 ticks of 10 ms end it after
        // about 2 seconds, and the list compared below shows how far the viewer got.
        if (shown.size() == 3 || ++ticks > 200) {
            KillTimer(dialog, 1);
            EndDialog(dialog, IDOK);
        }
        return true;
    };
    EXPECT_EQ(RunDialog(log), IDOK);
    EXPECT_TRUE(viewerEnabled);
    EXPECT_FALSE(ownerEnabled);
    EXPECT_TRUE(dialogEnabled);
    EXPECT_EQ(shown,
              (std::vector<std::string>{"The settings dialog", "Nimbolux Help", "Minimum points"}))
        << "Tab and Enter, then a click, reached the viewer inside the modal loop";
    EXPECT_TRUE(IsWindow(viewer)) << "the viewer outlives the dialog";
}

TEST_F(WinHelp, ClosingTheViewerGivesTheKeyboardBackToTheDialog) {
    dialogtest::DialogLog log;
    log.endOnCommand = true;
    HWND viewer = nullptr;
    HWND dialogShown = nullptr, okButton = nullptr, activeAfter = nullptr, focusAfter = nullptr;
    int ticks = 0;
    log.onStart = [&](HWND dialog) {
        dialogShown = dialog;
        EXPECT_TRUE(WinHelpA(dialog, path.c_str(), HELP_CONTENTS, 0));
        viewer = HelpViewerWindow();
        EXPECT_EQ(GetForegroundWindow(), viewer);
        // The viewer is in the foreground, so Escape closes it and not the dialog.
        dialogtest::Type(VK_ESCAPE);
        SetTimer(dialog, 1, 10, nullptr);
    };
    log.onMessage = [&](HWND dialog, UINT message, WPARAM, LPARAM) {
        if (message != WM_TIMER) return false;
        // The state is taken once, on the first tick after the viewer has gone, and before Enter
        // is typed, because Enter ends the dialog.
        if (!IsWindow(viewer) && !activeAfter) {
            activeAfter = GetForegroundWindow();
            focusAfter = GetFocus();
            okButton = GetDlgItem(dialog, IDOK);
            dialogtest::Type(VK_RETURN);  // the dialog's default button, if the keys are back
        }
        // The time-out ends the dialog with IDABORT. An IDOK result therefore shows that Enter
        // reached the default button.
        if (++ticks > 100) {
            KillTimer(dialog, 1);
            EndDialog(dialog, IDABORT);
        }
        return true;
    };
    EXPECT_EQ(RunDialog(log), IDOK);
    EXPECT_EQ(activeAfter, dialogShown);
    EXPECT_EQ(focusAfter, okButton) << "the focus is back on the dialog's control";
}
