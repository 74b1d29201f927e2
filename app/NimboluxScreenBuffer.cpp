#include "app/NimboluxScreenBuffer.h"

NimboluxScreenBuffer::~NimboluxScreenBuffer() {
    End();
}

bool NimboluxScreenBuffer::Begin(HWND target, int areaWidth, int areaHeight) {
    End();
    if (areaWidth <= 0 || areaHeight <= 0) return false;
    HDC screen = GetDC(NULL);
    dc = CreateCompatibleDC(screen);
    if (screen) ReleaseDC(NULL, screen);
    if (!dc) return false;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = areaWidth;
    info.bmiHeader.biHeight = -areaHeight;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* dibBits = nullptr;
    bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &dibBits, NULL, 0);
    previous = bitmap ? SelectObject(dc, bitmap) : NULL;
    if (!previous || !dibBits) {
        End();
        return false;
    }
    // A new DIB section is black.
    window = target;
    bits = static_cast<std::uint32_t*>(dibBits);
    width = areaWidth;
    height = areaHeight;
    touched = guiifs::TouchedBands(areaWidth, areaHeight);
    // The first frame is due at once.
    lastShown = GetTickCount() - kFrameMs;
    return true;
}

void NimboluxScreenBuffer::End() {
    if (dc) Show();
    if (dc && previous) SelectObject(dc, previous);
    if (bitmap) DeleteObject(bitmap);
    if (dc) DeleteDC(dc);
    window = NULL;
    dc = NULL;
    bitmap = NULL;
    previous = NULL;
    bits = nullptr;
    width = height = 0;
}

guiifs::LentPixels NimboluxScreenBuffer::Lend() {
    if (!Active()) return {};
    guiifs::LentPixels lent{dc, bits, width, width, height};
    lent.touched = &touched;
    return lent;
}

void NimboluxScreenBuffer::ShowWhenDue() {
    if (GetTickCount() - lastShown < kFrameMs) return;
    Show();
}

void NimboluxScreenBuffer::Show() {
    if (!dc) return;
    lastShown = GetTickCount();
    const RECT area = touched.Take();
    if (area.left >= area.right) return;
    HDC target = GetDC(window);
    if (!target) return;
    BitBlt(target, area.left, area.top, area.right - area.left, area.bottom - area.top, dc,
           area.left, area.top, SRCCOPY);
    ReleaseDC(window, target);
}
