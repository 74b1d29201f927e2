// qbWindow: class registration and naming, binding, the router's unpacking, painting, the
// lifecycle of window and object, centring and the optional Ctl3d32.dll.
#include "framework/qbWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "tests/framework/RecordingWindow.h"

namespace {

std::string ClassOf(HWND hwnd) {
    char name[128] = {};
    GetClassNameA(hwnd, name, sizeof name);
    return name;
}

bool ClassRegistered(const std::string& name) {
    WNDCLASSA info;
    return GetClassInfoA(GetModuleHandleA(nullptr), name.c_str(), &info) != 0;
}

bool Routed(const RecordingWindow& window, UINT msg) {
    return std::find(window.routed.begin(), window.routed.end(), msg) != window.routed.end();
}

TEST(qbWindowClasses, PrivateClassesAreNamedByProcessAndObjectAndGoWithTheirObject) {
    auto first = std::make_unique<RecordingWindow>();
    auto second = std::make_unique<RecordingWindow>();
    ASSERT_NE(first->hwnd, nullptr);
    ASSERT_NE(second->hwnd, nullptr);
    char expected[64];
    std::snprintf(expected, sizeof expected, "Quillbox %08lx:%08lx",
                  static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(GetCurrentProcess())),
                  static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(first.get())));
    std::string firstName = ClassOf(first->hwnd);
    std::string secondName = ClassOf(second->hwnd);
    EXPECT_EQ(firstName, expected);
    EXPECT_STREQ(first->className.get(), expected);
    EXPECT_NE(firstName, secondName);

    first.reset();
    EXPECT_FALSE(ClassRegistered(firstName));
    EXPECT_TRUE(ClassRegistered(secondName));
    second.reset();
    EXPECT_FALSE(ClassRegistered(secondName));
}

TEST(qbWindowClasses, DefaultClassIsSharedAndStaysRegistered) {
    auto first = std::make_unique<RecordingWindow>(0);
    auto second = std::make_unique<RecordingWindow>(0);
    EXPECT_EQ(ClassOf(first->hwnd), "Quillbox default");
    EXPECT_EQ(ClassOf(second->hwnd), "Quillbox default");
    EXPECT_EQ(first->className, nullptr);
    EXPECT_EQ(qbWindow::defaultClassRegistered, 1);
    first.reset();
    second.reset();
    EXPECT_TRUE(ClassRegistered("Quillbox default"));
}

TEST(qbWindowLifecycle, CreateAndDestroyNeverReachHandleMessage) {
    RecordingWindow window;
    HWND hwnd = window.hwnd;
    ASSERT_TRUE(IsWindow(hwnd));
    EXPECT_EQ(GetWindowLongA(hwnd, GWL_USERDATA), reinterpret_cast<LONG>(&window));

    DestroyWindow(hwnd);
    EXPECT_FALSE(Routed(window, WM_CREATE));
    EXPECT_FALSE(Routed(window, WM_DESTROY));
    EXPECT_EQ(window.destroyedCalls, 1);
    EXPECT_EQ(window.hwndWhenDestroyed, nullptr);
    EXPECT_EQ(window.hwnd, nullptr);  // the object lives on without its window
    EXPECT_FALSE(IsWindow(hwnd));
}

TEST(qbWindowLifecycle, DeletingTheObjectDestroysItsWindow) {
    auto window = std::make_unique<RecordingWindow>();
    HWND hwnd = window->hwnd;
    window.reset();
    EXPECT_FALSE(IsWindow(hwnd));
}

TEST(qbWindowLifecycle, MessagesToTheDyingWindowGoToTheDefaultProcedure) {
    // While OnDestroyed runs (the saver waits there for its drawing thread), a paint sent to the
    // window must not reach an object whose hwnd is already null.
    RecordingWindow window;
    window.destroyedHandle = window.hwnd;
    window.onDestroyed = [](RecordingWindow* self) {
        InvalidateRect(self->destroyedHandle, nullptr, TRUE);
        SendMessageA(self->destroyedHandle, WM_PAINT, 0, 0);
    };
    DestroyWindow(window.hwnd);
    EXPECT_EQ(window.destroyedCalls, 1);
    EXPECT_EQ(window.paints, 0);
}

TEST(qbWindowRouter, SysColorChangeIsHandledWithoutCtl3d) {
    RecordingWindow window;
    SendMessageA(window.hwnd, WM_SYSCOLORCHANGE, 0, 0);
    EXPECT_EQ(window.lastHandled, 1);
    SendMessageA(window.hwnd, WM_ERASEBKGND, 0, 0);
    EXPECT_EQ(window.lastHandled, 0);  // left to the default procedure
}

TEST(qbWindowRouter, CloseIsLeftToTheDefaultProcedureWhichDestroysTheWindow) {
    RecordingWindow window;
    SendMessageA(window.hwnd, WM_CLOSE, 0, 0);
    EXPECT_EQ(window.lastHandled, 0);
    EXPECT_EQ(window.hwnd, nullptr);
    EXPECT_EQ(window.destroyedCalls, 1);
}

TEST(qbWindowRouter, MouseButtonsAreNumberedLeftMiddleRight) {
    RecordingWindow window;
    LPARAM at = MAKELPARAM(5, 6);
    SendMessageA(window.hwnd, WM_LBUTTONDOWN, 0, at);
    SendMessageA(window.hwnd, WM_MBUTTONDOWN, 0, at);
    SendMessageA(window.hwnd, WM_RBUTTONDOWN, 0, at);
    SendMessageA(window.hwnd, WM_RBUTTONUP, 0, at);
    SendMessageA(window.hwnd, WM_MBUTTONDBLCLK, 0, at);
    EXPECT_EQ(window.downs, (std::vector<MouseCall>{{0, 5, 6}, {1, 5, 6}, {2, 5, 6}}));
    EXPECT_EQ(window.ups, (std::vector<MouseCall>{{2, 5, 6}}));
    EXPECT_EQ(window.doubles, (std::vector<MouseCall>{{1, 5, 6}}));
    EXPECT_EQ(window.lastHandled, 1);
}

