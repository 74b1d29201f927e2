// Object calls: stock objects, selection, deletion and description of bitmaps, brushes, pens
// and palettes.
#include "gdi/GdiState.h"
#include "gdi/SurfaceDC.h"

#include <cstring>

using namespace platform;

namespace {

HGDIOBJ SelectBitmap(DeviceContext& context, std::shared_ptr<Bitmap> bitmap) {
    // A bitmap goes into one memory DC at a time; only memory DCs take bitmaps.
    if (context.kind != DCKind::Memory) return nullptr;
    if (bitmap == context.bitmap) return HandleOf(bitmap.get());
    if (!bitmap->stock && bitmap->selections > 0) return nullptr;
    const Surface& surface = *bitmap->surface;
    context.SetTarget(bitmap->surface, POINT{0, 0}, RECT{0, 0, surface.Width(), surface.Height()});
    return HandleOf(Reselect(context.bitmap, std::move(bitmap)).get());
}

int DescribeBitmap(const Bitmap& bitmap, int size, LPVOID buffer) {
    const Surface& surface = *bitmap.surface;
    BITMAP description{};
    description.bmType = 0;
    description.bmWidth = surface.Width();
    description.bmHeight = surface.Height();
    description.bmWidthBytes = surface.Width() * 4;
    description.bmPlanes = 1;
    description.bmBitsPixel = 32;
    description.bmBits = bitmap.dibSection ? const_cast<Surface&>(surface).Pixels() : nullptr;
    const int needed =
        bitmap.dibSection ? static_cast<int>(sizeof(DIBSECTION)) : static_cast<int>(sizeof(BITMAP));
    if (!buffer) return needed;
    if (bitmap.dibSection && size >= static_cast<int>(sizeof(DIBSECTION))) {
        DIBSECTION section{};
        section.dsBm = description;
        section.dsBmih.biSize = sizeof(BITMAPINFOHEADER);
        section.dsBmih.biWidth = surface.Width();
        section.dsBmih.biHeight = surface.BottomUp() ? surface.Height() : -surface.Height();
        section.dsBmih.biPlanes = 1;
        section.dsBmih.biBitCount = 32;
        section.dsBmih.biCompression = BI_RGB;
        section.dsBmih.biSizeImage = static_cast<DWORD>(surface.Width()) * surface.Height() * 4;
        std::memcpy(buffer, &section, sizeof section);
        return sizeof section;
    }
    if (size < static_cast<int>(sizeof(BITMAP))) return 0;
    std::memcpy(buffer, &description, sizeof description);
    return sizeof description;
}

template <class T>
int CopyOut(const T& value, int size, LPVOID buffer) {
    if (!buffer) return sizeof(T);
    if (size < static_cast<int>(sizeof(T))) return 0;
    std::memcpy(buffer, &value, sizeof(T));
    return sizeof(T);
}

}  // namespace

HGDIOBJ WINAPI GetStockObject(int object) {
    return Guarded(HGDIOBJ{}, [&] {
        std::lock_guard guard(GdiLock());
        return HandleOf(StockObject(object).get());
    });
}

HGDIOBJ WINAPI SelectObject(HDC dc, HGDIOBJ handle) {
    std::lock_guard guard(GdiLock());
    DeviceContext* context = FindDC(dc);
    std::shared_ptr<GdiObject> object = FindObject(handle);
    if (!context || !object) return nullptr;
    switch (object->kind) {
        case GdiKind::Bitmap:
            return SelectBitmap(*context, std::static_pointer_cast<Bitmap>(object));
        case GdiKind::Brush:
            return HandleOf(
                Reselect(context->brush, std::static_pointer_cast<Brush>(object)).get());
        case GdiKind::Pen:
            return HandleOf(Reselect(context->pen, std::static_pointer_cast<Pen>(object)).get());
        case GdiKind::Palette:
            return nullptr;  // palettes go in with SelectPalette
        case GdiKind::Font:
            return HandleOf(Reselect(context->font, std::static_pointer_cast<Font>(object)).get());
    }
    return nullptr;
}

