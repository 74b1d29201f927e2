// The viewer window: buttons "&Contents" and "&Back" above the topic's title, the topic's text
// wrapped below them with a vertical scroll bar, links in green and underlined.
#include "help/HelpViewer.h"

#include <algorithm>
#include <utility>

#include "help/HelpLayout.h"

namespace platform::help {

namespace {

constexpr int kContentsId = 1;
constexpr int kBackId = 2;
constexpr int kScrollId = 3;
constexpr int kMargin = 8;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kWheelLines = 3;
constexpr COLORREF kLinkColour = RGB(0, 128, 0);

// `page` is worked out by LayOut from the session's topic and the window's width. `focusedLink` is
// an index into the links of that page, so the two have to be reset together.
struct Viewer {
    HelpSession session;
    HWND window = nullptr;
    HWND contents = nullptr;
    HWND back = nullptr;
    HWND scroll = nullptr;
    HFONT bodyFont = nullptr;
    HFONT titleFont = nullptr;
    HelpPage page;
    int lineHeight = 16;
    int ascent = 12;
    int titleHeight = 20;
    int focusedLink = -1;
    HWND caller = nullptr;  // the top-level window that asked for help last
    bool active = false;
};

Viewer& State() {
    // Made at the first call and kept until the program ends. The window procedure and the public
    // functions share this one state, so there is one viewer at a time.
    static Viewer viewer;
    return viewer;
}

int Dpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen) ReleaseDC(nullptr, screen);
    // Without a screen device, or with a useless answer from it, 96 is taken.
    return dpi > 0 ? dpi : 96;
}

HFONT MakeFont(int points, int weight) {
    // A negative height asks for the height of the characters without the font's internal leading.
    // At 96 dpi, 10 points give -13 and 12 points give -16. The caller owns the font; WM_DESTROY
    // deletes it.
    return CreateFontA(-MulDiv(points, Dpi(), 72), 0, 0, 0, weight, FALSE, FALSE, FALSE,
                       ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       VARIABLE_PITCH | FF_SWISS, "MS Sans Serif");
}

int ButtonBarHeight() {
    // The button with 6 pixels above and below it, 35 in all. PlaceChildren uses the same 6, so
    // the two must change together.
    return kButtonHeight + 2 * 6;
}

// The part of the client area the text scrolls in.
RECT BodyArea(const Viewer& viewer) {
    RECT client{};
    GetClientRect(viewer.window, &client);
    // The title lies between the button bar and this top edge. With a title height of 20 the body
    // starts at 35 + 20 + 8 = 63. The limits below keep a tiny window from giving a rectangle
    // turned inside out.
    const int top = ButtonBarHeight() + viewer.titleHeight + kMargin;
    return RECT{0, std::min<LONG>(top, client.bottom),
                std::max<LONG>(0, client.right - GetSystemMetrics(SM_CXVSCROLL)), client.bottom};
}

int VisibleLines(const Viewer& viewer) {
    const RECT body = BodyArea(viewer);
    // Counts whole lines between the margins: a body 300 high with lines of 16 shows (300 - 16) /
    // 16 = 17. At least 1, so that paging and FocusLink still work in a tiny window.
    return std::max(1, static_cast<int>(body.bottom - body.top - 2 * kMargin) / viewer.lineHeight);
}

// The furthest scroll position in lines, rounded up so that the end of the page can be reached. A
// page of 400 in a body of 300 overflows by 116 with both margins, which takes 8 lines of 16.
int MaxScroll(const Viewer& viewer) {
    const RECT body = BodyArea(viewer);
    const int overflow =
        viewer.page.height + 2 * kMargin - static_cast<int>(body.bottom - body.top);
    return overflow <= 0 ? 0 : (overflow + viewer.lineHeight - 1) / viewer.lineHeight;
}

void UpdateScrollBar(Viewer& viewer) {
    const int maximum = MaxScroll(viewer);
    // A larger window or a changed layout can leave the old position beyond the new end, so it is
    // brought back into range before the bar shows it.
    viewer.session.scroll = std::clamp(viewer.session.scroll, 0, maximum);
    // When nothing scrolls, the range stays 0 to 1 and the bar is disabled instead.
    SetScrollRange(viewer.scroll, SB_CTL, 0, std::max(maximum, 1), FALSE);
    SetScrollPos(viewer.scroll, SB_CTL, viewer.session.scroll, TRUE);
    EnableWindow(viewer.scroll, maximum > 0);
}

