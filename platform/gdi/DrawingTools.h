// Bitmaps, brushes and pens: the simple GDI objects, each a value over a surface or a colour.
#ifndef NIMBOLUX_PLATFORM_GDI_DRAWINGTOOLS_H
#define NIMBOLUX_PLATFORM_GDI_DRAWINGTOOLS_H

#include "gdi/GdiObject.h"
#include "pixels/Surface.h"

#include <memory>

namespace platform {

class Bitmap : public GdiObject {
public:
    Bitmap(std::shared_ptr<Surface> surface, bool dibSection)
        : GdiObject(GdiKind::Bitmap), surface(std::move(surface)), dibSection(dibSection) {}

    const std::shared_ptr<Surface> surface;
    const bool dibSection;  // its bits are the application's to touch (CreateDIBSection)
};

class Brush : public GdiObject {
public:
    Brush(UINT style, COLORREF colour) : GdiObject(GdiKind::Brush), style(style), colour(colour) {}

    const UINT style;  // BS_SOLID or BS_NULL
    const COLORREF colour;
};

class Pen : public GdiObject {
public:
    Pen(UINT style, int width, COLORREF colour)
        : GdiObject(GdiKind::Pen), style(style), width(width), colour(colour) {}

    const UINT style;
    const int width;
    const COLORREF colour;
};

}  // namespace platform

#endif
