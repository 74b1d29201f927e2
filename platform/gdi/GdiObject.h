// The objects behind HBITMAP, HBRUSH, HPEN and HPALETTE, and the table of live ones. A handle is
// the object's address; the table validates handles outside the hot path and owns the objects.
// All of it is guarded by GdiLock(), which no drawing of pixels takes.
#ifndef NIMBOLUX_PLATFORM_GDI_GDIOBJECT_H
#define NIMBOLUX_PLATFORM_GDI_GDIOBJECT_H

#include <windows.h>

#include <cstdint>
#include <memory>
#include <mutex>

namespace platform {

enum class GdiKind : std::uint8_t { Bitmap, Brush, Pen, Palette };

class GdiObject {
public:
    explicit GdiObject(GdiKind kind) : kind(kind) {}
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;
    virtual ~GdiObject() = default;

    const GdiKind kind;
    bool stock = false;
    int selections = 0;  // DCs this object is selected into; such an object cannot be deleted
};

std::mutex& GdiLock();

// With GdiLock() held.
HGDIOBJ RegisterObject(std::shared_ptr<GdiObject> object);
std::shared_ptr<GdiObject> FindObject(HGDIOBJ handle);
bool UnregisterObject(HGDIOBJ handle);

template <class T>
std::shared_ptr<T> FindObjectOf(HGDIOBJ handle, GdiKind kind) {
    std::shared_ptr<GdiObject> object = FindObject(handle);
    if (!object || object->kind != kind) return nullptr;
    return std::static_pointer_cast<T>(object);
}

inline HGDIOBJ HandleOf(const GdiObject* object) {
    return const_cast<GdiObject*>(object);
}

}  // namespace platform

#endif
