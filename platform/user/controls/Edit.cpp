// "EDIT", single line: the caret and a selection (keys with Shift, mouse drag, double click for a
// word), cutting, copying and pasting through the clipboard, a text limit for what the user
// types, ES_AUTOHSCROLL scrolling, and the notifications: EN_UPDATE before a change is shown,
// EN_CHANGE after it. An edit with WS_VSCROLL has up and down arrows at its right edge that send
// WM_VSCROLL to the edit itself, repeating while held; a subclass uses them as spin buttons.
// This file: the messages, keys, mouse and the spin arrows.
#include <algorithm>

#include "user/controls/EditControl.h"
#include "user/controls/SystemClasses.h"

namespace platform::user::controls {

namespace {

POINT PointOf(LPARAM lParam) {
    return POINT{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
}

}  // namespace

void EditControl::OnCommon(UINT message, WPARAM) {
    widths.UseFont(font);
    if (message == WM_SETFONT) ScrollToCaret();
}

LRESULT EditControl::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE: {
            auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
            if (create && create->lpszName && !IS_INTRESOURCE(create->lpszName))
                text = create->lpszName;
            return 0;
        }
        case WM_DESTROY:
            KillTimer(hwnd, kCaretTimer);
            KillTimer(hwnd, kSpinTimer);
            return 0;
        case WM_SIZE:
            ScrollToCaret();
            Redraw();
            return 0;
        case WM_GETDLGCODE:
            return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
        case WM_SETTEXT:
            SetText(lParam ? reinterpret_cast<const char*>(lParam) : "");
            return TRUE;
        case WM_GETTEXT:
            return CopyText(reinterpret_cast<char*>(lParam), wParam);
        case WM_GETTEXTLENGTH:
            return static_cast<LRESULT>(text.size());
        case WM_SETFOCUS:
            RestartCaret();
            Redraw();
            NotifyParent(EN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            KillTimer(hwnd, kCaretTimer);
            EndDrag();
            Redraw();
            NotifyParent(EN_KILLFOCUS);
            return 0;
        case WM_TIMER:
            OnTimer(wParam);
            return 0;
        case WM_KEYDOWN:
            OnKey(static_cast<UINT>(wParam));
            return 0;
        case WM_CHAR:
            OnChar(static_cast<unsigned char>(wParam));
            return 0;
        case WM_LBUTTONDOWN:
            OnButtonDown(PointOf(lParam), false);
            return 0;
        case WM_LBUTTONDBLCLK:
            OnButtonDown(PointOf(lParam), true);
            return 0;
        case WM_MOUSEMOVE:
            OnMouseMove(PointOf(lParam));
            return 0;
        case WM_LBUTTONUP:
            OnButtonUp();
            return 0;
        case WM_CAPTURECHANGED:
            if (reinterpret_cast<HWND>(lParam) != hwnd) {
                dragging = false;
                if (spin != SpinPart::None) EndSpin();
            }
            return 0;
        case WM_VSCROLL:
            return 0;  // a single-line edit has nothing to scroll vertically
        case WM_CUT:
            Copy();
            ReplaceSelection({});
            return 0;
        case WM_COPY:
            Copy();
            return 0;
        case WM_PASTE:
            Paste();
            return 0;
        case WM_CLEAR:
            ReplaceSelection({});
            return 0;
        case WM_UNDO:
            return Undo();
        case EM_GETSEL:
            return GetSelection(reinterpret_cast<DWORD*>(wParam), reinterpret_cast<DWORD*>(lParam));
        case EM_SETSEL:
            SetSelection(static_cast<long>(static_cast<int>(wParam)),
                         static_cast<long>(static_cast<int>(lParam)));
            return 0;
        case EM_REPLACESEL:
            ReplaceSelection(lParam ? reinterpret_cast<const char*>(lParam) : "");
            return 0;
        case EM_LIMITTEXT:
            limit = wParam == 0 ? kLargestLimit : std::min<std::size_t>(wParam, kLargestLimit);
            return 0;
        case EM_GETLIMITTEXT:
            return static_cast<LRESULT>(limit);
        case EM_GETMODIFY:
            return modified ? TRUE : FALSE;
        case EM_SETMODIFY:
            modified = wParam != 0;
            return 0;
        case EM_SETREADONLY:
            SetWindowLongPtrA(
                hwnd, GWL_STYLE,
                static_cast<LONG_PTR>(wParam ? Style() | ES_READONLY : Style() & ~ES_READONLY));
            Redraw();
            return TRUE;
        case EM_SCROLLCARET:
            ScrollToCaret();
            Redraw();
            return TRUE;
        case EM_GETRECT:
            if (lParam) *reinterpret_cast<RECT*>(lParam) = EditGeometry::Of(hwnd).text;
            return 0;
        case EM_POSFROMCHAR:
            return PositionOf(static_cast<std::size_t>(wParam));
        case EM_CHARFROMPOS:
            return static_cast<LRESULT>(CharAt(PointOf(lParam).x));
        default:
            return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

void EditControl::OnKey(UINT key) {
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool control = GetKeyState(VK_CONTROL) < 0;
    switch (key) {
        case VK_LEFT:
        case VK_UP:
            if (!shift && SelStart() != SelEnd())
                MoveTo(SelStart(), false);
            else
                MoveTo(control ? WordStart(caret) : (caret > 0 ? caret - 1 : 0), shift);
            break;
        case VK_RIGHT:
        case VK_DOWN:
            if (!shift && SelStart() != SelEnd())
                MoveTo(SelEnd(), false);
            else
                MoveTo(control ? WordEnd(caret) : caret + 1, shift);
            break;
        case VK_HOME:
            MoveTo(0, shift);
            break;
        case VK_END:
            MoveTo(text.size(), shift);
            break;
        case VK_DELETE:
            if (shift) {
                SendMessageA(hwnd, WM_CUT, 0, 0);
            } else if (SelStart() != SelEnd()) {
                ReplaceSelection({});
            } else if (caret < text.size()) {
                DeleteAt(caret, control ? WordEnd(caret) : caret + 1);
            }
            break;
        case VK_INSERT:
            if (control)
                SendMessageA(hwnd, WM_COPY, 0, 0);
            else if (shift)
                SendMessageA(hwnd, WM_PASTE, 0, 0);
            break;
        default:
            break;
    }
}

void EditControl::OnChar(unsigned char c) {
    switch (c) {
        case 0x01:  // Ctrl+A
            anchor = 0;
            caret = text.size();
            MovedCaret();
            return;
        case 0x03:  // Ctrl+C
            SendMessageA(hwnd, WM_COPY, 0, 0);
            return;
        case 0x16:  // Ctrl+V
            SendMessageA(hwnd, WM_PASTE, 0, 0);
            return;
        case 0x18:  // Ctrl+X
            SendMessageA(hwnd, WM_CUT, 0, 0);
            return;
        case 0x1A:  // Ctrl+Z
            SendMessageA(hwnd, WM_UNDO, 0, 0);
            return;
        case '\b':
            if (SelStart() != SelEnd())
                ReplaceSelection({});
            else if (caret > 0)
                DeleteAt(caret - 1, caret);
            return;
        default:
            break;
    }
    if (c < 0x20 || c == 0x7F) return;
    if ((Style() & ES_NUMBER) && (c < '0' || c > '9')) {
        MessageBeep(MB_OK);
        return;
    }
    ReplaceSelection(std::string(1, static_cast<char>(c)));
}

void EditControl::OnButtonDown(POINT point, bool doubleClick) {
    const EditGeometry g = EditGeometry::Of(hwnd);
    if (SpinPart part = g.SpinAt(point); part != SpinPart::None) {
        StartSpin(part);
        return;
    }
    if (!HasFocus()) {
        SetFocus(hwnd);
        if (!Alive() || !HasFocus()) return;
    }
    const std::size_t position = CharAt(point.x);
    if (doubleClick) {
        SelectWordAt(position);
        return;
    }
    MoveTo(position, GetKeyState(VK_SHIFT) < 0);
    dragging = true;
    SetCapture(hwnd);
}

void EditControl::OnMouseMove(POINT point) {
    if (spin != SpinPart::None) {
        bool over = EditGeometry::Of(hwnd).SpinAt(point) == spin;
        if (over != spinOver) {
            spinOver = over;
            Redraw();
        }
        return;
    }
    if (!dragging) return;
    const EditGeometry g = EditGeometry::Of(hwnd);
    std::size_t position = CharAt(point.x);
    if (point.x < g.text.left && first > 0) position = first - 1;
    if (position != caret) MoveTo(position, true);
}

void EditControl::OnButtonUp() {
    if (spin != SpinPart::None) {
        EndSpin();
        return;
    }
    if (!dragging) return;
    EndDrag();
}

void EditControl::EndDrag() {
    if (!dragging) return;
    dragging = false;
    if (GetCapture() == hwnd) ReleaseCapture();
}

void EditControl::StartSpin(SpinPart part) {
    spin = part;
    spinOver = true;
    SetCapture(hwnd);
    Redraw();
    SendSpin();
    if (spin != SpinPart::None) SetTimer(hwnd, kSpinTimer, kRepeatDelayMs, nullptr);
}

void EditControl::SendSpin() {
    SendMessageA(hwnd, WM_VSCROLL, spin == SpinPart::Up ? SB_LINEUP : SB_LINEDOWN, 0);
}

void EditControl::EndSpin() {
    KillTimer(hwnd, kSpinTimer);
    spin = SpinPart::None;
    if (GetCapture() == hwnd) ReleaseCapture();
    Redraw();
    SendMessageA(hwnd, WM_VSCROLL, SB_ENDSCROLL, 0);
}

void EditControl::OnTimer(WPARAM id) {
    if (id == kCaretTimer) {
        caretOn = !caretOn;
        InvalidateCaret();
    } else if (id == kSpinTimer && spin != SpinPart::None) {
        SetTimer(hwnd, kSpinTimer, kRepeatIntervalMs, nullptr);
        if (spinOver) SendSpin();
    }
}

void EditControl::RestartCaret() {
    caretOn = true;
    if (HasFocus()) SetTimer(hwnd, kCaretTimer, kCaretBlinkMs, nullptr);
}

void EditControl::InvalidateCaret() {
    const EditGeometry g = EditGeometry::Of(hwnd);
    MeasuringDC dc(hwnd, font);
    const int x = g.text.left + widths.Span(dc.Get(), text, first, caret, g.text.right);
    RECT area{x - 1, g.text.top, x + 2, g.text.bottom};
    InvalidateRect(hwnd, &area, FALSE);
}

LRESULT CALLBACK EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return ControlProc<EditControl>(hwnd, message, wParam, lParam);
}

}  // namespace platform::user::controls
