// The end-to-end tests' dialog and the start-up benchmark's: test_dialog.rc's dialog of 34
// controls run modally, its number fields counting with their spin arrows, its scroll bar
// following its arrows, trough and thumb, and a message box behind Defaults. What the tests need
// to see goes to standard output, one line each:
//   once shown:           "control ID LEFT TOP RIGHT BOTTOM" (screen pixels) for each control
//                         with an identifier (0: the dialog), the scroll bars' arrow and thumb
//                         widths ("scroll-arrow N", "scroll-thumb N"), then "ready"
//   while a box is open:  "button ID LEFT TOP RIGHT BOTTOM" for each of its buttons, then "box"
//   once it is answered:  "answer yes|no|cancel|ok"
//   on OK or Cancel:      "ID=VALUE" for each control that holds one, then "result=ok|cancel"
// With --end-when-shown the dialog ends as soon as its first frame is on the headless screen
// (the headless start-up benchmark).
#include <windows.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "TestDialogIds.h"
#include "backend/headless/Headless.h"
#include "pixels/Surface.h"

namespace {

constexpr UINT kShown = WM_APP + 1;
constexpr UINT_PTR kBoxTimer = 1;
constexpr UINT_PTR kFrameTimer = 2;
constexpr int kIntensityMax = 255;

const int kFields[] = {102, 103, 104, 105, 106, 107, 108, IDC_MIN_RULES, IDC_MAX_RULES};
const int kLists[] = {IDC_COLOUR_LIST, IDC_RULE_LIST};
const int kChecks[] = {IDC_COLOUR_CHECK, IDC_RULE_CHECK};
const char* const kListItems[] = {"Grey", "Rainbow", "Fire", "Ocean", "Forest"};

bool endWhenShown = false;
std::map<HWND, WNDPROC> fieldProcs;

void Line(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Line(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    std::vprintf(format, arguments);
    va_end(arguments);
    std::putchar('\n');
    std::fflush(stdout);
}

void PrintRect(const char* what, HWND window, int id) {
    RECT rect{};
    GetWindowRect(window, &rect);
    Line("%s %d %ld %ld %ld %ld", what, id, rect.left, rect.top, rect.right, rect.bottom);
}

// The number fields' spin arrows send WM_VSCROLL to the field itself.
LRESULT CALLBACK FieldProc(HWND field, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_VSCROLL && (LOWORD(wParam) == SB_LINEUP || LOWORD(wParam) == SB_LINEDOWN)) {
        char text[32] = {};
        GetWindowTextA(field, text, sizeof text);
        const int value = std::atoi(text) + (LOWORD(wParam) == SB_LINEUP ? 1 : -1);
        SetWindowTextA(field, std::to_string(value).c_str());
        return 0;
    }
    return CallWindowProcA(fieldProcs[field], field, message, wParam, lParam);
}

void Initialise(HWND dialog) {
    for (int id : kLists) {
        for (const char* item : kListItems)
            SendDlgItemMessageA(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        SendDlgItemMessageA(dialog, id, CB_SETCURSEL, 0, 0);
    }
    int value = 10;
    for (int id : kFields) {
        SetDlgItemInt(dialog, id, value++, FALSE);
        HWND field = GetDlgItem(dialog, id);
        fieldProcs[field] = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(field, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FieldProc)));
    }
    HWND intensity = GetDlgItem(dialog, IDC_INTENSITY);
    SetScrollRange(intensity, SB_CTL, 0, kIntensityMax, FALSE);
    SetScrollPos(intensity, SB_CTL, 0, TRUE);
}

void Scroll(HWND bar, WPARAM wParam) {
    int position = GetScrollPos(bar, SB_CTL);
    switch (LOWORD(wParam)) {
        case SB_LINELEFT:
            --position;
            break;
        case SB_LINERIGHT:
            ++position;
            break;
        case SB_PAGELEFT:
            position -= 16;
            break;
        case SB_PAGERIGHT:
            position += 16;
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            position = HIWORD(wParam);
            break;
        case SB_LEFT:
            position = 0;
            break;
        case SB_RIGHT:
            position = kIntensityMax;
            break;
        default:
            return;
    }
    position = position < 0 ? 0 : position > kIntensityMax ? kIntensityMax : position;
    SetScrollPos(bar, SB_CTL, position, TRUE);
}

