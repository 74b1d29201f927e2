// Window classes and the creation of windows: registration, class longs, creation parameters and
// the ways a creation fails.
#include <gtest/gtest.h>

#include <windows.h>

#include "user/Support.h"

using usertest::RecordingClass;
using usertest::TheRecorder;

namespace {

// Serves as a recognisable procedure address for classes that are registered and looked up here
// but never get a window.
LRESULT CALLBACK PlainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

// Fields not set stay zero, among them hInstance, which matches the null instance given to the
// lookups and to UnregisterClassA. The name may be null, for the test that needs a class without
// one.
WNDCLASSA PlainClass(const char* name) {
    WNDCLASSA wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = PlainProc;
    wc.lpszClassName = name;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    return wc;
}

}  // namespace

TEST(UserClass, RegistersOnceAndLooksUpIgnoringCase) {
    WNDCLASSA wc = PlainClass("User Class Once");
    ASSERT_NE(RegisterClassA(&wc), 0);
    // The second registration of the same name must fail and leave the first in place, which the
    // lookup below then finds under another spelling.
    EXPECT_EQ(RegisterClassA(&wc), 0);
    WNDCLASSA found{};
    ASSERT_TRUE(GetClassInfoA(nullptr, "user class ONCE", &found));
    EXPECT_EQ(found.lpfnWndProc, PlainProc);
    EXPECT_EQ(found.style, static_cast<UINT>(CS_DBLCLKS));
    EXPECT_NE(found.hCursor, nullptr);
    EXPECT_TRUE(UnregisterClassA("User Class Once", nullptr));
    EXPECT_FALSE(GetClassInfoA(nullptr, "User Class Once", &found));
    EXPECT_FALSE(UnregisterClassA("User Class Once", nullptr));
}

// Each description has one thing wrong, so each refusal has one possible reason.
TEST(UserClass, RejectsIncompleteDescriptions) {
    WNDCLASSA noProc = PlainClass("User Class No Proc");
    noProc.lpfnWndProc = nullptr;
    EXPECT_EQ(RegisterClassA(&noProc), 0);
    WNDCLASSA noName = PlainClass(nullptr);
    EXPECT_EQ(RegisterClassA(&noName), 0);
    EXPECT_EQ(RegisterClassA(nullptr), 0);
    WNDCLASSEXA ex{};
    // One byte short of the right size. The same struct is accepted once the size is corrected,
    // which proves that cbSize alone caused the refusal.
    ex.cbSize = sizeof(ex) - 1;
    ex.lpfnWndProc = PlainProc;
    ex.lpszClassName = "User Class Bad Size";
    EXPECT_EQ(RegisterClassExA(&ex), 0);
    ex.cbSize = sizeof(ex);
    EXPECT_NE(RegisterClassExA(&ex), 0);
    EXPECT_TRUE(UnregisterClassA("User Class Bad Size", nullptr));
}

// The class can go once its last window is destroyed, so the window has to be destroyed before the
// second attempt.
TEST(UserClass, ClassWithWindowsCannotBeUnregistered) {
    RecordingClass cls;
    HWND hwnd = cls.Create(WS_POPUP, 0, 0, 10, 10);
    ASSERT_NE(hwnd, nullptr);
    EXPECT_FALSE(UnregisterClassA(cls.Name(), nullptr));
    DestroyWindow(hwnd);
    EXPECT_TRUE(UnregisterClassA(cls.Name(), nullptr));
}

TEST(UserClass, ClassLongsChangeEveryWindowOfTheClass) {
    RecordingClass cls;
    HWND a = cls.Create(WS_POPUP, 0, 0, 10, 10);
    HWND b = cls.Create(WS_POPUP, 0, 0, 10, 10);
    auto black = reinterpret_cast<LONG>(GetStockObject(BLACK_BRUSH));
    // SetClassLongA returns the previous value, so 0 means the class had no background brush. The
    // new one is set through one window and read through the other, because the value belongs to
    // the class.
    EXPECT_EQ(SetClassLongA(a, GCL_HBRBACKGROUND, black), 0u);
    EXPECT_EQ(GetClassLongA(b, GCL_HBRBACKGROUND), static_cast<ULONG>(black));
    EXPECT_EQ(GetClassLongPtrA(b, GCL_STYLE), 0u);
    EXPECT_EQ(GetClassLongA(nullptr, GCL_HBRBACKGROUND), 0u);
    char name[64];
    // The returned length leaves out the terminator.
    EXPECT_EQ(GetClassNameA(a, name, sizeof(name)), static_cast<int>(strlen(cls.Name())));
    EXPECT_STREQ(name, cls.Name());
    DestroyWindow(a);
    DestroyWindow(b);
}

