#include "backend/x11/X11Cursor.h"

namespace platform::x11 {

X11Cursor::X11Cursor(Display* display, Window root) : display(display), root(root) {}

X11Cursor::~X11Cursor() {
    if (invisible != None) XFreeCursor(display, invisible);
}

void X11Cursor::SetVisible(bool show, const std::vector<Window>& windows) {
    visible = show;
    for (Window window : windows) ApplyTo(window);
    XFlush(display);
}

void X11Cursor::ApplyTo(Window window) {
    if (visible) {
        XUndefineCursor(display, window);
    } else {
        XDefineCursor(display, window, Invisible());
    }
}

Cursor X11Cursor::Invisible() {
    if (invisible != None) return invisible;
    static const char kNoBits[1] = {0};
    Pixmap empty = XCreateBitmapFromData(display, root, kNoBits, 1, 1);
    XColor black{};
    invisible = XCreatePixmapCursor(display, empty, empty, &black, &black, 0, 0);
    XFreePixmap(display, empty);
    return invisible;
}

}  // namespace platform::x11