void LayOut(Viewer& viewer) {
    // Cleared before anything can fail, so that a missing topic or device context leaves an empty
    // page and no focus on a link of the old one.
    viewer.page = HelpPage{};
    viewer.focusedLink = -1;
    const HelpTopic* topic = viewer.session.CurrentTopic();
    HDC dc = GetDC(viewer.window);
    if (!dc) return;
    HGDIOBJ previous = SelectObject(dc, viewer.titleFont);
    TEXTMETRICA metrics{};
    if (GetTextMetricsA(dc, &metrics)) viewer.titleHeight = metrics.tmHeight;
    // The body font has to stay selected from here through LayOutTopic, because the width function
    // below measures with whatever font the context holds.
    SelectObject(dc, viewer.bodyFont);
    if (GetTextMetricsA(dc, &metrics)) {
        viewer.lineHeight = std::max<int>(1, metrics.tmHeight);
        viewer.ascent = metrics.tmAscent;
    }
    HelpMeasure measure;
    measure.lineHeight = viewer.lineHeight;
    // Uses the device context by handle, so `measure` must not be called after ReleaseDC.
    measure.width = [dc](std::string_view text) {
        SIZE size{};
        if (text.empty() ||
            !GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size))
            return 0;
        return static_cast<int>(size.cx);
    };
    measure.spaceWidth = std::max(1, measure.width(" "));
    if (topic) {
        const RECT body = BodyArea(viewer);
        // In a very narrow window this width can be negative; LayOutTopic raises it to 1.
        viewer.page =
            LayOutTopic(*topic, static_cast<int>(body.right - body.left) - 2 * kMargin, measure);
    }
    // Takes the viewer's font out of the context before it is given back.
    SelectObject(dc, previous);
    ReleaseDC(viewer.window, dc);
}

void PlaceChildren(Viewer& viewer) {
    RECT client{};
    GetClientRect(viewer.window, &client);
    MoveWindow(viewer.contents, 6, 6, kButtonWidth, kButtonHeight, TRUE);
    // Back stands one gap to the right of Contents, at 6 + 75 + 6 = 87.
    MoveWindow(viewer.back, 6 + kButtonWidth + 6, 6, kButtonWidth, kButtonHeight, TRUE);
    const RECT body = BodyArea(viewer);
    MoveWindow(viewer.scroll, body.right, body.top, client.right - body.right,
               std::max<LONG>(0, body.bottom - body.top), TRUE);
}

// After the topic or the window's size changed.
void Refresh(Viewer& viewer) {
    const HelpTopic* topic = viewer.session.CurrentTopic();
    SetWindowTextA(viewer.window, topic ? topic->title.c_str() : "Help");
    EnableWindow(viewer.back, viewer.session.CanGoBack());
    PlaceChildren(viewer);
    // The layout must come before the scroll bar, whose range depends on the height of the new
    // page.
    LayOut(viewer);
    UpdateScrollBar(viewer);
    InvalidateRect(viewer.window, nullptr, TRUE);
}

void ScrollTo(Viewer& viewer, int line) {
    line = std::clamp(line, 0, MaxScroll(viewer));
    // An unchanged position needs no repaint, for example when an arrow key is held at the end of
    // the page.
    if (line == viewer.session.scroll) return;
    viewer.session.scroll = line;
    SetScrollPos(viewer.scroll, SB_CTL, line, TRUE);
    // The title and the buttons do not scroll, so the body alone is redrawn.
    RECT body = BodyArea(viewer);
    InvalidateRect(viewer.window, &body, TRUE);
}

// Where a point of the page is in the client area.
POINT PageToClient(const Viewer& viewer, int x, int y) {
    // Scrolling counts in lines and page positions in pixels. With the body's top at 63, lines of
    // 16 and a scroll of 5, page y 160 lands at 63 + 8 + 160 - 80 = 151.
    const RECT body = BodyArea(viewer);
    return POINT{body.left + kMargin + x,
                 body.top + kMargin + y - viewer.session.scroll * viewer.lineHeight};
}