TEST(qbWindowRouter, PositionsLeftOfOrAboveTheClientAreaAreNegative) {
    RecordingWindow window;
    SendMessageA(window.hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(-3, -4));
    SendMessageA(window.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(-1, 7));
    EXPECT_EQ(window.moves, (std::vector<MouseCall>{{-1, -3, -4}}));
    EXPECT_EQ(window.ups, (std::vector<MouseCall>{{0, -1, 7}}));
}

TEST(qbWindowRouter, SizeIsUnpackedUnsigned) {
    RecordingWindow window;
    window.sizes.clear();
    SendMessageA(window.hwnd, WM_SIZE, 0, MAKELPARAM(40000, 30));
    EXPECT_EQ(window.sizes, (std::vector<MouseCall>{{0, 40000, 30}}));
}

TEST(qbWindowPaint, WithoutAnUpdateRegionPaintsTheWholeClientArea) {
    RecordingWindow window;
    ValidateRect(window.hwnd, nullptr);
    SendMessageA(window.hwnd, WM_PAINT, 0, 0);
    ASSERT_EQ(window.paints, 1);
    EXPECT_NE(window.paintDc, nullptr);
    EXPECT_EQ(window.paintRect.left, 0);
    EXPECT_EQ(window.paintRect.top, 0);
    EXPECT_EQ(window.paintRect.right, 200);
    EXPECT_EQ(window.paintRect.bottom, 100);
}

TEST(qbWindowPaint, WithAnUpdateRegionPaintsItAndValidatesIt) {
    RecordingWindow window;
    ValidateRect(window.hwnd, nullptr);
    RECT dirty = {10, 20, 30, 40};
    InvalidateRect(window.hwnd, &dirty, FALSE);
    UpdateWindow(window.hwnd);
    ASSERT_EQ(window.paints, 1);
    EXPECT_EQ(window.paintRect.left, 10);
    EXPECT_EQ(window.paintRect.top, 20);
    EXPECT_EQ(window.paintRect.right, 30);
    EXPECT_EQ(window.paintRect.bottom, 40);
    RECT left;
    EXPECT_FALSE(GetUpdateRect(window.hwnd, &left, FALSE));
}

struct Placement {
    int x, y, width, height;
};

// An expected corner of -1 stands for "centred on the screen", -2 for "right edge on the
// screen's edge"; the screen's size is the platform's.
struct CentreCase {
    const char* name;
    Placement window;
    bool onOther;
    Placement other;
    POINT expected;
};

void PrintTo(const CentreCase& c, std::ostream* out) {
    *out << '"' << c.name << '"';
}

class qbWindowCentreOn : public ::testing::TestWithParam<CentreCase> {};

std::unique_ptr<RecordingWindow> PlacedWindow(const Placement& placement) {
    auto window = std::make_unique<RecordingWindow>(1, placement.width, placement.height);
    SetWindowPos(window->hwnd, nullptr, placement.x, placement.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return window;
}

TEST_P(qbWindowCentreOn, PlacesTheWindow) {
    const CentreCase& c = GetParam();
    int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    auto window = PlacedWindow(c.window);
    std::unique_ptr<RecordingWindow> other;
    if (c.onOther) other = PlacedWindow(c.other);
    window->CentreOn(other ? other->hwnd : nullptr);

    POINT expected = c.expected;
    if (expected.x == -1) expected.x = screenWidth / 2 - c.window.width / 2;
    if (expected.x == -2) expected.x = screenWidth - c.window.width;
    if (expected.y == -1) expected.y = screenHeight / 2 - c.window.height / 2;
    RECT placed;
    GetWindowRect(window->hwnd, &placed);
    EXPECT_EQ(placed.left, expected.x);
    EXPECT_EQ(placed.top, expected.y);
    EXPECT_EQ(placed.right - placed.left, c.window.width);
    EXPECT_EQ(placed.bottom - placed.top, c.window.height);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, qbWindowCentreOn,
    ::testing::Values(
        CentreCase{"OnTheScreen", {0, 0, 200, 100}, false, {}, {-1, -1}},
        CentreCase{"OnAnotherWindow", {0, 0, 200, 100}, true, {100, 100, 400, 200}, {200, 150}},
        CentreCase{"KeptInsideOnTheRight", {0, 0, 200, 100}, true, {900, 100, 100, 100}, {-2, 100}},
        CentreCase{"KeptInsideAtTheTopLeft", {300, 300, 200, 100}, true, {0, 0, 20, 20}, {0, 0}},
        CentreCase{"WiderThanTheScreenAtZero", {0, 0, 5000, 100}, false, {}, {0, -1}}),
    [](const ::testing::TestParamInfo<CentreCase>& info) { return std::string(info.param.name); });

TEST(qbWindowCtl3d, CountsItsUsersAndWorksWithoutTheLibrary) {
    int before = qbWindow::ctl3dUsers;
    {
        RecordingWindow first;
        RecordingWindow second(0);
        EXPECT_EQ(qbWindow::ctl3dUsers, before + 2);
        EXPECT_EQ(qbWindow::ctl3dLibrary, nullptr);  // there is no Ctl3d32.dll here
    }
    EXPECT_EQ(qbWindow::ctl3dUsers, before);
    EXPECT_EQ(qbWindow::ctl3dLibrary, nullptr);
}

}  // namespace
