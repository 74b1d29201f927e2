/*
 * Supplies what the dialog tests run on: three small window procedures for controls, builders for
 * dialog templates, a dialog procedure that records what it sees, and helpers that type keys and
 * pump messages. A test registers the classes first, builds items and a template from them, and
 * creates the dialog with the address of a DialogLog as its initialisation value.
 * LoggingDialogProc keeps that address in the dialog and writes to it as messages arrive. Keys go
 * in through Type, and take effect when PumpDialog or SettleDialog hands the queued messages to
 * IsDialogMessageA.
 */
#include "DialogFixture.h"

#include <mutex>

#include "backend/headless/Headless.h"
#include "user/UserState.h"

namespace headless = platform::headless;
using platform::DialogControlKind;
using platform::DialogItemTemplate;

namespace dialogtest {

namespace {

// Byte offsets into the edit's extra window memory: the start sits at 0 and the end right after
// it, at 8 where LONG_PTR has eight bytes. The size registered for kEditClass must cover both
// slots.
constexpr int kSelStart = 0;
constexpr int kSelEnd = sizeof(LONG_PTR);

DWORD StyleOf(HWND hwnd) {
    return static_cast<DWORD>(GetWindowLongPtrA(hwnd, GWL_STYLE));
}

// Keeps the check state in GWLP_USERDATA and the button type in the low style bits, so the control
// needs no memory of its own. The type is read afresh for each message because BM_SETSTYLE can
// change it.
LRESULT CALLBACK ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const DWORD type = StyleOf(hwnd) & BS_TYPEMASK;
    switch (message) {
        case WM_GETDLGCODE:
            // The dialog keyboard code learns from this answer which button is the default one. It
            // follows the current style: after BM_SETSTYLE turns a push button into
            // BS_DEFPUSHBUTTON, the next answer is DLGC_DEFPUSHBUTTON.
            switch (type) {
                case BS_DEFPUSHBUTTON:
                    return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
                case BS_PUSHBUTTON:
                    return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
                case BS_GROUPBOX:
                    return DLGC_STATIC;
                case BS_RADIOBUTTON:
                case BS_AUTORADIOBUTTON:
                    return DLGC_BUTTON | DLGC_RADIOBUTTON;
                default:
                    return DLGC_BUTTON;
            }
        case BM_SETSTYLE:
            // Replaces the low word, which holds the BS_ bits, and keeps the high word, where
            // WS_CHILD, WS_VISIBLE, WS_TABSTOP and the like live.
            SetWindowLongPtrA(hwnd, GWL_STYLE, (StyleOf(hwnd) & 0xFFFF0000) | LOWORD(wParam));
            return 0;
        case BM_GETCHECK:
            return GetWindowLongPtrA(hwnd, GWLP_USERDATA);
        case BM_SETCHECK:
            SetWindowLongPtrA(hwnd, GWLP_USERDATA, static_cast<LONG_PTR>(wParam));
            return 0;
        case BM_CLICK:
            // The new state is stored before WM_COMMAND goes out, so a parent that asks for it
            // while handling the click reads the state after the click.
            if (type == BS_AUTOCHECKBOX)
                SetWindowLongPtrA(hwnd, GWLP_USERDATA, !GetWindowLongPtrA(hwnd, GWLP_USERDATA));
            if (type == BS_AUTORADIOBUTTON) SetWindowLongPtrA(hwnd, GWLP_USERDATA, BST_CHECKED);
            SendMessageA(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), BN_CLICKED),
                         reinterpret_cast<LPARAM>(hwnd));
            return 0;
        default:
            return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

LRESULT CALLBACK EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_GETDLGCODE:
            return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
        case EM_SETSEL:
            // Stored exactly as received, without clamping to the text, so a test can recognise
            // the "select all" pair (0, -1).
            SetWindowLongPtrA(hwnd, kSelStart, static_cast<LONG_PTR>(wParam));
            SetWindowLongPtrA(hwnd, kSelEnd, lParam);
            return 0;
        case WM_CHAR: {
            char text[256] = {};
            // Typed characters are appended at the end of the text; the stored selection plays no
            // part.
            GetWindowTextA(hwnd, text, sizeof text - 1);
            std::string now = std::string(text) + static_cast<char>(wParam);
            SetWindowTextA(hwnd, now.c_str());
            return 0;
        }
        default:
            return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

LRESULT CALLBACK StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_GETDLGCODE) return DLGC_STATIC;
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

void Register(const char* name, WNDPROC proc, int extra) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = proc;
    wc.cbWndExtra = extra;
    wc.lpszClassName = name;
    RegisterClassA(&wc);
}

}  // namespace

// Each fixture's SetUp may call this, but a class name can be registered only once per process,
// hence the once_flag.
void RegisterTestControls() {
    static std::once_flag once;
    std::call_once(once, [] {
        Register(kButtonClass, ButtonProc, 0);
        Register(kEditClass, EditProc, 2 * sizeof(LONG_PTR));
        Register(kStaticClass, StaticProc, 0);
    });
}

std::pair<LPARAM, LPARAM> EditSelection(HWND edit) {
    return {GetWindowLongPtrA(edit, kSelStart), GetWindowLongPtrA(edit, kSelEnd)};
}