void FocusLink(Viewer& viewer, int link) {
    viewer.focusedLink = link;
    if (link >= 0 && !viewer.page.links[static_cast<std::size_t>(link)].boxes.empty()) {
        const RECT& box = viewer.page.links[static_cast<std::size_t>(link)].boxes.front();
        const int line = box.top / viewer.lineHeight;
        const int visible = VisibleLines(viewer);
        if (line < viewer.session.scroll)
            ScrollTo(viewer, line);
        else if (line >= viewer.session.scroll + visible)
            ScrollTo(viewer, line - visible + 1);
    }
    // Needed even if nothing scrolled, since the focus frame has moved from one link to another.
    RECT body = BodyArea(viewer);
    InvalidateRect(viewer.window, &body, TRUE);
}

// Takes the result of a session call, so a refused move leaves the window as it is.
void Go(Viewer& viewer, bool moved) {
    if (moved) Refresh(viewer);
}

void Follow(Viewer& viewer, int link) {
    // LinkAt and an unset focus both give -1, so a click beside the links or Enter without a
    // focused link ends here.
    if (link < 0 || static_cast<std::size_t>(link) >= viewer.page.links.size()) return;
    Go(viewer, viewer.session.Show(viewer.page.links[static_cast<std::size_t>(link)].target));
}

void Paint(Viewer& viewer) {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(viewer.window, &paint);
    if (!dc) return;
    RECT client{};
    GetClientRect(viewer.window, &client);
    RECT bar{0, 0, client.right, ButtonBarHeight()};
    // The areas filled here cover the whole client area, because WM_ERASEBKGND leaves the erasing
    // to this function. The system's brushes are shared and are not deleted.
    FillRect(dc, &bar, GetSysColorBrush(COLOR_BTNFACE));
    RECT below{0, bar.bottom, client.right, client.bottom};
    FillRect(dc, &below, GetSysColorBrush(COLOR_WINDOW));
    RECT rule{0, bar.bottom - 1, client.right, bar.bottom};
    FillRect(dc, &rule, GetSysColorBrush(COLOR_BTNSHADOW));
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    HGDIOBJ oldFont = SelectObject(dc, viewer.titleFont);
    if (const HelpTopic* topic = viewer.session.CurrentTopic()) {
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        RECT titleArea{kMargin, bar.bottom + kMargin / 2, client.right - kMargin,
                       bar.bottom + kMargin / 2 + viewer.titleHeight};
        ExtTextOutA(dc, titleArea.left, titleArea.top, ETO_CLIPPED, &titleArea,
                    topic->title.c_str(), static_cast<UINT>(topic->title.size()), nullptr);
    }
    SelectObject(dc, viewer.bodyFont);
    const RECT body = BodyArea(viewer);
    // Made once for the underlines of this paint and deleted after the loop, unlike the system
    // brushes above.
    HBRUSH linkBrush = CreateSolidBrush(kLinkColour);
    for (const PlacedRun& run : viewer.page.runs) {
        const POINT at = PageToClient(viewer, run.x, run.y);
        // Skips runs entirely above or below the body. A run that is partly inside is drawn and
        // clipped to it.
        if (at.y + viewer.lineHeight <= body.top || at.y >= body.bottom) continue;
        SetTextColor(dc, run.link >= 0 ? kLinkColour : GetSysColor(COLOR_WINDOWTEXT));
        ExtTextOutA(dc, at.x, at.y, ETO_CLIPPED, &body, run.text.c_str(),
                    static_cast<UINT>(run.text.size()), nullptr);
        if (run.link < 0) continue;
        // One pixel high, just under the baseline: with an ascent of 12 it covers the row 13 below
        // the top of the line.
        RECT underline{at.x, at.y + viewer.ascent + 1, at.x + run.width, at.y + viewer.ascent + 2};
        RECT shown{};
        // FillRect does not clip to the body as the text call does, so the underline is cut to it
        // first.
        if (IntersectRect(&shown, &underline, &body)) FillRect(dc, &shown, linkBrush);
    }
    DeleteObject(linkBrush);
    // The frame shows where Enter would act, so it is drawn only while the window itself has the
    // keyboard.
    if (viewer.focusedLink >= 0 && GetFocus() == viewer.window) {
        for (const RECT& box :
             viewer.page.links[static_cast<std::size_t>(viewer.focusedLink)].boxes) {
            const POINT at = PageToClient(viewer, box.left, box.top);
            RECT frame{at.x - 1, at.y, at.x + (box.right - box.left) + 1,
                       at.y + (box.bottom - box.top)};
            // DrawFocusRect is not clipped to the body either, so a frame that sticks out of it is
            // left out.
            if (frame.top >= body.top && frame.bottom <= body.bottom) DrawFocusRect(dc, &frame);
        }
    }
    SelectObject(dc, oldFont);
    SetBkMode(dc, oldMode);
    EndPaint(viewer.window, &paint);
}

