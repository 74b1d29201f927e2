// "STATIC": a text label. It takes no input; its "&" mnemonic is drawn underlined and the dialog
// manager moves the focus past it to the next control.
#include "user/controls/Control.h"
#include "user/controls/ControlPaint.h"
#include "user/controls/SystemClasses.h"

namespace platform::user::controls {

namespace {

class StaticControl : public Control {
public:
    using Control::Control;

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override {
        switch (message) {
            case WM_SETTEXT: {
                const LRESULT result = DefWindowProcA(hwnd, message, wParam, lParam);
                Redraw();
                return result;
            }
            case WM_GETDLGCODE:
                return DLGC_STATIC;
            case WM_NCHITTEST:
                return (Style() & SS_NOTIFY) ? HTCLIENT : HTTRANSPARENT;
            case WM_LBUTTONDOWN:
                if (Style() & SS_NOTIFY) NotifyParent(STN_CLICKED);
                return 0;
            default:
                return DefWindowProcA(hwnd, message, wParam, lParam);
        }
    }

private:
    void Paint() override {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(hwnd, &paint);
        if (!dc) return;
        {
            FontScope scope(dc, font);
            Colours colours =
                ControlColours(hwnd, dc, WM_CTLCOLORSTATIC, COLOR_WINDOWTEXT, COLOR_BTNFACE);
            RECT client = Client();
            FillRect(dc, &client, colours.brush);
            const DWORD type = Style() & SS_TYPEMASK;
            LabelFormat format;
            format.align = type == SS_CENTER  ? Align::Centre
                           : type == SS_RIGHT ? Align::Right
                                              : Align::Left;
            format.singleLine = type == SS_SIMPLE || type == SS_LEFTNOWORDWRAP;
            format.prefix = (Style() & SS_NOPREFIX) == 0;
            WindowText text(hwnd);
            COLORREF colour = Enabled() ? colours.text : GetSysColor(COLOR_GRAYTEXT);
            DrawLabel(dc, client, text.c_str(), format, colour);
        }
        EndPaint(hwnd, &paint);
    }
};

}  // namespace

LRESULT CALLBACK StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return ControlProc<StaticControl>(hwnd, message, wParam, lParam);
}

}  // namespace platform::user::controls
