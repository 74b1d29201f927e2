// Shared pieces of the dialog tests: small control classes of the tests' own that answer
// WM_GETDLGCODE as buttons, edits and statics do, a test dialog template, and pumping a
// modeless dialog's messages through IsDialogMessageA.
#ifndef NIMBOLUX_TESTS_PLATFORM_USER_DIALOG_DIALOGFIXTURE_H
#define NIMBOLUX_TESTS_PLATFORM_USER_DIALOG_DIALOGFIXTURE_H

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "backend/Backend.h"
#include "resources/DialogTemplate.h"

namespace dialogtest {

constexpr const char* kButtonClass = "DialogTest Button";
constexpr const char* kEditClass = "DialogTest Edit";
constexpr const char* kStaticClass = "DialogTest Static";

// Registers the test control classes once.
void RegisterTestControls();

// The last EM_SETSEL an edit of the test class received, as (start, end); (0, 0) before any.
std::pair<LPARAM, LPARAM> EditSelection(HWND edit);

platform::DialogItemTemplate Button(const char* text, int id, DWORD style, short x, short y);
platform::DialogItemTemplate Edit(int id, DWORD style, short x, short y);
platform::DialogItemTemplate Label(const char* text, DWORD style, short x, short y);

// A template of the given items (kept by the caller), style and size.
platform::DialogTemplate TemplateOf(const std::vector<platform::DialogItemTemplate>& items,
                                    DWORD style, short cx, short cy, const char* caption = nullptr);

// Everything a test dialog procedure saw, and how it answers.
struct DialogLog {
    std::vector<int> commands;      // WM_COMMAND identifiers, in order
    std::vector<HWND> commandFrom;  // and their lParam
    bool initFocus = true;          // WM_INITDIALOG's answer
    bool handleClose = false;       // answers WM_CLOSE itself
    bool endOnCommand = false;      // EndDialog(id) for IDOK and IDCANCEL
    LPARAM initParam = 0;
    HWND initFocusProposed = nullptr;
    std::function<void(HWND)> onStart;  // run once the modal loop runs (posted at WM_INITDIALOG)
    // Sees every message first; true: handled.
    std::function<bool(HWND, UINT, WPARAM, LPARAM)> onMessage;
};

// A dialog procedure that records into the DialogLog given as the initialisation value.
INT_PTR CALLBACK LoggingDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Pumps the thread's messages through IsDialogMessageA until `done` holds; false on time-out.
bool PumpDialog(HWND dialog, const std::function<bool()>& done, DWORD timeoutMs = 2000);
// Pumps what is pending now and what arrives within `ms`.
void SettleDialog(HWND dialog, DWORD ms = 30);

// A key typed on the headless keyboard, with modifier keys held around it.
void Type(UINT vk, std::vector<UINT> modifiers = {});

// The backend window of a top-level window.
platform::NativeWindow NativeOf(HWND hwnd);

}  // namespace dialogtest

#endif
