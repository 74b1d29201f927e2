// Device contexts over surfaces, for the window manager: a window's DC draws on its top-level
// surface at the client area's origin, clipped to the client area, and marks the surface dirty.
// The handles are ordinary HDCs: SetPixel, FillRect, SelectObject... work on them as on any DC.
#ifndef NIMBOLUX_PLATFORM_GDI_SURFACEDC_H
#define NIMBOLUX_PLATFORM_GDI_SURFACEDC_H

#include <windows.h>

#include <memory>

namespace platform {

class Surface;

// A display DC drawing on `surface`: device point (0, 0) is `origin` on the surface, and drawing
// is limited to `clip` (surface coordinates, further clipped to the surface). The DC has the
// display's capabilities: on an 8-bit screen it is a palette device. NULL on failure.
HDC CreateSurfaceDC(std::shared_ptr<Surface> surface, POINT origin, const RECT& clip);

// Changes where an existing surface DC draws (BeginPaint narrowing the clip to the update area,
// a window that moved inside its top-level surface). FALSE if `dc` is not a surface DC.
BOOL SetSurfaceDCArea(HDC dc, POINT origin, const RECT& clip);

// Points a surface DC at another surface (a window's DC lent again after its top-level window
// got a new surface). FALSE if `dc` is not a surface DC.
BOOL SetSurfaceDCTarget(HDC dc, std::shared_ptr<Surface> surface, POINT origin, const RECT& clip);

// Whether a surface DC still holds the objects it was made with, so that it can be lent again as
// it is. No lock and no table: only for a DC known to be alive, from the thread that used it.
bool SurfaceDCHoldsDefaults(HDC dc);

// Releases a DC made by CreateSurfaceDC or CreateScreenDC, with the objects selected into it
// going back to their owners. FALSE if `dc` is not such a DC.
BOOL ReleaseSurfaceDC(HDC dc);

// The DC for the whole screen that GetDC(NULL) hands out: it draws on `screen` when the screen is
// memory (the headless screen), or nowhere when it is null; its capabilities are the display's
// either way. Release it with ReleaseSurfaceDC.
HDC CreateScreenDC(std::shared_ptr<Surface> screen);

// FillRect also takes a system colour index plus one as a brush ((HBRUSH)(COLOR_WINDOW + 1)),
// the way window classes name their background; the window manager says what the colours are.
void SetSystemColourSource(COLORREF (*systemColour)(int index));

// A solid brush that DeleteObject leaves alone, as GetSysColorBrush hands out.
HBRUSH CreatePermanentBrush(COLORREF colour);

// The surface a DC draws on (a window's, or a memory DC's selected bitmap); null for a bad DC.
std::shared_ptr<Surface> SurfaceOfDC(HDC dc);

}  // namespace platform

#endif
