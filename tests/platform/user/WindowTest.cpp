// Windows: the order of the messages of creation and destruction, handles that die with their
// windows, window longs and subclassing, rectangles and relations.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <thread>
#include <vector>

#include "user/Support.h"

using usertest::RecordingClass;
using usertest::TheRecorder;

// The recorded messages are compared as a whole list, so an extra or missing one fails the test
// just as a swapped pair does. Size and position are told before the window is shown, and
// activation comes before focus.
TEST(UserWindow, CreatingAVisiblePopupActivatesAndFocusesIt) {
    RecordingClass cls;
    HWND hwnd = cls.Create(WS_POPUP | WS_VISIBLE, 0, 0, 40, 30);
    ASSERT_NE(hwnd, nullptr);
    EXPECT_EQ(TheRecorder().Messages(hwnd),
              (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW,
                                 WM_ACTIVATE, WM_SETFOCUS}));
    EXPECT_EQ(GetForegroundWindow(), hwnd);
    EXPECT_EQ(GetFocus(), hwnd);
    EXPECT_TRUE(IsWindowVisible(hwnd));
    // WM_SIZE packs the client width into the low word and the height into the high word; a bare
    // popup has no borders, so both are the sizes asked for.
    auto size = TheRecorder().Of(WM_SIZE).front();
    EXPECT_EQ(LOWORD(size.lParam), 40);
    EXPECT_EQ(HIWORD(size.lParam), 30);
    DestroyWindow(hwnd);
    // No other window is there to take over, so activation and focus fall to none.
    EXPECT_EQ(GetForegroundWindow(), nullptr);
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST(UserWindow, DestroyingSendsDestroyThenChildrenThenNcDestroy) {
    RecordingClass cls;
    HWND parent = cls.Create(WS_POPUP, 0, 0, 100, 100);
    HWND child = cls.Create(WS_CHILD | WS_VISIBLE, 10, 10, 20, 20, parent);
    HWND grandchild = cls.Create(WS_CHILD | WS_VISIBLE, 1, 1, 5, 5, child);
    ASSERT_NE(grandchild, nullptr);
    // Drops what creation recorded, so that the list below holds the destruction alone.
    TheRecorder().Clear();
    ASSERT_TRUE(DestroyWindow(parent));
    std::vector<std::pair<HWND, UINT>> order;
    // Each message is kept with its window, since the order between the three windows is the point
    // here.
    for (const auto& r : TheRecorder().messages)
        if (r.message == WM_DESTROY || r.message == WM_NCDESTROY)
            order.push_back({r.hwnd, r.message});
    // WM_DESTROY travels down from the parent while its children still exist, and WM_NCDESTROY
    // comes back up from the deepest. A window's last message thus arrives after all its
    // descendants have had theirs, which makes it the place to free data kept for the window.
    EXPECT_EQ(order, (std::vector<std::pair<HWND, UINT>>{{parent, WM_DESTROY},
                                                         {child, WM_DESTROY},
                                                         {grandchild, WM_DESTROY},
                                                         {grandchild, WM_NCDESTROY},
                                                         {child, WM_NCDESTROY},
                                                         {parent, WM_NCDESTROY}}));
    for (HWND hwnd : {parent, child, grandchild}) EXPECT_FALSE(IsWindow(hwnd));
    // A second call finds a dead handle and fails; it does not repeat the messages.
    EXPECT_FALSE(DestroyWindow(parent));
}

TEST(UserWindow, HandlesOfDestroyedWindowsStayDeadWhenSlotsAreReused) {
    RecordingClass cls;
    HWND first = cls.Create(WS_POPUP, 0, 0, 1, 1);
    DestroyWindow(first);
    // Made straight after the first one ended, this window may take over its slot. The handle must
    // differ all the same, or an old copy of first would suddenly mean the new window.
    HWND second = cls.Create(WS_POPUP, 0, 0, 1, 1);
    EXPECT_NE(first, second);
    EXPECT_FALSE(IsWindow(first));
    EXPECT_TRUE(IsWindow(second));
    // Null, two of the special values SetWindowPos takes as a position, and an arbitrary number:
    // each has to be turned down as a value, without being followed as a pointer.
    for (HWND bogus : {HWND{}, HWND_BOTTOM, HWND_TOPMOST, reinterpret_cast<HWND>(0xdeadbeef)})
        EXPECT_FALSE(IsWindow(bogus));
    EXPECT_EQ(SendMessageA(first, WM_USER, 0, 0), 0);
    EXPECT_FALSE(PostMessageA(first, WM_USER, 0, 0));
    DestroyWindow(second);
}

