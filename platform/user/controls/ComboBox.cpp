// "COMBOBOX" with CBS_DROPDOWNLIST: a field showing the chosen item with a drop-down button, and
// a list that opens by click, F4 or Alt+Down. The arrow keys change the choice while it is
// closed; in the open list they move the highlight, Enter chooses and Esc closes. Only a choice
// the user makes sends CBN_SELCHANGE, never CB_SETCURSEL.
#include <strings.h>
#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>

#include "user/controls/ComboModel.h"
#include "user/controls/Control.h"
#include "user/controls/ControlPaint.h"
#include "user/controls/EditLayout.h"
#include "user/controls/SystemClasses.h"

namespace platform::user::controls {

namespace {

constexpr int kPageRows = 8;

class ComboBoxControl : public Control {
public:
    explicit ComboBoxControl(HWND hwnd) : Control(hwnd), model(std::make_shared<ComboModel>()) {
        model->combo = hwnd;
    }

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override {
        switch (message) {
            case WM_CREATE: {
                auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
                droppedHeight = create ? create->cy : 0;
                FitHeight();
                return 0;
            }
            case WM_DESTROY:
                CloseUp(-1, false);
                model->combo = nullptr;
                return 0;
            case WM_GETDLGCODE:
                return DLGC_WANTARROWS | DLGC_WANTCHARS | (model->list ? DLGC_WANTMESSAGE : 0);
            case WM_SETFOCUS:
                Redraw();
                NotifyParent(CBN_SETFOCUS);
                return 0;
            case WM_KILLFOCUS:
                CloseUp(-1, true);
                Redraw();
                if (Alive()) NotifyParent(CBN_KILLFOCUS);
                return 0;
            case WM_LBUTTONDOWN:
            case WM_LBUTTONDBLCLK:
                if (!HasFocus()) {
                    SetFocus(hwnd);
                    if (!Alive() || !HasFocus()) return 0;
                }
                if (model->list)
                    CloseUp(-1, true);
                else
                    DropDown();
                return 0;
            case WM_KEYDOWN:
                OnKey(static_cast<UINT>(wParam));
                return 0;
            case WM_SYSKEYDOWN:
                if (wParam == VK_DOWN || wParam == VK_UP) {
                    Toggle();
                    return 0;
                }
                return DefWindowProcA(hwnd, message, wParam, lParam);
            case WM_CHAR:
                OnChar(static_cast<unsigned char>(wParam));
                return 0;
            case kComboChoose:
                CloseUp(static_cast<int>(wParam), true);
                return 0;
            case WM_GETTEXT:
            case WM_GETTEXTLENGTH:
                return SelectedText(message, wParam, lParam);
            case WM_SETTEXT:
                return SetSelectionTo(FindExact(-1, reinterpret_cast<const char*>(lParam)));
            case CB_ADDSTRING:
                return Insert(Sorted() ? SortedPlace(lParam) : model->Count(), lParam);
            case CB_INSERTSTRING:
                return Insert(
                    static_cast<int>(wParam) == -1 ? model->Count() : static_cast<int>(wParam),
                    lParam);
            case CB_DELETESTRING:
                return Delete(static_cast<int>(wParam));
            case CB_RESETCONTENT:
                CloseUp(-1, false);
                model->items.clear();
                model->selection = model->hot = -1;
                model->top = 0;
                Redraw();
                return CB_OKAY;
            case CB_GETCOUNT:
                return model->Count();
            case CB_GETCURSEL:
                return model->selection >= 0 ? model->selection : CB_ERR;
            case CB_SETCURSEL:
                return SetSelectionTo(static_cast<int>(wParam));
            case CB_GETLBTEXT:
                return ItemText(static_cast<int>(wParam), reinterpret_cast<char*>(lParam));
            case CB_GETLBTEXTLEN:
                return Valid(static_cast<int>(wParam))
                           ? static_cast<LRESULT>(Item(static_cast<int>(wParam)).text.size())
                           : CB_ERR;
            case CB_GETITEMDATA:
                return Valid(static_cast<int>(wParam)) ? Item(static_cast<int>(wParam)).data
                                                       : CB_ERR;
            case CB_SETITEMDATA:
                if (!Valid(static_cast<int>(wParam))) return CB_ERR;
                Item(static_cast<int>(wParam)).data = lParam;
                return CB_OKAY;
            case CB_FINDSTRINGEXACT:
                return FindExact(static_cast<int>(wParam), reinterpret_cast<const char*>(lParam));
            case CB_SHOWDROPDOWN:
                if (wParam && !model->list) DropDown();
                if (!wParam && model->list) CloseUp(-1, true);
                return TRUE;
            case CB_GETDROPPEDSTATE:
                return model->list ? TRUE : FALSE;
            default:
                return DefWindowProcA(hwnd, message, wParam, lParam);
        }
    }

private:
    void OnCommon(UINT message, WPARAM wParam) override {
        if (message == WM_SETFONT) {
            model->font = font;
            FitHeight();
        }
        if (message == WM_ENABLE && !wParam) CloseUp(-1, false);
    }

