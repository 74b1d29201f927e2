// FIXME: stands in for GDI text until it is part of the platform; fixed 6x13 cells, no glyphs.
#ifndef NIMBOLUX_PLATFORM_USER_CONTROLS_TEXTFALLBACK_H
#define NIMBOLUX_PLATFORM_USER_CONTROLS_TEXTFALLBACK_H
#include <windows.h>
#include <cstring>
namespace {
#define DT_LEFT 0x0000
#define DT_CENTER 0x0001
#define DT_RIGHT 0x0002
#define DT_VCENTER 0x0004
#define DT_WORDBREAK 0x0010
#define DT_SINGLELINE 0x0020
#define DT_CALCRECT 0x0400
#define DT_NOPREFIX 0x0800
#define TRANSPARENT 1
struct TEXTMETRICA {
    LONG tmHeight;
};
BOOL GetTextExtentPoint32A(HDC, LPCSTR, int count, LPSIZE size) {
    size->cx = 6 * count;
    size->cy = 13;
    return TRUE;
}
BOOL GetTextMetricsA(HDC, TEXTMETRICA* m) {
    m->tmHeight = 13;
    return TRUE;
}
COLORREF SetTextColor(HDC, COLORREF) {
    return 0;
}
COLORREF SetBkColor(HDC, COLORREF) {
    return 0;
}
COLORREF GetTextColor(HDC) {
    return 0;
}
int SetBkMode(HDC, int) {
    return 0;
}
BOOL TextOutA(HDC, int, int, LPCSTR, int) {
    return TRUE;
}
int DrawTextA(HDC, LPCSTR text, int, LPRECT area, UINT format) {
    if (format & DT_CALCRECT) {
        area->right = area->left + 6 * static_cast<LONG>(std::strlen(text));
        area->bottom = area->top + 13;
    }
    return 13;
}
}  // namespace
#endif
