#include "kernel/HandleTable.h"

namespace platform {
namespace {

// handle = generation << 32 | (index + 1) << 4 | tag; the tag makes small integers, pointers
// and the pseudo-handles -1 and -2 fail the check.
constexpr std::uintptr_t kTag = 0xB;
constexpr std::uintptr_t kTagMask = 0xF;
constexpr std::size_t kMaxSlots = 1u << 24;

HANDLE Encode(std::size_t index, std::uint32_t generation) {
    std::uintptr_t value = (static_cast<std::uintptr_t>(generation) << 32) |
                           (static_cast<std::uintptr_t>(index + 1) << 4) | kTag;
    return reinterpret_cast<HANDLE>(value);
}

}  // namespace

HandleTable& HandleTable::Instance() {
    static HandleTable* table = new HandleTable;  // never destroyed: threads may outlive main
    return *table;
}

HANDLE HandleTable::Insert(std::shared_ptr<KernelObject> object) {
    std::lock_guard lock(mutex_);
    std::size_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        if (slots_.size() >= kMaxSlots) return nullptr;
        index = slots_.size();
        slots_.emplace_back();
    }
    slots_[index].object = std::move(object);
    return Encode(index, slots_[index].generation);
}

bool HandleTable::Decode(HANDLE handle, std::size_t& index) const {
    auto value = reinterpret_cast<std::uintptr_t>(handle);
    if ((value & kTagMask) != kTag) return false;
    std::uintptr_t slot = (value >> 4) & 0x0FFFFFFF;
    if (slot == 0 || slot > slots_.size()) return false;
    index = slot - 1;
    const Slot& s = slots_[index];
    return s.object && static_cast<std::uint32_t>(value >> 32) == s.generation;
}

std::shared_ptr<KernelObject> HandleTable::Lookup(HANDLE handle) const {
    std::lock_guard lock(mutex_);
    std::size_t index;
    if (!Decode(handle, index)) return nullptr;
    return slots_[index].object;
}

bool HandleTable::Close(HANDLE handle) {
    std::shared_ptr<KernelObject> released;  // destroyed after the lock is let go
    std::lock_guard lock(mutex_);
    std::size_t index;
    if (!Decode(handle, index)) return false;
    Slot& slot = slots_[index];
    released = std::move(slot.object);
    if (++slot.generation == 0) slot.generation = 1;
    freeSlots_.push_back(static_cast<std::uint32_t>(index));
    return true;
}

}  // namespace platform
