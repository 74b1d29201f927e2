// "BUTTON": push and default push buttons, check boxes (the automatic kind toggles itself) and the
// group box. A push acts on release, by the mouse inside the button or by Space, and tells the
// parent BN_CLICKED; the button looks pressed while it is held.
#include <algorithm>

#include "user/controls/Control.h"
#include "user/controls/ControlPaint.h"
#include "user/controls/SystemClasses.h"

namespace platform::user::controls {

namespace {

constexpr int kCheckBoxSize = 13;

class ButtonControl : public Control {
public:
    using Control::Control;

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override {
        switch (message) {
            case WM_GETDLGCODE:
                return DialogCode();
            case WM_NCHITTEST:
                return Type() == BS_GROUPBOX ? HTTRANSPARENT : HTCLIENT;
            case WM_SETTEXT: {
                const LRESULT result = DefWindowProcA(hwnd, message, wParam, lParam);
                Redraw();
                return result;
            }
            case WM_SETFOCUS:
            case WM_KILLFOCUS:
                if (message == WM_KILLFOCUS && spaceHeld) {
                    spaceHeld = false;
                    SetPushed(false);
                }
                Redraw();
                return 0;
            case WM_LBUTTONDOWN:
            case WM_LBUTTONDBLCLK:
                if (Type() == BS_GROUPBOX) return 0;
                SetFocus(hwnd);
                if (!Alive()) return 0;
                SetCapture(hwnd);
                mouseHeld = true;
                SetPushed(true);
                return 0;
            case WM_MOUSEMOVE:
                if (mouseHeld) SetPushed(Inside(lParam));
                return 0;
            case WM_LBUTTONUP:
                if (!mouseHeld) return 0;
                mouseHeld = false;
                ReleaseCapture();
                if (Inside(lParam)) {
                    SetPushed(false);
                    Click();
                }
                return 0;
            case WM_CAPTURECHANGED:
                if (mouseHeld && reinterpret_cast<HWND>(lParam) != hwnd) {
                    mouseHeld = false;
                    SetPushed(false);
                }
                return 0;
            case WM_KEYDOWN:
                if (wParam == VK_SPACE && Type() != BS_GROUPBOX && !(HIWORD(lParam) & KF_REPEAT)) {
                    spaceHeld = true;
                    SetPushed(true);
                }
                return 0;
            case WM_KEYUP:
                if (wParam == VK_SPACE && spaceHeld) {
                    spaceHeld = false;
                    SetPushed(false);
                    Click();
                }
                return 0;
            case WM_CHAR:
                return 0;
            case BM_GETCHECK:
                return IsCheckBox() ? check : BST_UNCHECKED;
            case BM_SETCHECK:
                if (IsCheckBox() && check != static_cast<int>(wParam & 3)) {
                    check = static_cast<int>(wParam & 3);
                    Redraw();
                }
                return 0;
            case BM_GETSTATE:
                return (IsCheckBox() ? check : 0) | (pushed ? BST_PUSHED : 0) |
                       (HasFocus() ? BST_FOCUS : 0);
            case BM_SETSTATE:
                SetPushed(wParam != 0);
                return 0;
            case BM_SETSTYLE:
                SetWindowLongPtrA(hwnd, GWL_STYLE,
                                  static_cast<LONG_PTR>((Style() & ~0xFFFFUL) | (wParam & 0xFFFF)));
                if (LOWORD(lParam)) Redraw();
                return 0;
            case BM_CLICK:
                if (Enabled()) Click();
                return 0;
            default:
                return DefWindowProcA(hwnd, message, wParam, lParam);
        }
    }

private:
    DWORD Type() const { return Style() & BS_TYPEMASK; }
    bool IsCheckBox() const {
        DWORD type = Type();
        return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE ||
               type == BS_AUTO3STATE || type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
    }
    bool IsPushButton() const { return Type() == BS_PUSHBUTTON || Type() == BS_DEFPUSHBUTTON; }

    LRESULT DialogCode() const {
        switch (Type()) {
            case BS_PUSHBUTTON:
                return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
            case BS_DEFPUSHBUTTON:
                return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
            case BS_RADIOBUTTON:
            case BS_AUTORADIOBUTTON:
                return DLGC_BUTTON | DLGC_RADIOBUTTON;
            case BS_GROUPBOX:
                return DLGC_STATIC;
            default:
                return DLGC_BUTTON;
        }
    }

