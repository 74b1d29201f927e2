#include "app/NimboluxScreenBuffer.h"

NimboluxScreenBuffer::~NimboluxScreenBuffer() {
    End();
}

bool NimboluxScreenBuffer::Begin(HWND target, int width, int height) {
    End();
    if (width <= 0 || height <= 0) return false;
    // A new DIB section is black.
    auto made = std::make_unique<render::MemoryBitmap>(width, height);
    if (!made->Lend().rowZero) return false;
    window = target;
    bitmap = std::move(made);
    touched = guiifs::TouchedBands(width, height);
    // The first frame is due at once.
    lastShown = GetTickCount() - kFrameMs;
    return true;
}

void NimboluxScreenBuffer::End() {
    Show();
    bitmap.reset();
    window = nullptr;
}

bool NimboluxScreenBuffer::Holds(int width, int height) const {
    return bitmap && bitmap->Width() == width && bitmap->Height() == height;
}

HDC NimboluxScreenBuffer::Dc() const {
    return bitmap ? bitmap->Dc() : nullptr;
}

guiifs::LentPixels NimboluxScreenBuffer::Lend() {
    if (!bitmap) return {};
    guiifs::LentPixels lent = bitmap->Lend();
    lent.Track(&touched);
    return lent;
}

void NimboluxScreenBuffer::ShowWhenDue() {
    if (GetTickCount() - lastShown < kFrameMs) return;
    Show();
}

void NimboluxScreenBuffer::Show() {
    if (!bitmap) return;
    lastShown = GetTickCount();
    const RECT area = touched.Take();
    if (area.left >= area.right) return;
    HDC target = GetDC(window);
    if (!target) return;
    BitBlt(target, area.left, area.top, area.right - area.left, area.bottom - area.top,
           bitmap->Dc(), area.left, area.top, SRCCOPY);
    ReleaseDC(window, target);
}