// Returns true for a key it handles, even when nothing changes, and ViewerProc then skips the
// default handling. ScrollTo limits the positions, so the cases below may ask for lines beyond the
// ends.
bool Key(Viewer& viewer, UINT key) {
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    // One line less than fits, so the last line read stays in view after paging: 17 visible lines
    // move by 16.
    const int page = std::max(1, VisibleLines(viewer) - 1);
    const int links = static_cast<int>(viewer.page.links.size());
    switch (key) {
        case VK_UP:
            ScrollTo(viewer, viewer.session.scroll - 1);
            return true;
        case VK_DOWN:
            ScrollTo(viewer, viewer.session.scroll + 1);
            return true;
        case VK_PRIOR:
            ScrollTo(viewer, viewer.session.scroll - page);
            return true;
        case VK_NEXT:
            ScrollTo(viewer, viewer.session.scroll + page);
            return true;
        case VK_HOME:
            ScrollTo(viewer, 0);
            return true;
        case VK_END:
            ScrollTo(viewer, MaxScroll(viewer));
            return true;
        case VK_TAB:
            // Also keeps the remainder below from dividing by zero.
            if (links == 0) return true;
            // The first Tab goes to the first link, Shift+Tab to the last. From then on the focus
            // goes round: adding links - 1 is a step back, so with 3 links link 0 leads to (0 + 2)
            // % 3 = 2.
            if (viewer.focusedLink < 0)
                FocusLink(viewer, shift ? links - 1 : 0);
            else
                FocusLink(viewer, (viewer.focusedLink + (shift ? links - 1 : 1)) % links);
            return true;
        case VK_RETURN:
            Follow(viewer, viewer.focusedLink);
            return true;
        case VK_BACK:
            Go(viewer, viewer.session.Back());
            return true;
        case VK_ESCAPE:
            // WM_DESTROY runs inside this call and empties the viewer's state, so nothing may use
            // the window or the page afterwards.
            DestroyWindow(viewer.window);
            return true;
        default:
            return false;
    }
}

void VerticalScroll(Viewer& viewer, WPARAM wParam) {
    const int page = std::max(1, VisibleLines(viewer) - 1);
    switch (LOWORD(wParam)) {
        case SB_LINEUP:
            ScrollTo(viewer, viewer.session.scroll - 1);
            break;
        case SB_LINEDOWN:
            ScrollTo(viewer, viewer.session.scroll + 1);
            break;
        case SB_PAGEUP:
            ScrollTo(viewer, viewer.session.scroll - page);
            break;
        case SB_PAGEDOWN:
            ScrollTo(viewer, viewer.session.scroll + page);
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            // The thumb's position is already a line number, because UpdateScrollBar sets the
            // range in lines. The text follows while the thumb is dragged.
            ScrollTo(viewer, static_cast<int>(HIWORD(wParam)));
            break;
        case SB_TOP:
            ScrollTo(viewer, 0);
            break;
        case SB_BOTTOM:
            ScrollTo(viewer, MaxScroll(viewer));
            break;
        default:
            break;
    }
}