    bool Inside(LPARAM lParam) const {
        RECT client = Client();
        POINT point{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
        return PtInRect(&client, point) != FALSE;
    }

    void SetPushed(bool now) {
        if (pushed == now) return;
        pushed = now;
        Redraw();
    }

    void Click() {
        switch (Type()) {
            case BS_AUTOCHECKBOX:
                check = check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
                Redraw();
                break;
            case BS_AUTO3STATE:
                check = (check + 1) % 3;
                Redraw();
                break;
            case BS_AUTORADIOBUTTON:
                check = BST_CHECKED;
                Redraw();
                break;
            default:
                break;
        }
        NotifyParent(BN_CLICKED);
    }

    void Paint() override {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(hwnd, &paint);
        if (!dc) return;
        {
            FontScope scope(dc, font);
            if (IsPushButton())
                PaintPushButton(dc);
            else if (Type() == BS_GROUPBOX)
                PaintGroupBox(dc);
            else
                PaintCheckBox(dc);
        }
        EndPaint(hwnd, &paint);
    }

    COLORREF TextColour(const Colours& colours) const {
        return Enabled() ? colours.text : GetSysColor(COLOR_GRAYTEXT);
    }

    void PaintPushButton(HDC dc) {
        Colours colours = ControlColours(hwnd, dc, WM_CTLCOLORBTN, COLOR_BTNTEXT, COLOR_BTNFACE);
        RECT area = Client();
        const bool isDefault = Type() == BS_DEFPUSHBUTTON;
        if (isDefault) {
            COLORREF dark = GetSysColor(COLOR_3DDKSHADOW);
            Frame(dc, area, dark, dark);
            InflateRect(&area, -1, -1);
        }
        if (pushed)
            PushedEdge(dc, area);
        else
            RaisedEdge(dc, area);
        FillSolid(dc, area, GetSysColor(COLOR_BTNFACE));
        RECT label = area;
        if (pushed) OffsetRect(&label, 1, 1);
        LabelFormat format;
        format.align = Align::Centre;
        format.centreVertically = true;
        WindowText text(hwnd);
        if (!Enabled()) {
            RECT shade = label;
            OffsetRect(&shade, 1, 1);
            DrawLabel(dc, shade, text.c_str(), format, GetSysColor(COLOR_BTNHIGHLIGHT));
        }
        DrawLabel(dc, label, text.c_str(), format, TextColour(colours));
        if (HasFocus()) {
            RECT focus = area;
            InflateRect(&focus, -1, -1);
            DottedFrame(dc, focus, GetSysColor(COLOR_BTNTEXT));
        }
    }

    void PaintCheckBox(HDC dc) {
        Colours colours = ControlColours(hwnd, dc, WM_CTLCOLORSTATIC, COLOR_BTNTEXT, COLOR_BTNFACE);
        RECT client = Client();
        FillRect(dc, &client, colours.brush);
        const int top = (client.bottom - kCheckBoxSize) / 2;
        RECT box{0, top, kCheckBoxSize, top + kCheckBoxSize};
        SunkenEdge(dc, box);
        const bool grey = pushed || !Enabled();
        FillSolid(dc, box, GetSysColor(grey ? COLOR_BTNFACE : COLOR_WINDOW));
        if (check != BST_UNCHECKED)
            DrawCheckMark(dc, box,
                          GetSysColor(check == BST_INDETERMINATE || !Enabled() ? COLOR_BTNSHADOW
                                                                               : COLOR_WINDOWTEXT));
        WindowText text(hwnd);
        RECT label{kCheckBoxSize + 4, 0, client.right, client.bottom};
        LabelFormat format;
        format.centreVertically = true;
        DrawLabel(dc, label, text.c_str(), format, TextColour(colours));
        if (HasFocus() && !text.empty()) {
            SIZE size = LabelSize(dc, text.c_str());
            const LONG y = (client.bottom - size.cy) / 2;
            RECT focus{label.left - 1, y - 1, std::min(label.left + size.cx + 1, client.right),
                       std::min(y + size.cy + 1, client.bottom)};
            DottedFrame(dc, focus, GetSysColor(COLOR_BTNTEXT));
        }
    }

    // The tick: three pixels tall, falling two pixels to the left and rising four to the right.
    static void DrawCheckMark(HDC dc, const RECT& box, COLORREF colour) {
        const int x0 = box.left + 1;
        const int y0 = box.top + 3;
        static const int rise[7] = {2, 3, 4, 3, 2, 1, 0};
        for (int i = 0; i < 7; ++i)
            FillSolid(dc, RECT{x0 + i, y0 + rise[i], x0 + i + 1, y0 + rise[i] + 3}, colour);
    }

    void PaintGroupBox(HDC dc) {
        Colours colours =
            ControlColours(hwnd, dc, WM_CTLCOLORSTATIC, COLOR_WINDOWTEXT, COLOR_BTNFACE);
        RECT client = Client();
        WindowText text(hwnd);
        const int lineHeight = LineHeight(dc);
        RECT frame = client;
        frame.top += lineHeight / 2;
        RECT outer{frame.left, frame.top, frame.right - 1, frame.bottom - 1};
        COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
        Frame(dc, outer, shadow, shadow);
        RECT inner{frame.left + 1, frame.top + 1, frame.right, frame.bottom};
        COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
        Frame(dc, inner, light, light);
        if (text.empty()) return;
        SIZE size = LabelSize(dc, text.c_str());
        RECT caption{8, 0, std::min(static_cast<LONG>(8 + size.cx + 4), client.right), lineHeight};
        FillRect(dc, &caption, colours.brush);
        RECT label{caption.left + 2, 0, caption.right, lineHeight};
        DrawLabel(dc, label, text.c_str(), LabelFormat{}, TextColour(colours));
    }

    int check = BST_UNCHECKED;
    bool pushed = false;
    bool mouseHeld = false;
    bool spaceHeld = false;
};

}  // namespace

LRESULT CALLBACK ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return ControlProc<ButtonControl>(hwnd, message, wParam, lParam);
}

}  // namespace platform::user::controls
