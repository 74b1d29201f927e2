// Another program's window as the owner of our dialogs: the settings dialog started from a
// terminal or a screen saver's settings program asks GetForegroundWindow for its owner, and is
// kept above it and centred on it.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <thread>

#include "DialogFixture.h"
#include "backend/headless/Headless.h"
#include "user/Support.h"

using namespace dialogtest;
namespace headless = platform::headless;

namespace {

// The result points into `windows`, so the caller must hold the list in a variable for as long as
// it uses the pointer. Null when no window has the id.
const platform::HeadlessWindow* Native(const std::vector<platform::HeadlessWindow>& windows,
                                       platform::NativeWindow id) {
    auto found = std::find_if(windows.begin(), windows.end(),
                              [id](const platform::HeadlessWindow& w) { return w.id == id; });
    return found == windows.end() ? nullptr : &*found;
}

// Opens a foreign window 500 wide and 300 high, centred on (450, 300), before each test. The
// pending messages are pumped after opening and after destroying it, so that each test starts with
// the change of active window already taken in.
class ForeignOwner : public testing::Test {
protected:
    void SetUp() override {
        foreign = headless::Get()->OpenForeignWindow(RECT{200, 150, 700, 450});
        usertest::PumpPending();
    }
    void TearDown() override {
        headless::Get()->DestroyTopLevel(foreign);
        usertest::PumpPending();
    }
    platform::NativeWindow foreign = 0;
};

TEST_F(ForeignOwner, TheActiveWindowOfAnotherProgramHasAHandleThatCanBeMeasured) {
    HWND other = GetForegroundWindow();
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(GetForegroundWindow(), other) << "one handle for one window";
    EXPECT_TRUE(IsWindow(other));
    RECT place{};
    ASSERT_TRUE(GetWindowRect(other, &place));
    EXPECT_EQ(place.left, 200);
    EXPECT_EQ(place.top, 150);
    EXPECT_EQ(place.right, 700);
    EXPECT_EQ(place.bottom, 450);

    // It moves under us; the handle follows.
    headless::Get()->MoveTopLevel(foreign, 10, 20, 300, 200);
    // Nothing is pumped between the move and this call. The arguments were a position and a size,
    // so the bottom edge is 20 + 200 = 220 and the client width is 300.
    ASSERT_TRUE(GetWindowRect(other, &place));
    EXPECT_EQ(place.left, 10);
    EXPECT_EQ(place.bottom, 220);
    RECT client{};
    ASSERT_TRUE(GetClientRect(other, &client));
    EXPECT_EQ(client.right, 300);

    // It is not ours to destroy or to talk to.
    EXPECT_FALSE(DestroyWindow(other));
    EXPECT_TRUE(IsWindow(other));
    // No window procedure of ours stands behind the handle, so the message yields 0.
    EXPECT_EQ(SendMessageA(other, WM_GETTEXTLENGTH, 0, 0), 0);
}

TEST_F(ForeignOwner, AMessageBoxItOwnsIsADialogKeptAboveItAndCentredOnIt) {
    HWND other = GetForegroundWindow();
    ASSERT_NE(other, nullptr);
    RECT box{};
    platform::NativeWindow native = 0;
    // MessageBoxA does not return until the box is closed, so a second thread has to find the box
    // and press the key. It polls every 2 ms for up to 3 seconds.
    std::thread answer([&] {
        for (DWORD start = GetTickCount(); GetTickCount() - start < 3000; Sleep(2)) {
            HWND top = GetForegroundWindow();
            // Until the box is up, the foreground window is still the foreign one, or none at all;
            // both are passed over.
            if (top && top != other && IsWindowVisible(top)) {
                // Position and native id are taken before the key is typed, because Enter closes
                // the box and its handle is then gone.
                GetWindowRect(top, &box);
                native = NativeOf(top);
                Type(VK_RETURN);
                return;
            }
        }
    });
    EXPECT_EQ(MessageBoxA(other, "Owned by another program", "Owned", MB_OK), IDOK);
    // Joining comes before the checks: it makes the thread's writes to `box` and `native` visible
    // here.
    answer.join();
    // The owner's centre is ((200 + 700) / 2, (150 + 450) / 2) = (450, 300). The tolerance of 1
    // allows for the rounding of odd sizes.
    EXPECT_NEAR((box.left + box.right) / 2, 450, 1);
    EXPECT_NEAR((box.top + box.bottom) / 2, 300, 1);
    // What the backend was told about the box's native window, while it lived.
    EXPECT_NE(native, 0u);
}

TEST_F(ForeignOwner, TheBackendHearsTheOwnerAndTheDialogRole) {
    HWND other = GetForegroundWindow();
    ASSERT_NE(other, nullptr);
    platform::HeadlessWindow seen;
    std::thread answer([&] {
        for (DWORD start = GetTickCount(); GetTickCount() - start < 3000; Sleep(2)) {
            HWND top = GetForegroundWindow();
            if (top && top != other && IsWindowVisible(top)) {
                const auto windows = headless::Windows();
                // Copies the entry, since the list it points into ends with this block while
                // `seen` is read after the join.
                if (const platform::HeadlessWindow* window = Native(windows, NativeOf(top)))
                    seen = *window;
                // Escape comes after the snapshot, as it closes the box. With MB_OKCANCEL it
                // answers IDCANCEL.
                Type(VK_ESCAPE);
                return;
            }
        }
    });
    EXPECT_EQ(MessageBoxA(other, "Which role?", "Role", MB_OKCANCEL), IDCANCEL);
    answer.join();
    EXPECT_TRUE(seen.dialog);
    // The backend knows the owner by the foreign window's own id, not by the HWND that was made
    // for it.
    EXPECT_EQ(seen.owner, foreign);
    EXPECT_FALSE(seen.popup);
    EXPECT_EQ(seen.title, "Role");
}

// The foreign window is active when this starts, so the check shows that the foreground passes to
// a window of ours once that is created visible. It is destroyed while its class object is still
// in scope.
TEST_F(ForeignOwner, OurOwnActiveWindowIsOursAgain) {
    usertest::RecordingClass windowClass;
    HWND ours = windowClass.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 100, 100);
    ASSERT_NE(ours, nullptr);
    usertest::PumpPending();
    EXPECT_EQ(GetForegroundWindow(), ours);
    DestroyWindow(ours);
    usertest::PumpPending();
}

// The counterpart to the role test above: without an owner and outside a dialog, the backend must
// see neither the flag nor an owner id. It uses no fixture, so no foreign window is open.
TEST(OwnWindows, APlainWindowIsNeitherADialogNorOwned) {
    usertest::RecordingClass windowClass;
    HWND ours = windowClass.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 100, 100);
    ASSERT_NE(ours, nullptr);
    const auto windows = headless::Windows();
    const platform::HeadlessWindow* native = Native(windows, NativeOf(ours));
    ASSERT_NE(native, nullptr);
    EXPECT_FALSE(native->dialog);
    EXPECT_EQ(native->owner, 0u);
    DestroyWindow(ours);
    usertest::PumpPending();
}

}  // namespace