// Position and size are in dialog units. WS_CHILD and WS_VISIBLE are added here, so callers pass
// just the button type and flags such as WS_TABSTOP or WS_GROUP.
DialogItemTemplate Button(const char* text, int id, DWORD style, short x, short y) {
    return {DialogControlKind::Named,
            kButtonClass,
            text,
            id,
            x,
            y,
            40,
            14,
            static_cast<DWORD>(WS_CHILD | WS_VISIBLE | style),
            0};
}

DialogItemTemplate Edit(int id, DWORD style, short x, short y) {
    return {DialogControlKind::Named,
            kEditClass,
            "",
            id,
            x,
            y,
            60,
            12,
            static_cast<DWORD>(WS_CHILD | WS_VISIBLE | WS_BORDER | style),
            0};
}

// Every label gets the identifier -1, so GetDlgItem cannot tell several labels of one dialog
// apart.
DialogItemTemplate Label(const char* text, DWORD style, short x, short y) {
    return {DialogControlKind::Named,
            kStaticClass,
            text,
            -1,
            x,
            y,
            40,
            9,
            static_cast<DWORD>(WS_CHILD | WS_VISIBLE | style),
            0};
}

platform::DialogTemplate TemplateOf(const std::vector<DialogItemTemplate>& items, DWORD style,
                                    short cx, short cy, const char* caption) {
    platform::DialogTemplate out;
    out.style = style;
    out.caption = caption;
    out.cx = cx;
    out.cy = cy;
    // Borrows the vector's storage: the vector must stay alive and must not grow while the
    // template is in use. The fixtures therefore keep both as members.
    out.items = items.data();
    out.itemCount = items.size();
    return out;
}

INT_PTR CALLBACK LoggingDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    constexpr UINT kStart = WM_APP + 1;
    // Null until WM_INITDIALOG stores the pointer, so messages sent earlier in the creation find
    // no log, and onMessage is first asked about the messages after WM_INITDIALOG.
    auto* log = reinterpret_cast<DialogLog*>(GetWindowLongPtrA(dialog, DWLP_USER));
    if (log && log->onMessage && log->onMessage(dialog, message, wParam, lParam)) return TRUE;
    switch (message) {
        case WM_INITDIALOG:
            log = reinterpret_cast<DialogLog*>(lParam);
            SetWindowLongPtrA(dialog, DWLP_USER, lParam);
            log->initParam = lParam;
            log->initFocusProposed = reinterpret_cast<HWND>(wParam);
            // Posted rather than called, so that onStart runs from the message loop, once creation
            // has finished.
            if (log->onStart) PostMessageA(dialog, kStart, 0, 0);
            // TRUE lets the dialog manager set the focus to the proposed control; FALSE leaves the
            // focus to the procedure.
            return log->initFocus;
        case kStart:
            if (log && log->onStart) log->onStart(dialog);
            return TRUE;
        // BN_CLICKED is 0, so a command that comes from no control notification, with a zero high
        // word, is recorded as well.
        case WM_COMMAND:
            // Only commands: controls' other notifications (an edit's EN_CHANGE) are no presses.
            if (!log || HIWORD(wParam) != BN_CLICKED) return FALSE;
            log->commands.push_back(LOWORD(wParam));
            log->commandFrom.push_back(reinterpret_cast<HWND>(lParam));
            if (log->endOnCommand && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL))
                EndDialog(dialog, LOWORD(wParam));
            return TRUE;
        case WM_CLOSE:
            // TRUE ends the handling here; FALSE leaves WM_CLOSE to the dialog's default handling,
            // which turns it into IDCANCEL.
            return log && log->handleClose;
        default:
            return FALSE;
    }
}

// Tests `done` before each message, so pumping stops right after the message that fulfils it and
// later ones stay queued. If it holds at the start, nothing is pumped.
bool PumpDialog(HWND dialog, const std::function<bool()>& done, DWORD timeoutMs) {
    DWORD start = GetTickCount();
    while (!done()) {
        // The unsigned difference stays right when the tick count wraps round to 0.
        if (GetTickCount() - start > timeoutMs) return false;
        MSG msg;
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (!IsDialogMessageA(dialog, &msg)) {
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            }
        } else {
            // Sleeps until input arrives, but at most 5 ms, so that `done` and the time-out are
            // looked at again even when no message comes.
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
        }
    }
    return true;
}

void SettleDialog(HWND dialog, DWORD ms) {
    DWORD start = GetTickCount();
    // Here reaching `ms` is the success condition. The time-out lies a second later, at 1030 ms
    // for the default 30, so that it does not cut the wait short.
    PumpDialog(
        dialog, [&] { return GetTickCount() - start >= ms; }, ms + 1000);
}

// Modifiers are released in reverse order, as nested keys are. Nothing is pumped here: the caller
// has to pump before looking at the effect.
void Type(UINT vk, std::vector<UINT> modifiers) {
    for (UINT modifier : modifiers) headless::KeyDown(modifier);
    headless::KeyDown(vk);
    headless::KeyUp(vk);
    for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it) headless::KeyUp(*it);
}

// Takes the state lock for the lookup, as tests also call this from a second thread. An unknown
// handle gives 0.
platform::NativeWindow NativeOf(HWND hwnd) {
    using namespace platform::user;
    std::lock_guard<std::mutex> hold(State().lock);
    Window* window = State().windows.Find(hwnd);
    return window ? window->native : 0;
}

}  // namespace dialogtest
