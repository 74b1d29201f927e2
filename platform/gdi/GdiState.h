// Shared state of the GDI calls: the table of live device contexts and the stock objects.
// Everything here is used with GdiLock() held.
#ifndef NIMBOLUX_PLATFORM_GDI_GDISTATE_H
#define NIMBOLUX_PLATFORM_GDI_GDISTATE_H

#include "gdi/DeviceContext.h"
#include "kernel/LastError.h"

#include <memory>

namespace platform {

// A live DC, or null.
DeviceContext* FindDC(HDC dc);
// Gives a new DC its handle. When the table is full the DC lets its objects go and the call
// fails with ERROR_NOT_ENOUGH_MEMORY and NULL.
HDC AddDC(const std::shared_ptr<DeviceContext>& context);
// Deselects every object and destroys the DC.
void RemoveDC(DeviceContext* context);
// A new DC with the default objects selected.
std::shared_ptr<DeviceContext> MakeDC(DCKind kind, bool paletteDevice);

std::shared_ptr<GdiObject> StockObject(int index);
std::shared_ptr<LogicalPalette> DefaultPalette();
std::shared_ptr<Bitmap> DefaultBitmap();

// Swaps a DC's selection, keeping `selections` counts right. Returns the previous object.
template <class T>
std::shared_ptr<T> Reselect(std::shared_ptr<T>& slot, std::shared_ptr<T> object) {
    std::shared_ptr<T> previous = std::move(slot);
    if (previous) --previous->selections;
    slot = std::move(object);
    if (slot) ++slot->selections;
    return previous;
}

}  // namespace platform

#endif
