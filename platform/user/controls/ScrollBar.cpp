// "SCROLLBAR": a scroll bar control. It keeps a range and a position, tells its parent what the
// user asks for with WM_HSCROLL (SBS_HORZ) or WM_VSCROLL (SBS_VERT), lParam being the bar, and
// leaves moving the position to the parent. Arrows and the trough repeat while held; the thumb
// follows a drag with SB_THUMBTRACK and ends with SB_THUMBPOSITION.
#include <algorithm>

#include "user/controls/Control.h"
#include "user/controls/ControlPaint.h"
#include "user/controls/ScrollBarGeometry.h"
#include "user/controls/SystemClasses.h"

namespace platform::user::controls {

namespace {

constexpr UINT_PTR kRepeatTimer = 1;

POINT PointOf(LPARAM lParam) {
    return POINT{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
}

class ScrollBarControl : public Control {
public:
    using Control::Control;

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override {
        switch (message) {
            case WM_DESTROY:
                KillTimer(hwnd, kRepeatTimer);
                return 0;
            case WM_GETDLGCODE:
                return DLGC_WANTARROWS;
            case WM_SETFOCUS:
            case WM_KILLFOCUS:
                Redraw();
                return 0;
            case WM_LBUTTONDOWN:
            case WM_LBUTTONDBLCLK:
                OnButtonDown(PointOf(lParam));
                return 0;
            case WM_MOUSEMOVE:
                OnMouseMove(PointOf(lParam));
                return 0;
            case WM_LBUTTONUP:
                OnButtonUp();
                return 0;
            case WM_CAPTURECHANGED:
                if (held != ScrollPart::None && reinterpret_cast<HWND>(lParam) != hwnd) EndHold();
                return 0;
            case WM_TIMER:
                if (wParam == kRepeatTimer) OnRepeat();
                return 0;
            case WM_KEYDOWN:
                OnKey(static_cast<UINT>(wParam));
                return 0;
            case WM_KEYUP:
                if (KeyCode(static_cast<UINT>(wParam)) >= 0) Tell(SB_ENDSCROLL);
                return 0;
            case SBM_SETPOS:
                return SetPos(static_cast<int>(wParam), lParam != 0);
            case SBM_GETPOS:
                return pos;
            case SBM_SETRANGE:
            case SBM_SETRANGEREDRAW:
                return SetRange(static_cast<int>(wParam), static_cast<int>(lParam),
                                message == SBM_SETRANGEREDRAW);
            case SBM_GETRANGE:
                if (wParam) *reinterpret_cast<int*>(wParam) = minPos;
                if (lParam) *reinterpret_cast<int*>(lParam) = maxPos;
                return 0;
            default:
                return DefWindowProcA(hwnd, message, wParam, lParam);
        }
    }

private:
    bool Vertical() const { return (Style() & SBS_VERT) != 0; }
    ScrollBarGeometry Geometry() const {
        return ScrollBarGeometry::Of(Client(), Vertical(), minPos, maxPos,
                                     held == ScrollPart::Thumb ? trackPos : pos);
    }

    int SetPos(int value, bool redraw) {
        const int previous = pos;
        pos = std::clamp(value, minPos, std::max(minPos, maxPos));
        if (redraw && pos != previous) Redraw();
        return previous;
    }

    int SetRange(int low, int high, bool redraw) {
        const int previous = pos;
        minPos = low;
        maxPos = std::max(low, high);
        pos = std::clamp(pos, minPos, maxPos);
        if (redraw) Redraw();
        return previous;
    }

    // WM_HSCROLL or WM_VSCROLL to the parent; the thumb codes carry a position.
    bool Tell(int code, int position = 0) const {
        HWND parent = GetParent(hwnd);
        if (parent)
            SendMessageA(parent, Vertical() ? WM_VSCROLL : WM_HSCROLL,
                         MAKEWPARAM(static_cast<WORD>(code), static_cast<WORD>(position)),
                         reinterpret_cast<LPARAM>(hwnd));
        return Alive();
    }

    static int CodeOf(ScrollPart part) {
        switch (part) {
            case ScrollPart::LineBack:
                return SB_LINELEFT;
            case ScrollPart::LineForward:
                return SB_LINERIGHT;
            case ScrollPart::PageBack:
                return SB_PAGELEFT;
            case ScrollPart::PageForward:
                return SB_PAGERIGHT;
            default:
                return -1;
        }
    }

    int KeyCode(UINT key) const {
        switch (key) {
            case VK_LEFT:
            case VK_UP:
                return SB_LINELEFT;
            case VK_RIGHT:
            case VK_DOWN:
                return SB_LINERIGHT;
            case VK_PRIOR:
                return SB_PAGELEFT;
            case VK_NEXT:
                return SB_PAGERIGHT;
            case VK_HOME:
                return SB_LEFT;
            case VK_END:
                return SB_RIGHT;
            default:
                return -1;
        }
    }

    void OnKey(UINT key) {
        const int code = KeyCode(key);
        if (code >= 0 && Enabled()) Tell(code);
    }

    void OnButtonDown(POINT point) {
        if ((Style() & WS_TABSTOP) && !HasFocus()) {
            SetFocus(hwnd);
            if (!Alive()) return;
        }
        const ScrollBarGeometry g = Geometry();
        const ScrollPart part = g.PartAt(point);
        if (part == ScrollPart::None) return;
        held = part;
        over = true;
        SetCapture(hwnd);
        if (part == ScrollPart::Thumb) {
            trackPos = pos;
            grabOffset = g.Along(point) - g.thumbStart;
            Redraw();
            return;
        }
        lastPoint = point;
        Redraw();
        if (!Tell(CodeOf(part))) return;
        if (held != ScrollPart::None) SetTimer(hwnd, kRepeatTimer, kRepeatDelayMs, nullptr);
    }

    void OnMouseMove(POINT point) {
        if (held == ScrollPart::None) return;
        if (held == ScrollPart::Thumb) {
            const ScrollBarGeometry g = Geometry();
            const int next = g.PositionAt(g.Along(point) - grabOffset, minPos, maxPos);
            if (next == trackPos) return;
            trackPos = next;
            Redraw();
            Tell(SB_THUMBTRACK, trackPos);
            return;
        }
        lastPoint = point;
        const bool nowOver = Geometry().PartAt(point) == held;
        if (nowOver != over) {
            over = nowOver;
            Redraw();
        }
    }

    // A held arrow repeats; a held trough repeats only while the thumb has not reached the
    // pointer, so the thumb stops under it.
    void OnRepeat() {
        if (held == ScrollPart::None || held == ScrollPart::Thumb) return;
        SetTimer(hwnd, kRepeatTimer, kRepeatIntervalMs, nullptr);
        over = Geometry().PartAt(lastPoint) == held;
        if (over) Tell(CodeOf(held));
    }

    void OnButtonUp() {
        if (held == ScrollPart::None) return;
        const bool thumb = held == ScrollPart::Thumb;
        const int finalPos = trackPos;
        EndHold();
        if (thumb && !Tell(SB_THUMBPOSITION, finalPos)) return;
        Tell(SB_ENDSCROLL);
    }

    void EndHold() {
        KillTimer(hwnd, kRepeatTimer);
        held = ScrollPart::None;
        if (GetCapture() == hwnd) ReleaseCapture();
        Redraw();
    }

    void Paint() override {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(hwnd, &paint);
        if (!dc) return;
        const ScrollBarGeometry g = Geometry();
        const Colours colours =
            ControlColours(hwnd, dc, WM_CTLCOLORSCROLLBAR, COLOR_BTNTEXT, COLOR_SCROLLBAR);
        const bool enabled = Enabled() && maxPos > minPos;
        const Arrow back = g.vertical ? Arrow::Up : Arrow::Left;
        const Arrow forward = g.vertical ? Arrow::Down : Arrow::Right;
        DrawArrowButton(dc, g.PartRect(ScrollPart::LineBack), back,
                        held == ScrollPart::LineBack && over, enabled);
        DrawArrowButton(dc, g.PartRect(ScrollPart::LineForward), forward,
                        held == ScrollPart::LineForward && over, enabled);
        PaintTrough(dc, g, colours.brush, enabled);
        EndPaint(hwnd, &paint);
    }

    void PaintTrough(HDC dc, const ScrollBarGeometry& g, HBRUSH brush, bool enabled) {
        RECT trough = g.Rect(g.arrow, g.length - g.arrow);
        if (IsDefaultTrough(brush))
            Checker(dc, trough);
        else
            FillRect(dc, &trough, brush);
        if (!enabled || g.thumb == 0) return;
        for (ScrollPart part : {ScrollPart::PageBack, ScrollPart::PageForward})
            if (held == part && over)
                FillSolid(dc, g.PartRect(part), GetSysColor(COLOR_3DDKSHADOW));
        RECT thumb = g.PartRect(ScrollPart::Thumb);
        RECT face = thumb;
        RaisedEdge(dc, face);
        FillSolid(dc, face, GetSysColor(COLOR_BTNFACE));
        if (HasFocus()) {
            InflateRect(&face, -1, -1);
            DottedFrame(dc, face, GetSysColor(COLOR_BTNTEXT));
        }
    }

    // The system's scroll-bar colour, from whichever brush stands for it, is drawn as the classic
    // pattern; any other brush the parent chose fills the trough as it is.
    static bool IsDefaultTrough(HBRUSH brush) {
        LOGBRUSH logical{};
        if (GetObjectA(brush, sizeof logical, &logical) != sizeof logical) return true;
        return logical.lbStyle == BS_SOLID && logical.lbColor == GetSysColor(COLOR_SCROLLBAR);
    }

    // The classic trough: face and highlight pixels alternating.
    static void Checker(HDC dc, const RECT& area) {
        const COLORREF face = GetSysColor(COLOR_BTNFACE);
        const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
        for (LONG y = area.top; y < area.bottom; ++y)
            for (LONG x = area.left; x < area.right; ++x)
                SetPixelV(dc, x, y, ((x + y) & 1) ? face : light);
    }

    int minPos = 0;
    int maxPos = 100;
    int pos = 0;
    ScrollPart held = ScrollPart::None;
    bool over = false;
    POINT lastPoint{};
    int trackPos = 0;
    int grabOffset = 0;
};

}  // namespace

LRESULT CALLBACK ScrollBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return ControlProc<ScrollBarControl>(hwnd, message, wParam, lParam);
}

}  // namespace platform::user::controls