    bool Sorted() const { return (Style() & CBS_SORT) != 0; }
    bool Valid(int index) const { return index >= 0 && index < model->Count(); }
    ComboItem& Item(int index) { return model->items[static_cast<std::size_t>(index)]; }

    // The window is as tall as its field; the height it was made with is the open list's.
    void FitHeight() {
        MeasuringDC dc(hwnd, font);
        model->itemHeight = LineHeight(dc.Get()) + 2;
        RECT rect;
        GetClientRect(hwnd, &rect);
        SetWindowPos(hwnd, nullptr, 0, 0, rect.right, FieldHeight(),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    int FieldHeight() const { return model->itemHeight + 6; }

    LRESULT Insert(int index, LPARAM lParam) {
        if (index < 0 || index > model->Count()) return CB_ERR;
        const char* text = lParam ? reinterpret_cast<const char*>(lParam) : "";
        model->items.insert(model->items.begin() + index, ComboItem{text, 0});
        if (model->selection >= index) ++model->selection;
        Redraw();
        return index;
    }

    int SortedPlace(LPARAM lParam) const {
        const char* text = lParam ? reinterpret_cast<const char*>(lParam) : "";
        int place = 0;
        while (place < model->Count() &&
               strcasecmp(model->items[static_cast<std::size_t>(place)].text.c_str(), text) <= 0)
            ++place;
        return place;
    }

    LRESULT Delete(int index) {
        if (!Valid(index)) return CB_ERR;
        CloseUp(-1, false);
        model->items.erase(model->items.begin() + index);
        if (model->selection == index)
            model->selection = -1;
        else if (model->selection > index)
            --model->selection;
        Redraw();
        return model->Count();
    }

    LRESULT SetSelectionTo(int index) {
        model->selection = Valid(index) ? index : -1;
        model->hot = model->selection;
        Redraw();
        return Valid(index) ? index : CB_ERR;
    }

    LRESULT ItemText(int index, char* buffer) {
        if (!Valid(index) || !buffer) return CB_ERR;
        const std::string& text = Item(index).text;
        std::memcpy(buffer, text.c_str(), text.size() + 1);
        return static_cast<LRESULT>(text.size());
    }

    LRESULT SelectedText(UINT message, WPARAM wParam, LPARAM lParam) {
        const std::string text = Valid(model->selection) ? Item(model->selection).text : "";
        if (message == WM_GETTEXTLENGTH) return static_cast<LRESULT>(text.size());
        auto* buffer = reinterpret_cast<char*>(lParam);
        if (!buffer || wParam == 0) return 0;
        const std::size_t count = std::min(text.size(), static_cast<std::size_t>(wParam - 1));
        std::memcpy(buffer, text.data(), count);
        buffer[count] = '\0';
        return static_cast<LRESULT>(count);
    }

    LRESULT FindExact(int after, const char* text) const {
        if (!text) return CB_ERR;
        for (int i = 0; i < model->Count(); ++i) {
            const int index = (after + 1 + i) % model->Count();
            if (strcasecmp(model->items[static_cast<std::size_t>(index)].text.c_str(), text) == 0)
                return index;
        }
        return CB_ERR;
    }

    // Choices.

    void ChooseByUser(int index) {
        if (model->Count() == 0) return;
        index = std::clamp(index, 0, model->Count() - 1);
        if (index == model->selection) return;
        model->selection = model->hot = index;
        Redraw();
        NotifyParent(CBN_SELCHANGE);
    }

    int Moved(int from, UINT key) const {
        switch (key) {
            case VK_UP:
            case VK_LEFT:
                return from - 1;
            case VK_DOWN:
            case VK_RIGHT:
                return from < 0 ? 0 : from + 1;
            case VK_PRIOR:
                return from - kPageRows;
            case VK_NEXT:
                return from + kPageRows;
            case VK_HOME:
                return 0;
            case VK_END:
                return model->Count() - 1;
            default:
                return from;
        }
    }

    void OnKey(UINT key) {
        if (key == VK_F4) {
            Toggle();
            return;
        }
        if (model->list) {
            if (key == VK_RETURN) {
                CloseUp(model->hot, true);
            } else if (key == VK_ESCAPE) {
                CloseUp(-1, true);
            } else if (model->Count() > 0) {
                model->hot = std::clamp(Moved(model->hot, key), 0, model->Count() - 1);
                model->ShowHot(ListRows());
                InvalidateRect(model->list, nullptr, TRUE);
            }
            return;
        }
        if (key == VK_RETURN || key == VK_ESCAPE) return;
        const int moved = Moved(model->selection, key);
        if (moved != model->selection) ChooseByUser(moved);
    }

    // A typed character moves to the next item that begins with it.
    void OnChar(unsigned char c) {
        if (c < 0x20 || model->Count() == 0) return;
        const int from = model->list ? model->hot : model->selection;
        for (int i = 1; i <= model->Count(); ++i) {
            const int index = (from + i + model->Count()) % model->Count();
            const std::string& text = model->items[static_cast<std::size_t>(index)].text;
            if (!text.empty() &&
                std::tolower(static_cast<unsigned char>(text[0])) == std::tolower(c)) {
                if (model->list) {
                    model->hot = index;
                    model->ShowHot(ListRows());
                    InvalidateRect(model->list, nullptr, TRUE);
                } else {
                    ChooseByUser(index);
                }
                return;
            }
        }
    }

    // The open list.

    void Toggle() {
        if (model->list)
            CloseUp(model->hot, true);
        else
            DropDown();
    }

    int ListRows() const {
        const int room =
            std::max(1, (droppedHeight - FieldHeight() - 2) / std::max(1, model->itemHeight));
        return std::clamp(model->Count(), 1, room);
    }

    void DropDown() {
        if (model->list || !Enabled()) return;
        if (!NotifyParent(CBN_DROPDOWN)) return;
        RECT field;
        GetWindowRect(hwnd, &field);
        const int height = ListRows() * model->itemHeight + 2;
        int y = field.bottom;
        if (y + height > GetSystemMetrics(SM_CYSCREEN) && field.top - height >= 0)
            y = field.top - height;
        HWND top = hwnd;
        while ((GetWindowLongPtrA(top, GWL_STYLE) & WS_CHILD) && GetParent(top))
            top = GetParent(top);
        model->hot = model->selection;
        model->top = 0;
        model->ShowHot(ListRows());
        HWND list = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kComboListClass, "",
                                    WS_POPUP | WS_BORDER, field.left, y, field.right - field.left,
                                    height, top, nullptr, nullptr, &model);
        if (!list) return;
        model->list = list;
        ShowWindow(list, SW_SHOWNA);
        if (model->list == list) SetCapture(list);
        Redraw();
    }

    // Closes the open list, choosing `choice` unless it is -1. Without `notify` (the combo box or
    // its contents going) the parent hears nothing.
    void CloseUp(int choice, bool notify) {
        HWND list = model->list;
        if (!list) return;
        model->list = nullptr;
        if (GetCapture() == list) ReleaseCapture();
        DestroyWindow(list);
        if (!Alive()) return;
        Redraw();
        if (!notify) return;
        if (!NotifyParent(Valid(choice) ? CBN_SELENDOK : CBN_SELENDCANCEL)) return;
        if (!NotifyParent(CBN_CLOSEUP)) return;
        if (Valid(choice)) ChooseByUser(choice);
    }

    // Painting.

    void Paint() override {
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
        const Colours colours =
            Enabled() ? ControlColours(hwnd, dc, WM_CTLCOLOREDIT, COLOR_WINDOWTEXT, COLOR_WINDOW)
                      : ControlColours(hwnd, dc, WM_CTLCOLORSTATIC, COLOR_GRAYTEXT, COLOR_BTNFACE);
        RECT inner = Client();
        SunkenEdge(dc, inner);
        const LONG buttonWidth =
            std::min<LONG>(GetSystemMetrics(SM_CXVSCROLL), (inner.right - inner.left) / 2);
        RECT button{inner.right - buttonWidth, inner.top, inner.right, inner.bottom};
        RECT field{inner.left, inner.top, button.left, inner.bottom};
        FillRect(dc, &field, colours.brush);
        DrawArrowButton(dc, button, Arrow::Down, model->list != nullptr, Enabled());
        RECT label = field;
        InflateRect(&label, -1, -1);
        COLORREF textColour = Enabled() ? colours.text : GetSysColor(COLOR_GRAYTEXT);
        const bool focused = HasFocus() && !model->list;
        if (focused) {
            FillSolid(dc, label, GetSysColor(COLOR_HIGHLIGHT));
            textColour = GetSysColor(COLOR_HIGHLIGHTTEXT);
        }
        if (Valid(model->selection)) {
            RECT text = label;
            text.left += 2;
            LabelFormat format;
            format.centreVertically = true;
            format.prefix = false;
            DrawLabel(dc, text, Item(model->selection).text.c_str(), format, textColour);
        }
        if (focused) DottedFrame(dc, label, GetSysColor(COLOR_HIGHLIGHTTEXT));
    }

    std::shared_ptr<ComboModel> model;
    int droppedHeight = 0;
};

}  // namespace

LRESULT CALLBACK ComboBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return ControlProc<ComboBoxControl>(hwnd, message, wParam, lParam);
}

}  // namespace platform::user::controls
