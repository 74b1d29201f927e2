#include "gdi/GdiObject.h"

#include <unordered_map>

namespace platform {
namespace {

std::unordered_map<HGDIOBJ, std::shared_ptr<GdiObject>>& Objects() {
    static std::unordered_map<HGDIOBJ, std::shared_ptr<GdiObject>> objects;
    return objects;
}

}  // namespace

std::mutex& GdiLock() {
    static std::mutex lock;
    return lock;
}

HGDIOBJ RegisterObject(std::shared_ptr<GdiObject> object) {
    if (!object) return nullptr;
    HGDIOBJ handle = HandleOf(object.get());
    try {
        Objects().emplace(handle, std::move(object));
    } catch (...) {
        return nullptr;
    }
    return handle;
}

std::shared_ptr<GdiObject> FindObject(HGDIOBJ handle) {
    auto found = Objects().find(handle);
    return found == Objects().end() ? nullptr : found->second;
}

bool UnregisterObject(HGDIOBJ handle) {
    return Objects().erase(handle) != 0;
}

}  // namespace platform
