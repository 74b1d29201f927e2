// The objects behind HBITMAP, HBRUSH, HPEN, HPALETTE and HFONT (and any kind added later: a new
// GdiKind and a class derived from GdiObject), and the table of live ones. The table owns the
// objects and hands out generational handles, so the handle of a deleted object stays dead even
// when a new object takes its memory. All of it is guarded by GdiLock(), which no drawing of
// pixels takes.
#ifndef NIMBOLUX_PLATFORM_GDI_GDIOBJECT_H
#define NIMBOLUX_PLATFORM_GDI_GDIOBJECT_H

#include <windows.h>

#include <cstdint>
#include <memory>
#include <mutex>

namespace platform {

enum class GdiKind : std::uint8_t { Bitmap, Brush, Pen, Palette, Font };

class GdiObject {
public:
    explicit GdiObject(GdiKind kind) : kind(kind) {}
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;
    virtual ~GdiObject() = default;

    const GdiKind kind;
    HGDIOBJ handle = nullptr;  // given by RegisterObject
    bool stock = false;
    int selections = 0;  // DCs this object is selected into; such an object cannot be deleted
};

std::mutex& GdiLock();

// With GdiLock() held. RegisterObject gives the object its handle; when the table is full it
// fails with ERROR_NOT_ENOUGH_MEMORY and NULL.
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
    return object ? object->handle : nullptr;
}

}  // namespace platform

#endif