BOOL WINAPI DeleteObject(HGDIOBJ handle) {
    std::lock_guard guard(GdiLock());
    std::shared_ptr<GdiObject> object = FindObject(handle);
    if (!object) return FALSE;
    if (object->stock) return TRUE;
    if (object->selections > 0) return FALSE;
    return UnregisterObject(handle) ? TRUE : FALSE;
}

int WINAPI GetObjectA(HANDLE handle, int size, LPVOID buffer) {
    std::lock_guard guard(GdiLock());
    std::shared_ptr<GdiObject> object = FindObject(handle);
    if (!object || size < 0) return 0;
    switch (object->kind) {
        case GdiKind::Bitmap:
            return DescribeBitmap(static_cast<const Bitmap&>(*object), size, buffer);
        case GdiKind::Brush: {
            const Brush& brush = static_cast<const Brush&>(*object);
            return CopyOut(LOGBRUSH{brush.style, brush.colour, 0}, size, buffer);
        }
        case GdiKind::Pen: {
            const Pen& pen = static_cast<const Pen&>(*object);
            return CopyOut(LOGPEN{pen.style, POINT{pen.width, 0}, pen.colour}, size, buffer);
        }
        case GdiKind::Palette: {
            const WORD count =
                static_cast<WORD>(static_cast<const LogicalPalette&>(*object).Size());
            return CopyOut(count, size, buffer);
        }
        case GdiKind::Font:
            return CopyOut(static_cast<const Font&>(*object).Logical(), size, buffer);
    }
    return 0;
}

DWORD WINAPI GetObjectType(HGDIOBJ handle) {
    std::lock_guard guard(GdiLock());
    if (DeviceContext* context = FindDC(reinterpret_cast<HDC>(handle)))
        return context->kind == DCKind::Memory ? OBJ_MEMDC : OBJ_DC;
    std::shared_ptr<GdiObject> object = FindObject(handle);
    if (!object) return 0;
    switch (object->kind) {
        case GdiKind::Bitmap:
            return OBJ_BITMAP;
        case GdiKind::Brush:
            return OBJ_BRUSH;
        case GdiKind::Pen:
            return OBJ_PEN;
        case GdiKind::Palette:
            return OBJ_PAL;
        case GdiKind::Font:
            return OBJ_FONT;
    }
    return 0;
}

HGDIOBJ WINAPI GetCurrentObject(HDC dc, UINT type) {
    std::lock_guard guard(GdiLock());
    DeviceContext* context = FindDC(dc);
    if (!context) return nullptr;
    switch (type) {
        case OBJ_BITMAP:
            return HandleOf(context->bitmap.get());
        case OBJ_BRUSH:
            return HandleOf(context->brush.get());
        case OBJ_PEN:
            return HandleOf(context->pen.get());
        case OBJ_PAL:
            return HandleOf(context->Palette().get());
        case OBJ_FONT:
            return HandleOf(context->font.get());
        default:
            return nullptr;
    }
}

HBRUSH WINAPI CreateSolidBrush(COLORREF colour) {
    return Guarded(HBRUSH{}, [&] {
        auto brush = std::make_shared<Brush>(BS_SOLID, colour);
        std::lock_guard guard(GdiLock());
        return static_cast<HBRUSH>(RegisterObject(std::move(brush)));
    });
}

HBRUSH platform::CreatePermanentBrush(COLORREF colour) {
    return Guarded(HBRUSH{}, [&] {
        auto brush = std::make_shared<Brush>(BS_SOLID, colour);
        brush->stock = true;
        std::lock_guard guard(GdiLock());
        return static_cast<HBRUSH>(RegisterObject(std::move(brush)));
    });
}

HPEN WINAPI CreatePen(int style, int width, COLORREF colour) {
    if (style != PS_SOLID && style != PS_DASH && style != PS_DOT && style != PS_NULL)
        return FailWith(ERROR_INVALID_PARAMETER, HPEN{});
    return Guarded(HPEN{}, [&] {
        auto pen = std::make_shared<Pen>(static_cast<UINT>(style), width < 0 ? 0 : width, colour);
        std::lock_guard guard(GdiLock());
        return static_cast<HPEN>(RegisterObject(std::move(pen)));
    });
}
