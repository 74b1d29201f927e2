// The hidden cursor: an invisible cursor (an empty 1x1 pixmap) defined on each of our windows,
// and the normal one (the root's) when shown again.
#ifndef NIMBOLUX_PLATFORM_BACKEND_X11_X11CURSOR_H
#define NIMBOLUX_PLATFORM_BACKEND_X11_X11CURSOR_H

#include <X11/Xlib.h>

#include <vector>

namespace platform::x11 {

class X11Cursor {
public:
    X11Cursor(Display* display, Window root);
    ~X11Cursor();
    X11Cursor(const X11Cursor&) = delete;
    X11Cursor& operator=(const X11Cursor&) = delete;

    bool Visible() const { return visible; }
    void SetVisible(bool visible, const std::vector<Window>& windows);
    // Gives a new window the cursor of the current state.
    void ApplyTo(Window window);

private:
    Cursor Invisible();

    Display* display;
    Window root;
    Cursor invisible = None;
    bool visible = true;
};

}  // namespace platform::x11

#endif
