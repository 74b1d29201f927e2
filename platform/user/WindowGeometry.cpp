#include "user/WindowGeometry.h"

namespace platform::user {

Window* TopLevelOf(Window* window) {
    while (window && window->IsChild()) window = window->parent;
    return window;
}

POINT ClientOriginOnSurface(Window* window) {
    POINT origin{0, 0};
    for (; window && window->IsChild(); window = window->parent) {
        origin.x += window->rect.left;
        origin.y += window->rect.top;
    }
    return origin;
}

POINT ClientOriginOnScreen(Window* window) {
    POINT origin = ClientOriginOnSurface(window);
    Window* top = TopLevelOf(window);
    if (top) {
        origin.x += top->rect.left;
        origin.y += top->rect.top;
    }
    return origin;
}

bool IsShown(Window* window) {
    for (; window; window = window->IsChild() ? window->parent : nullptr)
        if (!window->IsVisibleFlag()) return false;
    return true;
}

RECT VisibleClientOnSurface(Window* window) {
    POINT origin = ClientOriginOnSurface(window);
    RECT area{origin.x, origin.y, origin.x + window->Width(), origin.y + window->Height()};
    for (Window* up = window; up->IsChild(); up = up->parent) {
        POINT o = ClientOriginOnSurface(up->parent);
        RECT parentArea{o.x, o.y, o.x + up->parent->Width(), o.y + up->parent->Height()};
        IntersectRect(&area, &area, &parentArea);
    }
    return area;
}

}  // namespace platform::user
