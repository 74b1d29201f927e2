#include "gdi/GdiState.h"

#include "gdi/Display.h"

#include <array>

namespace platform {

constinit ProcessLifetime<DCTable> liveDCs;

namespace {

constexpr int kStockCount = DEFAULT_GUI_FONT + 1;

std::shared_ptr<GdiObject> MakeStock(int index) {
    std::shared_ptr<GdiObject> object;
    switch (index) {
        case WHITE_BRUSH:
            object = std::make_shared<Brush>(BS_SOLID, RGB(255, 255, 255));
            break;
        case LTGRAY_BRUSH:
            object = std::make_shared<Brush>(BS_SOLID, RGB(192, 192, 192));
            break;
        case GRAY_BRUSH:
            object = std::make_shared<Brush>(BS_SOLID, RGB(128, 128, 128));
            break;
        case DKGRAY_BRUSH:
            object = std::make_shared<Brush>(BS_SOLID, RGB(64, 64, 64));
            break;
        case BLACK_BRUSH:
            object = std::make_shared<Brush>(BS_SOLID, RGB(0, 0, 0));
            break;
        case NULL_BRUSH:
            object = std::make_shared<Brush>(BS_NULL, 0);
            break;
        case WHITE_PEN:
            object = std::make_shared<Pen>(PS_SOLID, 0, RGB(255, 255, 255));
            break;
        case BLACK_PEN:
            object = std::make_shared<Pen>(PS_SOLID, 0, RGB(0, 0, 0));
            break;
        case NULL_PEN:
            object = std::make_shared<Pen>(PS_NULL, 0, 0);
            break;
        case DEFAULT_PALETTE: {
            std::vector<PALETTEENTRY> entries;
            for (std::uint32_t pixel : Display::StaticColours())
                entries.push_back(EntryFromPixel(pixel));
            object = std::make_shared<LogicalPalette>(std::move(entries), false);
            break;
        }
        default:
            object = MakeStockFont(index);
            if (!object) return nullptr;
            break;
    }
    object->stock = true;
    RegisterObject(object);
    return object;
}

}  // namespace

DeviceContext* FindDC(HDC dc) {
    return liveDCs.value.Peek(dc);
}

namespace {

void DeselectAll(DeviceContext& context) {
    Reselect(context.bitmap, {});
    Reselect(context.brush, {});
    Reselect(context.pen, {});
    Reselect(context.font, {});
    if (context.Palette()) --context.Palette()->selections;
    context.SelectPalette(nullptr, false);
}

}  // namespace

HDC AddDC(const std::shared_ptr<DeviceContext>& context) {
    HDC dc = liveDCs.value.Insert(context);
    if (!dc) {
        DeselectAll(*context);
        return FailWith(ERROR_NOT_ENOUGH_MEMORY, HDC{});
    }
    context->handle = dc;
    return dc;
}

void RemoveDC(DeviceContext* context) {
    DeselectAll(*context);
    liveDCs.value.Remove(context->handle);
}

std::shared_ptr<DeviceContext> MakeDC(DCKind kind, bool paletteDevice) {
    std::shared_ptr<LogicalPalette> palette = DefaultPalette();
    auto context = std::make_shared<DeviceContext>(kind, paletteDevice, palette);
    ++palette->selections;
    Reselect(context->brush, std::static_pointer_cast<Brush>(StockObject(WHITE_BRUSH)));
    Reselect(context->pen, std::static_pointer_cast<Pen>(StockObject(BLACK_PEN)));
    Reselect(context->font, std::static_pointer_cast<Font>(StockObject(SYSTEM_FONT)));
    if (kind == DCKind::Memory) {
        Reselect(context->bitmap, DefaultBitmap());
        context->SetTarget(context->bitmap->surface, POINT{0, 0}, RECT{0, 0, 1, 1});
    }
    context->RememberDefaults();
    return context;
}

std::shared_ptr<GdiObject> StockObject(int index) {
    static std::array<std::shared_ptr<GdiObject>, kStockCount> stock;
    if (index < 0 || index >= kStockCount) return nullptr;
    if (!stock[index]) stock[index] = MakeStock(index);
    return stock[index];
}

std::shared_ptr<LogicalPalette> DefaultPalette() {
    return std::static_pointer_cast<LogicalPalette>(StockObject(DEFAULT_PALETTE));
}

std::shared_ptr<Bitmap> DefaultBitmap() {
    // The bitmap of a new memory DC: one pixel, as small as a device-compatible bitmap gets.
    static std::shared_ptr<Bitmap> bitmap = [] {
        auto made = std::make_shared<Bitmap>(std::make_shared<Surface>(1, 1), false);
        made->stock = true;
        RegisterObject(made);
        return made;
    }();
    return bitmap;
}

}  // namespace platform
