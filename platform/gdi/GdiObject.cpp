#include "gdi/GdiObject.h"

#include "kernel/LastError.h"
#include "kernel/SlotTable.h"

namespace platform {
namespace {

constinit ProcessLifetime<SlotTable<GdiObject, HGDIOBJ, 0x5>> objects;

}  // namespace

std::mutex& GdiLock() {
    static std::mutex lock;
    return lock;
}

HGDIOBJ RegisterObject(std::shared_ptr<GdiObject> object) {
    GdiObject* registered = object.get();
    HGDIOBJ handle = objects.value.Insert(std::move(object));
    if (!handle) return FailWith(ERROR_NOT_ENOUGH_MEMORY, HGDIOBJ{});
    registered->handle = handle;
    return handle;
}

std::shared_ptr<GdiObject> FindObject(HGDIOBJ handle) {
    return objects.value.Find(handle);
}

bool UnregisterObject(HGDIOBJ handle) {
    return objects.value.Remove(handle) != nullptr;
}

}  // namespace platform
