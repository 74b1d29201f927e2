#include "user/dialog/MessageBoxIcon.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "user/controls/ControlColour.h"

namespace platform::dialog {

namespace {

// 5 x 7 pictures of the symbols, one row per string.
constexpr const char* kCross[7] = {"X...X", "X...X", ".X.X.", "..X..", ".X.X.", "X...X", "X...X"};
constexpr const char* kBang[7] = {"..X..", "..X..", "..X..", "..X..", "..X..", ".....", "..X.."};
constexpr const char* kInfo[7] = {"..X..", ".....", ".XX..", "..X..", "..X..", "..X..", ".XXX."};
constexpr const char* kQuery[7] = {".XXX.", "X...X", "....X", "..XX.", "..X..", ".....", "..X.."};

void Fill(HDC dc, LONG left, LONG top, LONG right, LONG bottom, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    RECT area{left, top, right, bottom};
    FillRect(dc, &area, brush);
    DeleteObject(brush);
}

// A disc, or (`triangle`) a triangle standing on its base, row by row.
void Shape(HDC dc, int size, bool triangle, COLORREF colour) {
    const double radius = size / 2.0;
    for (int y = 0; y < size; ++y) {
        double half;
        if (triangle) {
            half = radius * (y + 1) / size;
        } else {
            double dy = y + 0.5 - radius;
            half = std::sqrt(std::max(0.0, radius * radius - dy * dy));
        }
        Fill(dc, static_cast<LONG>(std::lround(radius - half)), y,
             static_cast<LONG>(std::lround(radius + half)), y + 1, colour);
    }
}

void Symbol(HDC dc, const char* const (&rows)[7], int size, int lower, COLORREF colour) {
    const int scale = std::max(1, size / 11);
    const int left = (size - 5 * scale) / 2;
    const int top = (size - 7 * scale) / 2 + lower;
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 5; ++x)
            if (rows[y][x] == 'X')
                Fill(dc, left + x * scale, top + y * scale, left + (x + 1) * scale,
                     top + (y + 1) * scale, colour);
}

void Paint(HWND hwnd, HDC dc) {
    RECT client;
    GetClientRect(hwnd, &client);
    FillRect(dc, &client, user::controls::ControlColours(hwnd, dc, CTLCOLOR_STATIC));
    const int size = static_cast<int>(std::min(client.right, client.bottom));
    const COLORREF white = RGB(255, 255, 255);
    switch (GetWindowLongPtrA(hwnd, GWLP_USERDATA) & MB_ICONMASK) {
        case MB_ICONHAND:
            Shape(dc, size, false, RGB(204, 0, 0));
            Symbol(dc, kCross, size, 0, white);
            break;
        case MB_ICONEXCLAMATION:
            Shape(dc, size, true, RGB(255, 204, 0));
            Symbol(dc, kBang, size, size / 8, RGB(0, 0, 0));
            break;
        case MB_ICONQUESTION:
            Shape(dc, size, false, RGB(0, 64, 192));
            Symbol(dc, kQuery, size, 0, white);
            break;
        case MB_ICONASTERISK:
            Shape(dc, size, false, RGB(0, 64, 192));
            Symbol(dc, kInfo, size, 0, white);
            break;
        default:
            break;
    }
}

LRESULT CALLBACK IconProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(hwnd, &paint);
            if (dc) Paint(hwnd, dc);
            EndPaint(hwnd, &paint);
            return 0;
        }
        case WM_ERASEBKGND:
            return TRUE;
        case WM_GETDLGCODE:
            return DLGC_STATIC;
        default:
            return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

}  // namespace

LPCSTR MessageBoxIconClass() {
    static constexpr const char* kName = "Nimbolux message box icon";
    static std::once_flag registered;
    std::call_once(registered, [] {
        WNDCLASSA wc{};
        wc.style = CS_GLOBALCLASS;
        wc.lpfnWndProc = IconProc;
        wc.lpszClassName = kName;
        RegisterClassA(&wc);
    });
    return kName;
}

}  // namespace platform::dialog