// Children start one pixel in size and get their real places from PlaceChildren. For a child
// window the menu argument carries the control's id, which WM_COMMAND reports back.
HWND MakeChild(HWND parent, const char* className, const char* text, DWORD style, int id,
               HFONT font) {
    HWND child =
        CreateWindowExA(0, className, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 1, 1, parent,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    if (child && font) SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return child;
}

LRESULT CALLBACK ViewerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Viewer& viewer = State();
    // Messages sent before WM_CREATE or after WM_DESTROY find no viewer window that matches and
    // get the default handling, so the cases below can rely on the viewer's state.
    if (hwnd != viewer.window && message != WM_CREATE)
        return DefWindowProcA(hwnd, message, wParam, lParam);
    switch (message) {
        case WM_CREATE: {
            // Set here and not after CreateWindowExA returns, since messages that arrive during
            // creation would otherwise fail the test above.
            viewer.window = hwnd;
            viewer.bodyFont = MakeFont(10, FW_NORMAL);
            viewer.titleFont = MakeFont(12, FW_BOLD);
            auto buttonFont = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
            viewer.contents =
                MakeChild(hwnd, "BUTTON", "&Contents", BS_PUSHBUTTON, kContentsId, buttonFont);
            viewer.back = MakeChild(hwnd, "BUTTON", "&Back", BS_PUSHBUTTON, kBackId, buttonFont);
            viewer.scroll = MakeChild(hwnd, "SCROLLBAR", "", SBS_VERT, kScrollId, nullptr);
            // Returning -1 makes CreateWindowExA destroy the window and return null.
            return viewer.bodyFont && viewer.titleFont && viewer.contents && viewer.back &&
                           viewer.scroll
                       ? 0
                       : -1;
        }
        case WM_SIZE:
            Refresh(viewer);
            return 0;
        case WM_PAINT:
            Paint(viewer);
            return 0;
        case WM_ERASEBKGND:
            // Claims the background as erased. Paint fills it itself, which avoids a flash of
            // empty background between the two.
            return 1;
        case WM_ACTIVATE:
            // Remembered for WM_DESTROY, which decides by it whether to pass the foreground on.
            // The message still goes on to the default handling, which gives an activated window
            // the keyboard focus.
            viewer.active = LOWORD(wParam) != WA_INACTIVE;
            break;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            // The focus frame appears or goes with the keyboard focus.
            InvalidateRect(hwnd, nullptr, FALSE);
            return 0;
        case WM_KEYDOWN:
            if (Key(viewer, static_cast<UINT>(wParam))) return 0;
            break;
        case WM_SYSKEYDOWN:
            // Alt+B and Alt+C match the underlined letters of the buttons; Alt+Left also goes
            // back.
            if (wParam == VK_LEFT || wParam == 'B') {
                Go(viewer, viewer.session.Back());
                return 0;
            }
            if (wParam == 'C') {
                viewer.session.ShowContents();
                Refresh(viewer);
                return 0;
            }
            break;
        case WM_SYSCHAR:
            // The keys were handled as WM_SYSKEYDOWN. Passed on, their characters would make the
            // default handling look for a menu and beep.
            if (wParam == 'b' || wParam == 'B' || wParam == 'c' || wParam == 'C') return 0;
            break;
        case WM_MOUSEWHEEL: {
            const int notches = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
            // Turning the wheel away from the user gives a positive delta and scrolls up: a delta
            // of 240 is two notches, or 6 lines.
            ScrollTo(viewer, viewer.session.scroll - notches * kWheelLines);
            return 0;
        }
        case WM_LBUTTONDOWN: {
            SetFocus(hwnd);
            const RECT body = BodyArea(viewer);
            const POINT click{static_cast<SHORT>(LOWORD(lParam)),
                              static_cast<SHORT>(HIWORD(lParam))};
            // Links scrolled out of view still have boxes on the page, so a click on the title or
            // the button bar must not be looked up.
            if (!PtInRect(&body, click)) return 0;
            // Where the page's corner lies in the client area. Subtracting it from the click
            // undoes PageToClient, margin and scrolling included.
            const POINT origin = PageToClient(viewer, 0, 0);
            Follow(viewer, LinkAt(viewer.page, POINT{click.x - origin.x, click.y - origin.y}));
            return 0;
        }
        case WM_VSCROLL:
            VerticalScroll(viewer, wParam);
            return 0;
        case WM_COMMAND:
            if (LOWORD(wParam) == kContentsId) {
                viewer.session.ShowContents();
                Refresh(viewer);
            } else if (LOWORD(wParam) == kBackId) {
                Go(viewer, viewer.session.Back());
            }
            // A clicked button takes the keyboard focus. It goes back to the window, so that the
            // arrow keys and Tab keep working on the text.
            SetFocus(hwnd);
            return 0;
        case WM_DESTROY:
            viewer.window = viewer.contents = viewer.back = viewer.scroll = nullptr;
            if (viewer.bodyFont) DeleteObject(viewer.bodyFont);
            if (viewer.titleFont) DeleteObject(viewer.titleFont);
            viewer.bodyFont = viewer.titleFont = nullptr;
            // The session forgets its topic but keeps its file; the page and its boxes go with the
            // window they were measured for.
            viewer.page = HelpPage{};
            viewer.session.Forget();
            // The window it covered gets the keyboard back, as the system gives it to the
            // window below one that closes; the viewer has no owner to fall back to.
            if (std::exchange(viewer.active, false) && IsWindowVisible(viewer.caller) &&
                IsWindowEnabled(viewer.caller))
                SetForegroundWindow(viewer.caller);
            viewer.caller = nullptr;
            return 0;
        default:
            break;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

bool RegisterViewerClass() {
    // Runs at the first call, and its outcome is kept: later calls neither register the class
    // twice nor try again after a failure.
    static const bool registered = [] {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = ViewerProc;
        windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        // The program's icon (icon group 100 of its resources), so the window manager shows
        // the viewer as part of the program; none when the program has no such icon.
        windowClass.hIcon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kProgramIcon));
        windowClass.lpszClassName = kHelpViewerClass;
        return RegisterClassA(&windowClass) != 0;
    }();
    return registered;
}

}  // namespace