void PrintLayout(HWND dialog) {
    PrintRect("control", dialog, 0);
    for (int id = IDC_COLOUR_LIST; id <= IDC_HELP_BUTTON; ++id)
        if (HWND control = GetDlgItem(dialog, id)) PrintRect("control", control, id);
    for (int id : {IDOK, IDCANCEL}) PrintRect("control", GetDlgItem(dialog, id), id);
    Line("scroll-arrow %d", GetSystemMetrics(SM_CXHSCROLL));
    Line("scroll-thumb %d", GetSystemMetrics(SM_CXHTHUMB));
    Line("ready");
}

void PrintValues(HWND dialog) {
    for (int id : kLists) {
        const LRESULT index = SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0);
        char text[64] = {};
        if (index >= 0)
            SendDlgItemMessageA(dialog, id, CB_GETLBTEXT, static_cast<WPARAM>(index),
                                reinterpret_cast<LPARAM>(text));
        Line("%d=%ld:%s", id, static_cast<long>(index), text);
    }
    for (int id : kChecks) Line("%d=%u", id, IsDlgButtonChecked(dialog, id));
    for (int id : kFields) {
        char text[256] = {};
        GetDlgItemTextA(dialog, id, text, sizeof text);
        Line("%d=%s", id, text);
    }
    Line("%d=%d", IDC_INTENSITY, GetScrollPos(GetDlgItem(dialog, IDC_INTENSITY), SB_CTL));
}

const char* AnswerName(int answer) {
    switch (answer) {
        case IDYES:
            return "yes";
        case IDNO:
            return "no";
        case IDCANCEL:
            return "cancel";
        case IDOK:
            return "ok";
        default:
            return "failed";
    }
}

void AskForDefaults(HWND dialog) {
    SetTimer(dialog, kBoxTimer, 10, nullptr);
    const int answer = MessageBoxA(dialog,
                                   "Restore the default settings?\n"
                                   "Every field goes back to its first value.",
                                   "Nimbolux question", MB_YESNOCANCEL | MB_ICONQUESTION);
    KillTimer(dialog, kBoxTimer);
    Line("answer %s", AnswerName(answer));
}

// Runs inside the message box's own loop: once the box is the active window, where its buttons are.
void ReportBox(HWND dialog) {
    HWND box = GetActiveWindow();
    if (!box || box == dialog || !IsWindowVisible(box)) return;
    KillTimer(dialog, kBoxTimer);
    for (int id : {IDYES, IDNO, IDCANCEL, IDOK})
        if (HWND button = GetDlgItem(box, id)) PrintRect("button", button, id);
    Line("box");
}

bool FirstFrameShown(HWND dialog) {
    POINT face{2, 2};
    ClientToScreen(dialog, &face);
    std::shared_ptr<const platform::Surface> screen = platform::headless::Screen();
    return screen && screen->Load(static_cast<int>(face.x), static_cast<int>(face.y)) != 0;
}

void Finish(HWND dialog, int result) {
    PrintValues(dialog);
    Line("result=%s", result == IDOK ? "ok" : "cancel");
    EndDialog(dialog, result);
}

INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            Initialise(dialog);
            if (endWhenShown) SetTimer(dialog, kFrameTimer, 1, nullptr);
            PostMessageA(dialog, kShown, 0, 0);
            return TRUE;
        case kShown:
            PrintLayout(dialog);
            return TRUE;
        case WM_HSCROLL:
            Scroll(reinterpret_cast<HWND>(lParam), wParam);
            return TRUE;
        case WM_TIMER:
            if (wParam == kBoxTimer) ReportBox(dialog);
            if (wParam == kFrameTimer && FirstFrameShown(dialog)) EndDialog(dialog, IDCANCEL);
            return TRUE;
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case IDOK:
                case IDCANCEL:
                    Finish(dialog, LOWORD(wParam));
                    return TRUE;
                case IDC_DEFAULTS:
                    AskForDefaults(dialog);
                    return TRUE;
                default:
                    return FALSE;
            }
        default:
            return FALSE;
    }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
    endWhenShown = std::strstr(commandLine, "--end-when-shown") != nullptr;
    const INT_PTR result =
        DialogBoxParamA(instance, MAKEINTRESOURCEA(IDD_TEST_DIALOG), nullptr, DialogProc, 0);
    return result == IDOK || result == IDCANCEL ? 0 : 1;
}