TEST(UserCreate, UnknownClassOrChildWithoutParentFails) {
    EXPECT_EQ(CreateWindowExA(0, "No Such Class", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                              nullptr, nullptr),
              nullptr);
    RecordingClass cls;
    EXPECT_EQ(cls.Create(WS_CHILD, 0, 0, 1, 1), nullptr);
    // The parent here is a made-up number, not a window; it must be refused just like a missing
    // parent.
    EXPECT_EQ(cls.Create(WS_CHILD, 0, 0, 1, 1, reinterpret_cast<HWND>(0x123456)), nullptr);
}

TEST(UserCreate, CreateStructCarriesTheParameterAndPlacement) {
    RecordingClass cls;
    int object = 0;
    std::vector<CREATESTRUCTA> seen;
    TheRecorder().reply = [&](HWND, UINT message, WPARAM, LPARAM lParam, LRESULT&) {
        // The struct is lent for the duration of the message, so it is copied and not kept by
        // pointer.
        if (message == WM_NCCREATE || message == WM_CREATE)
            seen.push_back(*reinterpret_cast<CREATESTRUCTA*>(lParam));
        // Returning false leaves the message unanswered by this handler, so the creation goes on
        // as usual.
        return false;
    };
    HWND hwnd = cls.Create(WS_POPUP, 5, 6, 70, 80, nullptr, WS_EX_TOPMOST, &object);
    ASSERT_NE(hwnd, nullptr);
    // One copy from WM_NCCREATE and one from WM_CREATE; both must carry the same values.
    ASSERT_EQ(seen.size(), 2u);
    for (const CREATESTRUCTA& cs : seen) {
        EXPECT_EQ(cs.lpCreateParams, &object);
        EXPECT_EQ(cs.x, 5);
        EXPECT_EQ(cs.y, 6);
        EXPECT_EQ(cs.cx, 70);
        EXPECT_EQ(cs.cy, 80);
        EXPECT_EQ(cs.style, static_cast<LONG>(WS_POPUP));
        EXPECT_EQ(cs.dwExStyle, static_cast<DWORD>(WS_EX_TOPMOST));
        EXPECT_STREQ(cs.lpszClass, cls.Name());
    }
    EXPECT_EQ(GetWindowLongA(hwnd, GWL_EXSTYLE), WS_EX_TOPMOST);
    DestroyWindow(hwnd);
}

// A way to refuse a creation: the message that is answered, the answer that refuses, and the full
// list of messages the window must then have received.
struct FailingCreation {
    UINT message;
    LRESULT answer;
    std::vector<UINT> expected;
};

void PrintTo(const FailingCreation& c, std::ostream* out) {
    *out << (c.message == WM_NCCREATE ? "WM_NCCREATE" : "WM_CREATE") << " answers " << c.answer;
}

class UserCreateFails : public testing::TestWithParam<FailingCreation> {};

TEST_P(UserCreateFails, ReturnsNullAndLeavesNoWindow) {
    RecordingClass cls;
    const FailingCreation& c = GetParam();
    // Answers the chosen message with the refusal and leaves the others alone. Returning true
    // makes the value in result the answer.
    TheRecorder().reply = [&](HWND, UINT message, WPARAM, LPARAM, LRESULT& result) {
        if (message != c.message) return false;
        result = c.answer;
        return true;
    };
    EXPECT_EQ(cls.Create(WS_POPUP | WS_VISIBLE, 0, 0, 10, 10), nullptr);
    // The list is compared whole, so although the window asks for WS_VISIBLE, no message about
    // showing or sizing it may appear.
    EXPECT_EQ(TheRecorder().Messages(), c.expected);
    // The creation returned null, so the handle of the abandoned window comes from the first
    // message recorded.
    HWND hwnd = TheRecorder().messages.front().hwnd;
    EXPECT_FALSE(IsWindow(hwnd));
    // A class with a living window cannot be unregistered, so success confirms that nothing is
    // left behind.
    EXPECT_TRUE(UnregisterClassA(cls.Name(), nullptr));
}

// WM_NCCREATE refuses with FALSE and WM_CREATE with -1. A window refused at WM_NCCREATE never saw
// WM_CREATE, so it gets WM_NCDESTROY without WM_DESTROY; one refused at WM_CREATE gets both.
INSTANTIATE_TEST_SUITE_P(
    Cases, UserCreateFails,
    testing::Values(FailingCreation{WM_NCCREATE, FALSE, {WM_NCCREATE, WM_NCDESTROY}},
                    FailingCreation{
                        WM_CREATE, -1, {WM_NCCREATE, WM_CREATE, WM_DESTROY, WM_NCDESTROY}}),
    [](const testing::TestParamInfo<FailingCreation>& info) {
        return info.param.message == WM_NCCREATE ? "InNcCreate" : "InCreate";
    });