HelpSession& ViewerSession() {
    return State().session;
}

HWND HelpViewerWindow() {
    Viewer& viewer = State();
    return viewer.window && IsWindow(viewer.window) ? viewer.window : nullptr;
}

// Shows the session's current topic, so the caller picks it through ViewerSession first. `caller`
// may be a control: the loop climbs to its top-level window, which is the one WM_DESTROY can bring
// to the front.
HWND ShowHelpViewer(HWND caller) {
    Viewer& viewer = State();
    while (caller && (GetWindowLongA(caller, GWL_STYLE) & WS_CHILD)) caller = GetParent(caller);
    if (!HelpViewerWindow()) {
        viewer.window = nullptr;
        if (!RegisterViewerClass()) return nullptr;
        const int width = std::min(520, GetSystemMetrics(SM_CXSCREEN));
        const int height = std::min(480, GetSystemMetrics(SM_CYSCREEN));
        // Near the right edge of the screen, 24 pixels from it: 1024 - 520 - 24 = 480. On a narrow
        // screen the window starts at 0.
        const int x = std::max(0, GetSystemMetrics(SM_CXSCREEN) - width - 24);
        HWND created = CreateWindowExA(0, kHelpViewerClass, "Help", WS_OVERLAPPEDWINDOW, x, 24,
                                       width, height, nullptr, nullptr, nullptr, nullptr);
        if (!created) {
            viewer.window = nullptr;
            return nullptr;
        }
    }
    // The viewer is not recorded as its own caller, since on closing it would hand the foreground
    // to itself. In that case, and without a caller, the previous one stays.
    if (caller && caller != viewer.window) viewer.caller = caller;
    // Also needed for a window that was already open, because the session may have moved to
    // another topic or file since.
    Refresh(viewer);
    ShowWindow(viewer.window, SW_SHOWNORMAL);
    SetForegroundWindow(viewer.window);
    SetFocus(viewer.window);
    return viewer.window;
}

// Gives the link's first box in client coordinates. It may lie outside the visible body when the
// link is scrolled away, and `box` is left untouched when the result is false.
bool HelpViewerLinkBox(int link, RECT& box) {
    const Viewer& viewer = State();
    if (!HelpViewerWindow() || link < 0 ||
        static_cast<std::size_t>(link) >= viewer.page.links.size() ||
        viewer.page.links[static_cast<std::size_t>(link)].boxes.empty())
        return false;
    const RECT& first = viewer.page.links[static_cast<std::size_t>(link)].boxes.front();
    const POINT at = PageToClient(viewer, first.left, first.top);
    box = RECT{at.x, at.y, at.x + (first.right - first.left), at.y + (first.bottom - first.top)};
    return true;
}

int HelpViewerFocusedLink() {
    return HelpViewerWindow() ? State().focusedLink : -1;
}

void CloseHelpViewer() {
    if (HWND window = HelpViewerWindow()) DestroyWindow(window);
}

}  // namespace platform::help
