// "EDIT", single line: the caret and a selection (keys with Shift, mouse drag, double click for a
// word), cutting, copying and pasting through the clipboard, a text limit for what the user
// types, ES_AUTOHSCROLL scrolling, and the notifications: EN_UPDATE before a change is shown,
// EN_CHANGE after it. An edit with WS_VSCROLL has up and down arrows at its right edge that send
// WM_VSCROLL to the edit itself, repeating while held; a subclass uses them as spin buttons.
#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "user/controls/Clipboard.h"
#include "user/controls/Control.h"
#include "user/controls/ControlPaint.h"
#include "user/controls/EditLayout.h"
#include "user/controls/SystemClasses.h"

namespace platform::user::controls {

namespace {

constexpr UINT_PTR kCaretTimer = 1;
constexpr UINT_PTR kSpinTimer = 2;
constexpr UINT kCaretBlinkMs = 530;
constexpr std::size_t kDefaultLimit = 32767;
constexpr std::size_t kLargestLimit = 0x7FFFFFFE;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

POINT PointOf(LPARAM lParam) {
    return POINT{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
}

// What a single-line edit takes from pasted text: up to the first line break or zero byte.
std::string FirstLine(const std::string& text) {
    std::size_t end = text.find_first_of(std::string("\r\n\0", 3));
    return end == std::string::npos ? text : text.substr(0, end);
}

class EditControl : public Control {
public:
    using Control::Control;

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override {
        LRESULT result = 0;
        if (HandleCommon(message, wParam, lParam, result)) {
            widths.UseFont(font);
            if (message == WM_SETFONT) ScrollToCaret();
            return result;
        }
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
            case WM_PAINT:
                Paint();
                return 0;
            case WM_ERASEBKGND:
                return 1;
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
                return GetSelection(reinterpret_cast<DWORD*>(wParam),
                                    reinterpret_cast<DWORD*>(lParam));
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
                SetWindowLongPtrA(hwnd, GWL_STYLE,
                                  static_cast<LONG_PTR>(wParam ? Style() | ES_READONLY
                                                               : Style() & ~ES_READONLY));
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

private:
    std::size_t SelStart() const { return std::min(anchor, caret); }
    std::size_t SelEnd() const { return std::max(anchor, caret); }
    bool ReadOnly() const { return (Style() & ES_READONLY) != 0; }
    bool AutoScrolls() const { return (Style() & ES_AUTOHSCROLL) != 0; }

    // Text and selection.

    void SetText(const char* value) {
        SaveUndo();
        text = value;
        anchor = caret = first = 0;
        modified = false;
        undoText.clear();
        undoCaret = 0;
        RestartCaret();
        AnnounceChange();
    }

    LRESULT CopyText(char* buffer, WPARAM size) const {
        if (!buffer || size == 0) return 0;
        std::size_t count = std::min(text.size(), static_cast<std::size_t>(size - 1));
        std::memcpy(buffer, text.data(), count);
        buffer[count] = '\0';
        return static_cast<LRESULT>(count);
    }

    LRESULT GetSelection(DWORD* start, DWORD* end) const {
        if (start) *start = static_cast<DWORD>(SelStart());
        if (end) *end = static_cast<DWORD>(SelEnd());
        auto start16 = static_cast<WORD>(std::min<std::size_t>(SelStart(), 0xFFFF));
        auto end16 = static_cast<WORD>(std::min<std::size_t>(SelEnd(), 0xFFFF));
        return MAKELRESULT(start16, end16);
    }

    // EM_SETSEL: -1 as the start drops the selection; a negative end reaches the end of the text.
    void SetSelection(long start, long end) {
        if (start == -1) {
            anchor = caret;
        } else {
            anchor = std::min(static_cast<std::size_t>(std::max(start, 0L)), text.size());
            caret = end < 0 ? text.size() : std::min(static_cast<std::size_t>(end), text.size());
        }
        MovedCaret();
    }

    void MoveTo(std::size_t position, bool extend) {
        caret = std::min(position, text.size());
        if (!extend) anchor = caret;
        MovedCaret();
    }

    void MovedCaret() {
        RestartCaret();
        ScrollToCaret();
        Redraw();
    }

    std::size_t WordStart(std::size_t from) const {
        while (from > 0 && IsBlank(text[from - 1])) --from;
        while (from > 0 && !IsBlank(text[from - 1])) --from;
        return from;
    }

    std::size_t WordEnd(std::size_t from) const {
        while (from < text.size() && !IsBlank(text[from])) ++from;
        while (from < text.size() && IsBlank(text[from])) ++from;
        return from;
    }

    void SelectWordAt(std::size_t position) {
        if (text.empty()) return;
        position = std::min(position, text.size() - 1);
        const bool blank = IsBlank(text[position]);
        std::size_t start = position, end = position;
        while (start > 0 && IsBlank(text[start - 1]) == blank) --start;
        while (end < text.size() && IsBlank(text[end]) == blank) ++end;
        anchor = start;
        caret = end;
        MovedCaret();
    }

    // Changes.

    // Replaces the selection with as much of `insert` as the limit and, without ES_AUTOHSCROLL,
    // the width of the field allow; EN_MAXTEXT when something had to be left out.
    void ReplaceSelection(std::string insert) {
        if (ReadOnly()) return;
        const std::size_t start = SelStart(), end = SelEnd();
        const std::size_t kept = text.size() - (end - start);
        const std::size_t room = limit > kept ? limit - kept : 0;
        bool cut = false;
        if (insert.size() > room) {
            insert.resize(room);
            cut = true;
        }
        if (!AutoScrolls()) cut = TrimToWidth(insert, start, end) || cut;
        if (insert.empty() && start == end) {
            if (cut) NotifyParent(EN_MAXTEXT);
            return;
        }
        SaveUndo();
        text.replace(start, end - start, insert);
        anchor = caret = start + insert.size();
        modified = true;
        RestartCaret();
        if (!AnnounceChange()) return;
        if (cut) NotifyParent(EN_MAXTEXT);
    }

    bool TrimToWidth(std::string& insert, std::size_t start, std::size_t end) {
        MeasuringDC dc(hwnd, font);
        const int room = EditGeometry::Of(hwnd).text.right - EditGeometry::Of(hwnd).text.left;
        const int fixed = widths.Span(dc.Get(), text, 0, start, room) +
                          widths.Span(dc.Get(), text, end, text.size(), room);
        int used = fixed;
        std::size_t fits = 0;
        while (fits < insert.size()) {
            used += widths.Of(dc.Get(), static_cast<unsigned char>(insert[fits]));
            if (used > room) break;
            ++fits;
        }
        if (fits == insert.size()) return false;
        insert.resize(fits);
        return true;
    }

    void DeleteAt(std::size_t start, std::size_t end) {
        anchor = start;
        caret = end;
        ReplaceSelection({});
    }

    void SaveUndo() {
        undoText = text;
        undoCaret = caret;
    }

    LRESULT Undo() {
        if (ReadOnly()) return FALSE;
        std::swap(text, undoText);
        std::swap(caret, undoCaret);
        caret = std::min(caret, text.size());
        anchor = caret;
        modified = true;
        AnnounceChange();
        return TRUE;
    }

    // EN_UPDATE, the new text on the screen, EN_CHANGE. False when the control went meanwhile.
    bool AnnounceChange() {
        ScrollToCaret();
        if (!NotifyParent(EN_UPDATE)) return false;
        Redraw();
        UpdateWindow(hwnd);
        return NotifyParent(EN_CHANGE);
    }

    void Copy() const {
        if (SelStart() == SelEnd()) return;
        PutClipboardText(text.substr(SelStart(), SelEnd() - SelStart()));
    }

    void Paste() {
        if (ReadOnly()) return;
        const std::size_t kept = text.size() - (SelEnd() - SelStart());
        const std::size_t room = limit > kept ? limit - kept : 0;
        // One byte past the room tells a clipboard that did not fit from one that did.
        std::optional<std::string> pasted = GetClipboardText(std::min(room, kLargestLimit) + 1);
        if (!pasted) return;
        ReplaceSelection(FirstLine(*pasted));
    }

    // Keys.

    void OnKey(UINT key) {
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
                if (control) SendMessageA(hwnd, WM_COPY, 0, 0);
                else if (shift) SendMessageA(hwnd, WM_PASTE, 0, 0);
                break;
            default:
                break;
        }
    }

    void OnChar(unsigned char c) {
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

    // Mouse.

    void OnButtonDown(POINT point, bool doubleClick) {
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

    void OnMouseMove(POINT point) {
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

    void OnButtonUp() {
        if (spin != SpinPart::None) {
            EndSpin();
            return;
        }
        if (!dragging) return;
        EndDrag();
    }

    void EndDrag() {
        if (!dragging) return;
        dragging = false;
        if (GetCapture() == hwnd) ReleaseCapture();
    }

    // The spin arrows.

    void StartSpin(SpinPart part) {
        spin = part;
        spinOver = true;
        SetCapture(hwnd);
        Redraw();
        SendSpin();
        if (spin != SpinPart::None) SetTimer(hwnd, kSpinTimer, kRepeatDelayMs, nullptr);
    }

    void SendSpin() {
        SendMessageA(hwnd, WM_VSCROLL, spin == SpinPart::Up ? SB_LINEUP : SB_LINEDOWN, 0);
    }

    void EndSpin() {
        KillTimer(hwnd, kSpinTimer);
        spin = SpinPart::None;
        if (GetCapture() == hwnd) ReleaseCapture();
        Redraw();
        SendMessageA(hwnd, WM_VSCROLL, SB_ENDSCROLL, 0);
    }

    void OnTimer(WPARAM id) {
        if (id == kCaretTimer) {
            caretOn = !caretOn;
            InvalidateCaret();
        } else if (id == kSpinTimer && spin != SpinPart::None) {
            SetTimer(hwnd, kSpinTimer, kRepeatIntervalMs, nullptr);
            if (spinOver) SendSpin();
        }
    }

    // The caret blinks while the edit has the focus; each move shows it at once.
    void RestartCaret() {
        caretOn = true;
        if (HasFocus()) SetTimer(hwnd, kCaretTimer, kCaretBlinkMs, nullptr);
    }

    void InvalidateCaret() {
        const EditGeometry g = EditGeometry::Of(hwnd);
        MeasuringDC dc(hwnd, font);
        const int x = g.text.left + widths.Span(dc.Get(), text, first, caret, g.text.right);
        RECT area{x - 1, g.text.top, x + 2, g.text.bottom};
        InvalidateRect(hwnd, &area, FALSE);
    }

    // Scrolling and positions.

    // Keeps the caret inside the text area: when it leaves on the right the text moves left so
    // the caret stands two thirds across; when it leaves on the left, a third of the area's text
    // before it shows. Room to the right of the text's end is used for text on the left.
    void ScrollToCaret() {
        if (!AutoScrolls()) {
            first = 0;
            return;
        }
        const EditGeometry g = EditGeometry::Of(hwnd);
        const int width = std::max<int>(1, g.text.right - g.text.left);
        MeasuringDC measuring(hwnd, font);
        HDC dc = measuring.Get();
        first = std::min(first, text.size());
        if (caret < first) {
            first = caret;
            for (int used = 0; first > 0;) {
                used += widths.Of(dc, static_cast<unsigned char>(text[first - 1]));
                if (used > width / 3) break;
                --first;
            }
        } else if (widths.Span(dc, text, first, caret, width) >= width) {
            first = caret;
            for (int used = 0; first > 0;) {
                used += widths.Of(dc, static_cast<unsigned char>(text[first - 1]));
                if (used >= width * 2 / 3) break;
                --first;
            }
        }
        int shown = widths.Span(dc, text, first, text.size(), width);
        while (first > 0 && first <= caret) {
            int previous = widths.Of(dc, static_cast<unsigned char>(text[first - 1]));
            if (shown + previous >= width) break;
            shown += previous;
            --first;
        }
    }

    std::size_t CharAt(LONG x) {
        const EditGeometry g = EditGeometry::Of(hwnd);
        MeasuringDC dc(hwnd, font);
        int left = g.text.left;
        std::size_t i = first;
        for (; i < text.size(); ++i) {
            int w = widths.Of(dc.Get(), static_cast<unsigned char>(text[i]));
            if (x < left + w / 2) break;
            left += w;
            if (left > g.text.right + 2 * w) break;
        }
        return i;
    }

    LRESULT PositionOf(std::size_t index) {
        if (index > text.size()) return -1;
        const EditGeometry g = EditGeometry::Of(hwnd);
        MeasuringDC dc(hwnd, font);
        int x = g.text.left;
        if (index >= first)
            x += widths.Span(dc.Get(), text, first, index);
        else
            x -= widths.Span(dc.Get(), text, index, first);
        return MAKELRESULT(static_cast<WORD>(static_cast<SHORT>(x)),
                           static_cast<WORD>(static_cast<SHORT>(TextTop(dc.Get(), g))));
    }

    static int TextTop(HDC dc, const EditGeometry& g) {
        const int height = LineHeight(dc);
        return g.text.top + std::max<int>(0, (g.text.bottom - g.text.top - height) / 2);
    }

    // Painting.

    void Paint() {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(hwnd, &paint);
        if (!dc) return;
        {
            FontScope scope(dc, font);
            PaintIn(dc);
        }
        EndPaint(hwnd, &paint);
    }

    void PaintIn(HDC dc) {
        const EditGeometry g = EditGeometry::Of(hwnd);
        const bool greyed = !Enabled() || ReadOnly();
        const Colours colours =
            greyed ? ControlColours(hwnd, dc, WM_CTLCOLORSTATIC, COLOR_WINDOWTEXT, COLOR_BTNFACE)
                   : ControlColours(hwnd, dc, WM_CTLCOLOREDIT, COLOR_WINDOWTEXT, COLOR_WINDOW);
        HBRUSH brush = colours.brush;
        const COLORREF textColour = Enabled() ? colours.text : GetSysColor(COLOR_GRAYTEXT);
        RECT inner = g.inner;
        FillRect(dc, &inner, brush);
        const int top = TextTop(dc, g);
        const int lineHeight = LineHeight(dc);
        const bool showSelection = (HasFocus() || (Style() & ES_NOHIDESEL)) && SelStart() != SelEnd();
        int x = g.text.left;
        std::size_t i = std::min(first, text.size());
        while (i < text.size() && x < g.text.right) {
            const bool selected = showSelection && i >= SelStart() && i < SelEnd();
            std::size_t runEnd = i;
            int runWidth = 0;
            while (runEnd < text.size() && x + runWidth < g.text.right &&
                   (showSelection && runEnd >= SelStart() && runEnd < SelEnd()) == selected) {
                runWidth += widths.Of(dc, static_cast<unsigned char>(text[runEnd]));
                ++runEnd;
            }
            const std::string run = text.substr(i, runEnd - i);
            if (selected) {
                FillSolid(dc, RECT{x, top, x + runWidth, top + lineHeight}, GetSysColor(COLOR_HIGHLIGHT));
                DrawRun(dc, x, top, run.data(), static_cast<int>(run.size()), GetSysColor(COLOR_HIGHLIGHTTEXT));
            } else {
                DrawRun(dc, x, top, run.data(), static_cast<int>(run.size()), textColour);
            }
            x += runWidth;
            i = runEnd;
        }
        // The border and the arrows go over what a character left past the text area.
        RECT overhang{g.text.right, g.inner.top, g.inner.right, g.inner.bottom};
        FillRect(dc, &overhang, brush);
        if (HasFocus() && caretOn && caret >= first) {
            const int caretX = g.text.left + widths.Span(dc, text, first, caret, g.text.right);
            if (caretX <= g.text.right)
                FillSolid(dc, RECT{caretX, top, caretX + 1, top + lineHeight}, textColour);
        }
        if (g.bordered) {
            RECT frame = g.client;
            SunkenEdge(dc, frame);
        }
        if (!IsRectEmpty(&g.up)) {
            DrawArrowButton(dc, g.up, Arrow::Up, spin == SpinPart::Up && spinOver, Enabled());
            DrawArrowButton(dc, g.down, Arrow::Down, spin == SpinPart::Down && spinOver, Enabled());
        }
    }

    std::string text;
    std::size_t anchor = 0;
    std::size_t caret = 0;
    std::size_t first = 0;  // the first character shown
    std::size_t limit = kDefaultLimit;
    bool modified = false;
    std::string undoText;
    std::size_t undoCaret = 0;
    bool caretOn = true;
    bool dragging = false;
    SpinPart spin = SpinPart::None;
    bool spinOver = false;
    CharWidths widths;
};

}  // namespace

LRESULT CALLBACK EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return ControlProc<EditControl>(hwnd, message, wParam, lParam);
}

}  // namespace platform::user::controls
