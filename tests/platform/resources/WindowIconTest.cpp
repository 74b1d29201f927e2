// A class icon of the program's resources reaches the backend (the window manager's icon on X)
// for every top-level window of the class: when the window is made, and when SetClassLongA
// changes it, as the settings dialog does for the system's dialog class.
#include <windows.h>

#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "TestResource.h"
#include "backend/headless/Headless.h"
#include "resources/Icon.h"
#include "user/Support.h"

namespace {

// The icon pictures the backend holds for the top-level window titled `title`; null for none.
const std::vector<platform::IconPicture>* BackendIcon(const char* title) {
    static std::vector<platform::HeadlessWindow> windows;
    windows = platform::headless::Windows();
    for (const platform::HeadlessWindow& window : windows)
        if (window.title == title) return window.icon.get();
    ADD_FAILURE() << "no window " << title;
    return nullptr;
}

HICON FernIcon() {
    return LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_FERN));
}

class WindowIcon : public testing::Test {
protected:
    void TearDown() override {
        for (HWND window : made) DestroyWindow(window);
        usertest::PumpPending();
    }
    HWND Make(const char* title) {
        HWND window = CreateWindowExA(0, plainClass.Name(), title, WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                      10, 10, 100, 80, nullptr, nullptr, nullptr, nullptr);
        made.push_back(window);
        return window;
    }

    usertest::RecordingClass plainClass;
    std::vector<HWND> made;
};

TEST_F(WindowIcon, SetClassLongGivesEveryWindowOfTheClassTheIcon) {
    HWND first = Make("first");
    HWND second = Make("second");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(BackendIcon("first"), nullptr) << "a class without an icon";

    HICON icon = FernIcon();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(SetClassLongA(first, GCL_HICON, reinterpret_cast<LONG>(icon)), 0u);
    EXPECT_EQ(GetClassLongA(second, GCL_HICON), reinterpret_cast<ULONG>(icon));
    for (const char* title : {"first", "second"}) {
        const std::vector<platform::IconPicture>* shown = BackendIcon(title);
        ASSERT_NE(shown, nullptr) << title;
        const auto* pictures = platform::resources::IconPictures(icon);
        ASSERT_EQ(shown->size(), pictures->size());
        for (std::size_t i = 0; i < shown->size(); ++i) {
            EXPECT_EQ((*shown)[i].width, (*pictures)[i].width);
            EXPECT_EQ((*shown)[i].argb, (*pictures)[i].argb);
        }
    }

    // A window made afterwards has it from the start; a system icon shows none of ours.
    Make("third");
    EXPECT_NE(BackendIcon("third"), nullptr);
    SetClassLongA(first, GCL_HICON, reinterpret_cast<LONG>(LoadIconA(nullptr, IDI_APPLICATION)));
    EXPECT_EQ(BackendIcon("first"), nullptr);
    EXPECT_EQ(BackendIcon("third"), nullptr);
    SetClassLongA(first, GCL_HICON, 0);
}

TEST_F(WindowIcon, TheSmallIconServesWhenThereIsNoOther) {
    HWND window = Make("small");
    EXPECT_EQ(SetClassLongPtrA(window, GCLP_HICONSM, reinterpret_cast<LONG_PTR>(FernIcon())), 0u);
    EXPECT_EQ(GetClassLongPtrA(window, GCLP_HICONSM), reinterpret_cast<ULONG_PTR>(FernIcon()));
    EXPECT_NE(BackendIcon("small"), nullptr);
}

INT_PTR CALLBACK SetIconAndEnd(HWND dialog, UINT message, WPARAM, LPARAM shownParam) {
    if (message != WM_INITDIALOG) return FALSE;
    SetClassLongA(dialog, GCL_HICON, reinterpret_cast<LONG>(FernIcon()));
    const auto* shown = BackendIcon("Small");
    *reinterpret_cast<std::size_t*>(shownParam) = shown ? shown->size() : 0;
    // The dialog class is the system's, shared with every dialog and message box of the tests.
    SetClassLongA(dialog, GCL_HICON, 0);
    EndDialog(dialog, 1);
    return TRUE;
}

TEST(DialogIcon, ADialogShowsTheIconSetOnItsClass) {
    std::size_t pictures = 0;
    EXPECT_EQ(DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_SMALL), nullptr,
                              SetIconAndEnd, reinterpret_cast<LPARAM>(&pictures)),
              1);
    EXPECT_EQ(pictures, 4u);
}

}  // namespace
