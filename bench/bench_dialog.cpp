// Opening a dialog of 33 controls (statics, group boxes, edits with spin arrows, drop-down lists,
// check boxes, a scroll bar and push buttons) from its template to its first frame on the
// headless screen, and the same without waiting for the screen: template to controls,
// WM_INITDIALOG and focus. Each dialog is destroyed again outside the timing.
//   build/bench/bench_dialog --benchmark_repetitions=5
#include <benchmark/benchmark.h>

#include <windows.h>

#include <chrono>
#include <cstdlib>
#include <vector>

#include "backend/headless/Headless.h"
#include "pixels/Surface.h"
#include "resources/DialogTemplate.h"

namespace {

namespace headless = platform::headless;
using platform::DialogControlKind;
using platform::DialogItemTemplate;

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kLabel = kChild | SS_LEFT | WS_GROUP;
constexpr DWORD kEdit = kChild | WS_BORDER | WS_VSCROLL | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD kList = kChild | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
constexpr DWORD kCheck = kChild | BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP;
constexpr DWORD kGroup = kChild | BS_GROUPBOX;
constexpr DWORD kPush = kChild | WS_TABSTOP;

DialogItemTemplate Item(DialogControlKind kind, const char* text, int id, short x, short y,
                        short cx, short cy, DWORD style) {
    return {kind, nullptr, text, id, x, y, cx, cy, style, 0};
}

std::vector<DialogItemTemplate> ThirtyThreeControls() {
    using K = DialogControlKind;
    std::vector<DialogItemTemplate> items{
        Item(K::Button, "", -1, 4, 6, 263, 125, kGroup),
        Item(K::Static, "&Colour system:", -1, 10, 6, 57, 9, kLabel),
        Item(K::ComboBox, "", 100, 66, 4, 91, 71, kList),
        Item(K::Button, "En&abled", 101, 164, 5, 38, 11, kCheck),
    };
    const char* labels[] = {
        "Minimum &IFS's:",  "Maximum I&FS's:", "Minimum &scale:", "Maximum sca&le:",
        "Minimum p&oints:", "Minimum ti&me:",  "C&entring:"};
    for (int i = 0; i < 7; ++i) {
        const short x = i < 4 ? 17 : 119, y = static_cast<short>(25 + 15 * (i % 4));
        items.push_back(Item(K::Static, labels[i], -1, x, y, 62, 9, kLabel));
        items.push_back(Item(K::Edit, "", 102 + i, static_cast<short>(x + 63),
                             static_cast<short>(y - 1), 25, 11, kEdit));
    }
    items.push_back(Item(K::Static, "Minimum i&ntensity:", -1, 119, 70, 68, 9, kLabel));
    items.push_back(Item(K::ScrollBar, "", 109, 184, 69, 76, 7, kChild | SBS_HORZ | WS_TABSTOP));
    items.push_back(Item(K::Static, "Black", -1, 184, 77, 24, 9, kLabel));
    items.push_back(Item(K::Static, "White", -1, 241, 77, 22, 9, kLabel));
    items.push_back(Item(K::Button, "", -1, 10, 92, 251, 33, kGroup));
    items.push_back(Item(K::Static, "Rule s&ystem:", -1, 17, 92, 50, 9, kLabel));
    items.push_back(Item(K::ComboBox, "", 110, 66, 90, 91, 71, kList));
    items.push_back(Item(K::Button, "Ena&bled", 111, 164, 91, 38, 11, kCheck));
    items.push_back(Item(K::Static, "Minimum &rules:", -1, 17, 109, 62, 9, kLabel));
    items.push_back(Item(K::Edit, "", 112, 80, 108, 25, 11, kEdit));
    items.push_back(Item(K::Static, "Maximum r&ules:", -1, 119, 109, 62, 9, kLabel));
    items.push_back(Item(K::Edit, "", 113, 185, 108, 25, 11, kEdit));
    items.push_back(Item(K::Button, "Defaul&ts", 114, 70, 137, 44, 14, kPush));
    items.push_back(Item(K::Button, "OK", IDOK, 121, 137, 44, 14, kPush | BS_DEFPUSHBUTTON));
    items.push_back(Item(K::Button, "Cancel", IDCANCEL, 172, 137, 44, 14, kPush));
    items.push_back(Item(K::Button, "&Help", 115, 223, 137, 44, 14, kPush));
    return items;
}

INT_PTR CALLBACK Proc(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_INITDIALOG;
}

void Pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

void Settle() {
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < 40) {
        Pump();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
}

COLORREF ScreenPixel(POINT at) {
    std::shared_ptr<const platform::Surface> screen = headless::Screen();
    return screen ? screen->Load(static_cast<int>(at.x), static_cast<int>(at.y)) : 0;
}

struct Fixture {
    std::vector<DialogItemTemplate> items = ThirtyThreeControls();
    platform::DialogTemplate dialogTemplate;
    Fixture() {
        setenv("NIMBOLUX_BACKEND", "headless", 0);
        dialogTemplate.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE;
        dialogTemplate.caption = "Settings";
        dialogTemplate.x = 13;
        dialogTemplate.y = 25;
        dialogTemplate.cx = 271;
        dialogTemplate.cy = 155;
        dialogTemplate.items = items.data();
        dialogTemplate.itemCount = items.size();
    }
    HWND Open() { return CreateDialogIndirectParamA(nullptr, &dialogTemplate, nullptr, Proc, 0); }
};

void BM_OpenDialogToFirstFrame(benchmark::State& state) {
    Fixture fixture;
    for (auto _ : state) {
        Settle();
        const auto start = std::chrono::steady_clock::now();
        HWND dialog = fixture.Open();
        if (!dialog) {
            state.SkipWithError("the dialog did not open");
            break;
        }
        // A pixel of the dialog's grey face, clear of its controls, reaches the screen.
        POINT probe{2, 2};
        ClientToScreen(dialog, &probe);
        while (ScreenPixel(probe) == 0) {
            Pump();
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        DestroyWindow(dialog);
    }
}
BENCHMARK(BM_OpenDialogToFirstFrame)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->UseManualTime();

void BM_CreateDialog(benchmark::State& state) {
    Fixture fixture;
    fixture.dialogTemplate.style &= ~WS_VISIBLE;
    for (auto _ : state) {
        HWND dialog = fixture.Open();
        state.PauseTiming();
        DestroyWindow(dialog);
        Pump();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CreateDialog)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
