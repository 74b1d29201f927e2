// MessageBoxA: a modal dialog of our own dialog manager, built from an in-memory template and
// laid out for its text when it starts; centred on its owner (or the screen) and kept on the
// screen.
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kernel/LastError.h"
#include "resources/DialogTemplate.h"
#include "user/WindowFrame.h"
#include "user/dialog/DialogRecord.h"
#include "user/dialog/MessageBoxIcon.h"
#include "user/dialog/MessageBoxLayout.h"
#include "user/dialog/MessageText.h"

using namespace platform::dialog;
using platform::DialogControlKind;
using platform::DialogItemTemplate;

namespace {

constexpr int kTextId = 0xFFFF;
constexpr int kIconId = 0x0014;

struct Box {
    std::string text;
    UINT type;
    std::vector<MessageBoxButton> buttons;
    std::size_t defaultButton;
};

RECT ScreenArea() {
    RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}

// Centred on the owner, or on the screen without one, and moved onto the screen.
POINT Placement(HWND owner, SIZE size) {
    RECT area = ScreenArea();
    RECT around = area;
    if (owner) GetWindowRect(owner, &around);
    POINT at{around.left + (around.right - around.left - size.cx) / 2,
             around.top + (around.bottom - around.top - size.cy) / 2};
    const SIZE frame{2 * GetSystemMetrics(SM_CXDLGFRAME),
                     GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CYDLGFRAME)};
    at.x = std::max(area.left + frame.cx / 2,
                    std::min<LONG>(at.x, area.right - frame.cx / 2 - size.cx));
    at.y = std::max(area.top + frame.cy - frame.cx / 2,
                    std::min<LONG>(at.y, area.bottom - frame.cx / 2 - size.cy));
    return at;
}

void Place(HWND control, const RECT& at) {
    MoveWindow(control, at.left, at.top, at.right - at.left, at.bottom - at.top, FALSE);
}

void LayOut(HWND dialog, const Box& box) {
    std::shared_ptr<DialogRecord> record = FindDialogRecord(dialog);
    const SIZE units = record ? record->baseUnits : SIZE{8, 16};
    const RECT area = ScreenArea();
    const SIZE screen{area.right - area.left, area.bottom - area.top};
    const SIZE frame{2 * GetSystemMetrics(SM_CXDLGFRAME),
                     GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CYDLGFRAME)};
    HWND textControl = GetDlgItem(dialog, kTextId);
    MessageBoxLayout layout =
        LayOutMessageBox(box.text, box.buttons.size(), (box.type & MB_ICONMASK) != 0, units, screen,
                         frame, [&](std::string_view text, int maxWidth) {
                             return MeasureMessageText(textControl, text, maxWidth, units);
                         });
    Place(textControl, layout.text);
    if (HWND icon = GetDlgItem(dialog, kIconId)) {
        SetWindowLongPtrA(icon, GWLP_USERDATA, static_cast<LONG_PTR>(box.type & MB_ICONMASK));
        Place(icon, layout.icon);
    }
    for (std::size_t i = 0; i < box.buttons.size(); ++i)
        Place(GetDlgItem(dialog, box.buttons[i].id), layout.buttons[i]);
    // The window manager's frame goes around the laid-out client area.
    const RECT managerFrame = platform::user::FrameOf(dialog);
    const SIZE outer{layout.client.cx + managerFrame.left + managerFrame.right,
                     layout.client.cy + managerFrame.top + managerFrame.bottom};
    HWND owner = GetParent(dialog);
    POINT at = Placement(owner, outer);
    SetWindowPos(dialog, nullptr, at.x, at.y, outer.cx, outer.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR CALLBACK MessageBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* box = reinterpret_cast<Box*>(GetWindowLongPtrA(dialog, DWLP_USER));
    switch (message) {
        case WM_INITDIALOG: {
            box = reinterpret_cast<Box*>(lParam);
            SetWindowLongPtrA(dialog, DWLP_USER, lParam);
            LayOut(dialog, *box);
            HWND first = GetDlgItem(dialog, box->buttons[box->defaultButton].id);
            SendMessageA(dialog, DM_SETDEFID, box->buttons[box->defaultButton].id, 0);
            SetFocus(first);
            return FALSE;
        }
        case WM_COMMAND: {
            if (!box || HIWORD(wParam) != BN_CLICKED) return FALSE;
            int id = LOWORD(wParam);
            if (id == IDCANCEL) id = MessageBoxCancelId(box->type);
            for (const MessageBoxButton& button : box->buttons)
                if (button.id == id) EndDialog(dialog, id);
            return TRUE;
        }
        default:
            return FALSE;
    }
}

DialogItemTemplate Item(DialogControlKind kind, const char* className, const char* text, int id,
                        DWORD style) {
    return DialogItemTemplate{
        kind, className, text, id, 0, 0, 1, 1, static_cast<DWORD>(WS_CHILD | WS_VISIBLE | style),
        0};
}

}  // namespace

static int MessageBoxAUnguarded(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    Box box{text ? text : "", type, MessageBoxButtons(type), 0};
    const std::size_t wanted = (type & MB_DEFMASK) >> 8;
    box.defaultButton = wanted < box.buttons.size() ? wanted : 0;

    std::vector<DialogItemTemplate> items;
    if (type & MB_ICONMASK)
        items.push_back(Item(DialogControlKind::Named, MessageBoxIconClass(), "", kIconId, 0));
    items.push_back(Item(DialogControlKind::Static, nullptr, box.text.c_str(), kTextId,
                         SS_LEFT | SS_NOPREFIX | WS_GROUP));
    for (std::size_t i = 0; i < box.buttons.size(); ++i)
        items.push_back(Item(DialogControlKind::Button, nullptr, box.buttons[i].text,
                             box.buttons[i].id,
                             (i == box.defaultButton ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) |
                                 WS_TABSTOP | (i == 0 ? WS_GROUP : 0)));
    platform::DialogTemplate boxTemplate;
    boxTemplate.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_ABSALIGN;
    if (type & MB_TOPMOST) boxTemplate.exStyle |= WS_EX_TOPMOST;
    boxTemplate.caption = caption ? caption : "Error";
    boxTemplate.cx = 1;
    boxTemplate.cy = 1;
    boxTemplate.items = items.data();
    boxTemplate.itemCount = items.size();
    // A box with an icon sounds like it; a plain one is silent.
    if (type & MB_ICONMASK) MessageBeep(type & MB_ICONMASK);
    INT_PTR result = DialogBoxIndirectParamA(nullptr, &boxTemplate, owner, MessageBoxProc,
                                             reinterpret_cast<LPARAM>(&box));
    return result == -1 ? 0 : static_cast<int>(result);
}

int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    return platform::Guarded(0, [&] { return MessageBoxAUnguarded(owner, text, caption, type); });
}