TEST(UserWindow, AnotherThreadCannotDestroyTheWindow) {
    RecordingClass cls;
    HWND hwnd = cls.Create(WS_POPUP, 0, 0, 1, 1);
    // Both start as the opposite of what is expected, so the checks cannot pass on values the
    // thread never wrote.
    BOOL destroyed = TRUE;
    BOOL seen = FALSE;
    // Joined at once, so both results are written before they are read and the captured locals
    // outlive the thread.
    std::thread([&] {
        destroyed = DestroyWindow(hwnd);
        seen = IsWindow(hwnd);
    }).join();
    // A window belongs to the thread that made it, and only that thread may destroy it. The
    // refusal must also leave it whole, which the owner's own call then confirms.
    EXPECT_FALSE(destroyed);
    EXPECT_TRUE(seen);
    EXPECT_TRUE(DestroyWindow(hwnd));
}

TEST(UserWindow, WindowLongsHoldPointersAndStyles) {
    // Asks for two LONGs of extra bytes per window. With a LONG of 4 bytes they lie at offsets 0
    // and 4, and offset 8 is the first one outside.
    RecordingClass cls(0, nullptr, 2 * sizeof(LONG));
    HWND parent = cls.Create(WS_POPUP, 0, 0, 50, 50);
    // For a child window the menu argument carries its identifier, read back below through GWL_ID.
    HWND child = cls.Create(WS_CHILD, 0, 0, 5, 5, parent, 0, nullptr, reinterpret_cast<HMENU>(42));
    int object = 0;
    // This cast compiles only where a LONG is wide enough to hold a pointer.
    auto pointer = reinterpret_cast<LONG>(&object);
    // The call returns the value it replaces, so 0 here means that the slot started out empty.
    EXPECT_EQ(SetWindowLongA(parent, GWL_USERDATA, pointer), 0);
    EXPECT_EQ(reinterpret_cast<int*>(GetWindowLongA(parent, GWL_USERDATA)), &object);
    EXPECT_EQ(GetWindowLongA(child, GWL_ID), 42);
    EXPECT_EQ(GetWindowLongA(child, GWL_STYLE) & WS_CHILD, WS_CHILD);
    EXPECT_EQ(GetWindowLongA(child, GWL_HWNDPARENT), reinterpret_cast<LONG>(parent));
    EXPECT_EQ(SetWindowLongA(parent, sizeof(LONG), pointer), 0);
    EXPECT_EQ(GetWindowLongA(parent, sizeof(LONG)), pointer);
    EXPECT_EQ(GetWindowLongA(parent, 2 * sizeof(LONG)), 0);  // beyond the extra bytes
    EXPECT_EQ(GetWindowLongA(nullptr, GWL_USERDATA), 0);
    DestroyWindow(parent);
}

namespace {

// A window procedure has no parameter for a test's own data, so the replaced procedure and the
// list of messages are kept at file level.
WNDPROC originalProc;
std::vector<UINT> subclassSaw;

// Notes every message first, then answers one itself and hands the rest to the replaced procedure.
// A message it swallows is therefore in subclassSaw but never reaches the recorder.
LRESULT CALLBACK SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    subclassSaw.push_back(message);
    if (message == WM_USER + 1) return 7;
    // A procedure read back from a window may be a handle and not a plain address, so it is called
    // through CallWindowProcA.
    return CallWindowProcA(originalProc, hwnd, message, wParam, lParam);
}

}  // namespace

