#include "user/controls/Control.h"

namespace platform::user::controls {

namespace {

using Holder = std::shared_ptr<Control>;

Holder* HolderOf(HWND hwnd) {
    return reinterpret_cast<Holder*>(GetWindowLongPtrA(hwnd, 0));
}

}  // namespace

bool Control::NotifyParent(int code) const {
    HWND parent = GetParent(hwnd);
    if (parent) {
        auto id = static_cast<WORD>(GetWindowLongPtrA(hwnd, GWL_ID));
        SendMessageA(parent, WM_COMMAND, MAKEWPARAM(id, static_cast<WORD>(code)),
                     reinterpret_cast<LPARAM>(hwnd));
    }
    return Alive();
}

RECT Control::Client() const {
    RECT client{};
    GetClientRect(hwnd, &client);
    return client;
}

LRESULT Control::Route(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT:
            Paint();
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_SETFONT:
        case WM_GETFONT:
        case WM_ENABLE:
            if (keepsFont) {
                const LRESULT result = AnswerCommon(message, wParam, lParam);
                OnCommon(message, wParam);
                return result;
            }
            break;
        default:
            break;
    }
    return Handle(message, wParam, lParam);
}

LRESULT Control::AnswerCommon(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_GETFONT) return reinterpret_cast<LRESULT>(font);
    if (message == WM_SETFONT) {
        font = reinterpret_cast<HFONT>(wParam);
        if (LOWORD(lParam)) Redraw();
    } else {
        Redraw();
    }
    return 0;
}

LRESULT Dispatch(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                 std::shared_ptr<Control> (*make)(HWND)) {
    if (message == WM_NCCREATE) {
        auto holder = std::make_unique<Holder>(make(hwnd));
        SetWindowLongPtrA(hwnd, 0, reinterpret_cast<LONG_PTR>(holder.release()));
    }
    Holder* holder = HolderOf(hwnd);
    if (!holder) return DefWindowProcA(hwnd, message, wParam, lParam);
    Holder self = *holder;  // alive until this message returns, whatever the handler causes
    LRESULT result = self->Route(message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrA(hwnd, 0, 0);
        std::unique_ptr<Holder> done(holder);
    }
    return result;
}

}  // namespace platform::user::controls
