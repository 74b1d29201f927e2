// Device contexts: memory DCs, DCs over window surfaces and the screen, and their capabilities.
#include "gdi/Display.h"
#include "gdi/GdiState.h"
#include "gdi/SurfaceDC.h"

namespace platform {

HDC CreateSurfaceDC(std::shared_ptr<Surface> surface, POINT origin, const RECT& clip) {
    if (!surface) return nullptr;
    const bool palette = Display::Get().IsPaletteDevice();
    return Guarded(HDC{}, [&] {
        std::lock_guard guard(GdiLock());
        std::shared_ptr<DeviceContext> context = MakeDC(DCKind::Surface, palette);
        context->SetTarget(std::move(surface), origin, clip);
        return AddDC(context);
    });
}

BOOL SetSurfaceDCArea(HDC dc, POINT origin, const RECT& clip) {
    std::lock_guard guard(GdiLock());
    DeviceContext* context = FindDC(dc);
    if (!context || context->kind != DCKind::Surface) return FALSE;
    context->SetTarget(context->TargetSurface(), origin, clip);
    return TRUE;
}

BOOL SetSurfaceDCTarget(HDC dc, std::shared_ptr<Surface> surface, POINT origin, const RECT& clip) {
    std::lock_guard guard(GdiLock());
    DeviceContext* context = FindDC(dc);
    if (!context || context->kind != DCKind::Surface) return FALSE;
    context->SetTarget(std::move(surface), origin, clip);
    return TRUE;
}

bool SurfaceDCHoldsDefaults(HDC dc) {
    const DeviceContext* context = DeviceContext::From(dc);
    return context && context->kind == DCKind::Surface && context->HoldsDefaults();
}

BOOL ReleaseSurfaceDC(HDC dc) {
    std::lock_guard guard(GdiLock());
    DeviceContext* context = FindDC(dc);
    if (!context || context->kind == DCKind::Memory) return FALSE;
    RemoveDC(context);
    return TRUE;
}

HDC CreateScreenDC(std::shared_ptr<Surface> screen) {
    const bool palette = Display::Get().IsPaletteDevice();
    return Guarded(HDC{}, [&] {
        std::lock_guard guard(GdiLock());
        std::shared_ptr<DeviceContext> context = MakeDC(DCKind::Screen, palette);
        if (screen)
            context->SetTarget(screen, POINT{0, 0}, RECT{0, 0, screen->Width(), screen->Height()});
        return AddDC(context);
    });
}

std::shared_ptr<Surface> SurfaceOfDC(HDC dc) {
    std::lock_guard guard(GdiLock());
    DeviceContext* context = FindDC(dc);
    return context ? context->TargetSurface() : nullptr;
}

}  // namespace platform

using namespace platform;

HDC WINAPI CreateCompatibleDC(HDC dc) {
    bool palette = Display::Get().IsPaletteDevice();
    return Guarded(HDC{}, [&] {
        std::lock_guard guard(GdiLock());
        if (dc) {
            DeviceContext* reference = FindDC(dc);
            if (!reference) return FailWith(ERROR_INVALID_HANDLE, HDC{});
            palette = reference->paletteDevice;
        }
        return AddDC(MakeDC(DCKind::Memory, palette));
    });
}

BOOL WINAPI DeleteDC(HDC dc) {
    std::lock_guard guard(GdiLock());
    DeviceContext* context = FindDC(dc);
    if (!context || context->kind != DCKind::Memory) return FALSE;
    RemoveDC(context);
    return TRUE;
}

int WINAPI GetDeviceCaps(HDC dc, int index) {
    bool palette;
    {
        std::lock_guard guard(GdiLock());
        DeviceContext* context = FindDC(dc);
        if (!context) return 0;
        palette = context->paletteDevice;
    }
    return Display::Get().DeviceCaps(index, palette);
}
