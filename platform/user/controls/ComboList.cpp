// The list a drop-down combo box opens: a popup top-level window under (or above) the combo box
// that holds the mouse capture while it is open. Moving over it highlights an item, letting go
// on one chooses it, and a press anywhere else closes it without a change.
#include "user/controls/ComboModel.h"
#include "user/controls/Control.h"
#include "user/controls/ControlPaint.h"
#include "user/controls/SystemClasses.h"

#include <memory>

namespace platform::user::controls {

namespace {

POINT PointOf(LPARAM lParam) {
    return POINT{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
}

class ComboListControl : public Control {
public:
    // The list draws with its combo box's font and keeps none of its own.
    explicit ComboListControl(HWND hwnd) : Control(hwnd) { keepsFont = false; }

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override {
        switch (message) {
            case WM_CREATE: {
                auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
                if (create && create->lpCreateParams)
                    model = *static_cast<std::shared_ptr<ComboModel>*>(create->lpCreateParams);
                return model ? 0 : -1;
            }
            case WM_DESTROY:
                if (model && model->list == hwnd) model->list = nullptr;
                return 0;
            case WM_MOUSEACTIVATE:
                return MA_NOACTIVATE;
            // Keys belong to the combo box, whichever window the display gives them to.
            case WM_KEYDOWN:
            case WM_KEYUP:
            case WM_CHAR:
            case WM_SYSKEYDOWN:
            case WM_SYSKEYUP:
            case WM_SYSCHAR:
                return model->combo ? SendMessageA(model->combo, message, wParam, lParam) : 0;
            case WM_MOUSEMOVE:
                if (int row = RowAt(PointOf(lParam)); row >= 0) SetHot(row);
                return 0;
            case WM_LBUTTONDOWN:
            case WM_LBUTTONDBLCLK:
                if (int row = RowAt(PointOf(lParam)); row >= 0)
                    SetHot(row);
                else
                    Close(-1);
                return 0;
            case WM_LBUTTONUP:
                // A release over an item chooses it; elsewhere (the press that opened the list,
                // let go on the combo box) the list stays open.
                if (int row = RowAt(PointOf(lParam)); row >= 0) Close(row);
                return 0;
            case WM_MOUSEWHEEL: {
                const int turns = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
                model->top = std::max(0, std::min(model->top - turns * 3, model->Count() - Rows()));
                Redraw();
                return 0;
            }
            case WM_CAPTURECHANGED:
                if (reinterpret_cast<HWND>(lParam) != hwnd && model->list == hwnd) Close(-1);
                return 0;
            default:
                return DefWindowProcA(hwnd, message, wParam, lParam);
        }
    }

private:
    int Rows() const { return model->VisibleRows(Client().bottom); }

    int RowAt(POINT point) const {
        RECT client = Client();
        if (!PtInRect(&client, point)) return -1;
        const int row = model->top + (point.y - 1) / std::max(1, model->itemHeight);
        return row >= 0 && row < model->Count() ? row : -1;
    }

    void SetHot(int row) {
        if (row == model->hot) return;
        model->hot = row;
        Redraw();
    }

    void Close(int choice) {
        if (model->combo) SendMessageA(model->combo, kComboChoose, static_cast<WPARAM>(choice), 0);
    }

    void Paint() override {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(hwnd, &paint);
        if (!dc) return;
        {
            FontScope scope(dc, model->font);
            const Colours colours = ControlColours(model->combo, dc, WM_CTLCOLORLISTBOX,
                                                   COLOR_WINDOWTEXT, COLOR_WINDOW);
            RECT client = Client();
            COLORREF frame = GetSysColor(COLOR_WINDOWFRAME);
            Frame(dc, client, frame, frame);
            RECT inside = client;
            InflateRect(&inside, -1, -1);
            FillRect(dc, &inside, colours.brush);
            LabelFormat format;
            format.centreVertically = true;
            format.prefix = false;
            for (int row = model->top, y = inside.top; row < model->Count() && y < inside.bottom;
                 ++row, y += model->itemHeight) {
                RECT line{inside.left, y, inside.right, y + model->itemHeight};
                const bool hot = row == model->hot;
                if (hot) FillSolid(dc, line, GetSysColor(COLOR_HIGHLIGHT));
                RECT label = line;
                label.left += 2;
                DrawLabel(dc, label, model->items[static_cast<std::size_t>(row)].text.c_str(),
                          format, hot ? GetSysColor(COLOR_HIGHLIGHTTEXT) : colours.text);
            }
        }
        EndPaint(hwnd, &paint);
    }

    std::shared_ptr<ComboModel> model;
};

}  // namespace

LRESULT CALLBACK ComboListProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return ControlProc<ComboListControl>(hwnd, message, wParam, lParam);
}

}  // namespace platform::user::controls