TEST(UserWindow, SubclassingRoutesMessagesThroughTheNewProcedure) {
    RecordingClass cls;
    HWND hwnd = cls.Create(WS_POPUP, 0, 0, 1, 1);
    // Setting the procedure returns the one it replaces. It has to be stored before the next
    // message comes in, since SubclassProc passes messages on through it.
    originalProc = reinterpret_cast<WNDPROC>(
        SetWindowLongA(hwnd, GWL_WNDPROC, reinterpret_cast<LONG>(SubclassProc)));
    ASSERT_NE(originalProc, nullptr);
    TheRecorder().Clear();
    subclassSaw.clear();
    EXPECT_EQ(SendMessageA(hwnd, WM_USER + 1, 0, 0), 7);
    SendMessageA(hwnd, WM_USER + 2, 0, 0);
    EXPECT_EQ(subclassSaw, (std::vector<UINT>{WM_USER + 1, WM_USER + 2}));
    // WM_USER + 1 ended in SubclassProc with the answer 7, so the class's own procedure saw only
    // WM_USER + 2.
    EXPECT_EQ(TheRecorder().Messages(hwnd), (std::vector<UINT>{WM_USER + 2}));
    EXPECT_EQ(GetWindowLongA(hwnd, GWL_WNDPROC), reinterpret_cast<LONG>(SubclassProc));
    // The messages of destruction still pass through SubclassProc, so originalProc has to stay set
    // until this returns.
    DestroyWindow(hwnd);
}

TEST(UserWindow, ChildRectanglesAreRelativeToTheParent) {
    RecordingClass cls;
    HWND parent = cls.Create(WS_POPUP | WS_VISIBLE, 100, 50, 300, 200);
    HWND child = cls.Create(WS_CHILD | WS_VISIBLE, 10, 20, 30, 40, parent);
    RECT rect;
    ASSERT_TRUE(GetClientRect(child, &rect));
    // A client rectangle starts at (0, 0), so right and bottom are the width and height.
    EXPECT_EQ(rect.right, 30);
    EXPECT_EQ(rect.bottom, 40);
    ASSERT_TRUE(GetWindowRect(child, &rect));
    // On the screen the parent's corner is added: 100 + 10 = 110 and 50 + 20 = 70, then 110 + 30 =
    // 140 and 70 + 40 = 110.
    EXPECT_EQ(rect.left, 110);
    EXPECT_EQ(rect.top, 70);
    EXPECT_EQ(rect.right, 140);
    EXPECT_EQ(rect.bottom, 110);
    POINT p{0, 0};
    ClientToScreen(child, &p);
    EXPECT_EQ(p.x, 110);
    // The child's corner at 110 on the screen lies 110 - 100 = 10 inside the parent, which is
    // where it was made.
    ScreenToClient(parent, &p);
    EXPECT_EQ(p.x, 10);
    EXPECT_EQ(GetParent(child), parent);
    EXPECT_EQ(GetParent(parent), nullptr);
    EXPECT_TRUE(IsChild(parent, child));
    ShowWindow(parent, SW_HIDE);
    // The child keeps its own WS_VISIBLE; it counts as hidden because its parent is.
    EXPECT_FALSE(IsWindowVisible(child));
    DestroyWindow(parent);
}

TEST(UserWindow, SetWindowPosMovesSizesAndMakesTopmost) {
    RecordingClass cls;
    HWND hwnd = cls.Create(WS_POPUP | WS_VISIBLE, 0, 0, 20, 20);
    TheRecorder().Clear();
    // The flags make the call ignore the zeros for position and size, so only the place in the
    // stacking order changes. That sets WS_EX_TOPMOST and sends the window none of the messages
    // recorded here.
    SetWindowPos(hwnd, HWND_TOPMOST, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOREDRAW | SWP_NOACTIVATE);
    EXPECT_EQ(GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST, WS_EX_TOPMOST);
    EXPECT_EQ(TheRecorder().Messages(hwnd), std::vector<UINT>{});
    MoveWindow(hwnd, 5, 6, 70, 80, TRUE);
    RECT rect;
    GetWindowRect(hwnd, &rect);
    EXPECT_EQ(rect.left, 5);
    EXPECT_EQ(rect.bottom, 86);
    // A move with a new size tells the position first, the reverse of creation, where WM_SIZE
    // comes before WM_MOVE.
    EXPECT_EQ(TheRecorder().Messages(hwnd), (std::vector<UINT>{WM_MOVE, WM_SIZE}));
    DestroyWindow(hwnd);
}

TEST(UserWindow, DesktopWindowCoversTheScreenAndCannotBeDestroyed) {
    HWND desktop = GetDesktopWindow();
    RECT rect;
    ASSERT_TRUE(GetWindowRect(desktop, &rect));
    // The desktop starts at the screen's origin, so its right and bottom edges equal the screen's
    // width and height.
    EXPECT_EQ(rect.right, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(rect.bottom, GetSystemMetrics(SM_CYSCREEN));
    EXPECT_FALSE(DestroyWindow(desktop));
    EXPECT_TRUE(IsWindow(desktop));
}

TEST(UserWindow, FindWindowLooksUpTopLevelWindowsByClassAndCaption) {
    RecordingClass cls;
    RecordingClass other;
    HWND first = CreateWindowExA(0, cls.Name(), "Help Topic", WS_POPUP, 0, 0, 40, 30, nullptr,
                                 nullptr, nullptr, nullptr);
    HWND second = CreateWindowExA(0, cls.Name(), "Other", WS_POPUP, 0, 0, 40, 30, nullptr, nullptr,
                                  nullptr, nullptr);
    // The only window of its class and a child, so that a search for that class finds something
    // only if it looks below the top level.
    HWND child = CreateWindowExA(0, other.Name(), "Help Topic", WS_CHILD, 0, 0, 10, 10, first,
                                 nullptr, nullptr, nullptr);
    ASSERT_TRUE(first && second && child);
    EXPECT_EQ(FindWindowA(cls.Name(), "help topic"), first) << "the caption ignores case";
    EXPECT_EQ(FindWindowA(cls.Name(), nullptr), second) << "the newest first";
    EXPECT_EQ(FindWindowA(nullptr, "Other"), second);
    EXPECT_EQ(FindWindowA(other.Name(), nullptr), nullptr) << "children are not searched";
    // The whole caption has to match; the beginning of "Help Topic" is not enough.
    EXPECT_EQ(FindWindowA(cls.Name(), "Help"), nullptr);
    // Cleared so that the code read below is known to come from this lookup. A class nobody
    // registered gives an error of its own, unlike a known class without a window.
    SetLastError(0);
    EXPECT_EQ(FindWindowA("NoSuchClass", nullptr), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CANNOT_FIND_WND_CLASS));
    DestroyWindow(second);
    EXPECT_EQ(FindWindowA(cls.Name(), nullptr), first);
    DestroyWindow(first);
    EXPECT_EQ(FindWindowA(cls.Name(), nullptr), nullptr);
}

// A handle whose window is gone fails every call that reads or changes a window, with the
// last error naming the handle as the reason.
TEST(UserWindow, CallsOnADestroyedWindowFailWithAnInvalidHandle) {
    RecordingClass cls;
    HWND hwnd = cls.Create(WS_POPUP, 0, 0, 40, 30);
    ASSERT_TRUE(DestroyWindow(hwnd));
    RECT rect{};
    POINT point{};
    // The calls return a BOOL, a number or a handle, so each is wrapped to give true for a result
    // other than zero. The lambdas hold references to the locals above and run only in the loop
    // below.
    const std::vector<std::pair<const char*, std::function<bool()>>> calls = {
        {"GetClientRect", [&] { return GetClientRect(hwnd, &rect) != FALSE; }},
        {"GetWindowRect", [&] { return GetWindowRect(hwnd, &rect) != FALSE; }},
        {"ClientToScreen", [&] { return ClientToScreen(hwnd, &point) != FALSE; }},
        {"GetWindowLongA", [&] { return GetWindowLongA(hwnd, GWL_STYLE) != 0; }},
        {"SetWindowLongPtrA", [&] { return SetWindowLongPtrA(hwnd, GWL_USERDATA, 1) != 0; }},
        {"EnableWindow", [&] { return EnableWindow(hwnd, FALSE) != FALSE; }},
        {"InvalidateRect", [&] { return InvalidateRect(hwnd, nullptr, TRUE) != FALSE; }},
        {"ShowWindow", [&] { return ShowWindow(hwnd, SW_SHOW) != FALSE; }},
        {"GetParent", [&] { return GetParent(hwnd) != nullptr; }},
        {"PostMessageA", [&] { return PostMessageA(hwnd, WM_USER, 0, 0) != FALSE; }},
    };
    for (const auto& [name, call] : calls) {
        // Reset before each call, or the code left by the one before would pass for this one's.
        SetLastError(0);
        EXPECT_FALSE(call()) << name;
        // The result alone would not do: ShowWindow, EnableWindow, GetParent and SetWindowLongPtrA
        // may return zero for a live window too, when it was hidden, enabled, without a parent or
        // had no value set. Only the last error tells failure apart.
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE)) << name;
    }
}
