// The one handle table of the platform: kernel handles, windows, device contexts and GDI objects
// are slots of a SlotTable. A handle carries its slot's index and generation, and a slot's
// generation moves on when its object leaves, so a closed, stale or made-up handle is refused
// instead of reaching whatever lives in the slot now.
//
// The owner guards changes with a lock of its own (the kernel table's mutex, USER's state lock,
// GDI's lock); Peek needs none. The slots are arrays inside the table that never move, and a
// handle's index bits are its slot's byte offset, so a lookup is a mask, two loads and one
// compare: cheap enough for SetPixel. An untouched slot is all zero bytes, so a table costs no
// memory before it is used.
#ifndef NIMBOLUX_PLATFORM_KERNEL_SLOTTABLE_H
#define NIMBOLUX_PLATFORM_KERNEL_SLOTTABLE_H

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

namespace platform {

static_assert(sizeof(std::uintptr_t) == 8, "handles hold a 32-bit generation above the slot");

// handle = generation << 32 | index << 4 | tag, the generation counted from 1 so that a handle
// is never a small integer (the system colour brushes are COLOR_x + 1, and so on). Each table has
// its own tag, so pointers, the pseudo-handles -1 and -2 and another table's handles all fail
// the check as well; a slot keeps the whole value of its live handle, so one compare checks tag,
// index and generation.
// Capacity is a power of two; like the per-process handle quotas of Win32 it bounds what a leak
// can take.
template <class T, class Handle, std::uintptr_t Tag, std::size_t Capacity = 1u << 14>
class SlotTable {
public:
    static_assert(Tag > 0 && Tag <= 0xF, "a tag is the handle's low four bits, never 0");
    static_assert(Capacity > 0 && (Capacity & (Capacity - 1)) == 0 && Capacity <= (1u << 28),
                  "the index is a bit field below the generation");

    constexpr SlotTable() = default;
    SlotTable(const SlotTable&) = delete;
    SlotTable& operator=(const SlotTable&) = delete;

    // With the owner's lock held. Null when the table is full.
    Handle Insert(std::shared_ptr<T> object) noexcept {
        if (!object) return nullptr;
        std::size_t index;
        if (!TakeFreeSlot(index)) return nullptr;
        Entry& entry = entries[index];
        const std::uintptr_t value = ((std::uintptr_t{entry.generation} + 1) << 32) |
                                     (static_cast<std::uintptr_t>(index) << kIndexShift) | Tag;
        // The object before the handle: a reader that sees this object also sees the dead
        // handle its predecessor left, so the predecessor's handle cannot reach it.
        slots[index].object.store(object.get(), std::memory_order_release);
        slots[index].handle.store(value, std::memory_order_release);
        entry.owner = std::move(object);
        return reinterpret_cast<Handle>(value);
    }

    // With the owner's lock held: takes the object out and kills its handle. The caller ends the
    // object's life, after letting the lock go when its destructor may need that lock.
    std::shared_ptr<T> Remove(Handle handle) noexcept {
        if (!IsLive(handle)) return nullptr;
        const std::size_t index = IndexOf(handle);
        slots[index].handle.store(kDead, std::memory_order_relaxed);
        slots[index].object.store(nullptr, std::memory_order_release);
        Entry& entry = entries[index];
        // Wraps after 2^32 - 1 reuses of one slot.
        if (++entry.generation == kGenerations) entry.generation = 0;
        entry.nextFree = firstFree;
        firstFree = static_cast<std::uint32_t>(index + 1);
        return std::move(entry.owner);
    }

    // With the owner's lock held: the object, shared.
    std::shared_ptr<T> Find(Handle handle) const noexcept {
        return IsLive(handle) ? entries[IndexOf(handle)].owner : nullptr;
    }

    // Any time, from any thread: the object, or null. Whoever removes it concurrently decides its
    // life; the result is only as good as the caller's own claim on the handle.
    T* Peek(Handle handle) const noexcept {
        const auto value = reinterpret_cast<std::uintptr_t>(handle);
        const Slot& slot = *reinterpret_cast<const Slot*>(
            reinterpret_cast<const unsigned char*>(slots.data()) + (value & kOffsetMask));
        // The object before the handle, the reverse of Insert's order.
        T* object = slot.object.load(std::memory_order_acquire);
        if (slot.handle.load(std::memory_order_acquire) != value) return nullptr;
        return object;
    }

private:
    // What a lookup reads, sixteen bytes, so that a handle's index bits are the byte offset.
    struct Slot {
        std::atomic<std::uintptr_t> handle{kDead};
        std::atomic<T*> object{nullptr};
    };
    // What only the owner touches, under its lock.
    struct Entry {
        std::shared_ptr<T> owner;
        std::uint32_t generation = 0;  // the handle's is one more
        std::uint32_t nextFree = 0;    // index + 1 of the next free slot, 0 at the end
    };

    static constexpr unsigned kIndexShift = 4;
    static constexpr std::uintptr_t kOffsetMask = (Capacity - 1) << kIndexShift;
    static constexpr std::uintptr_t kDead = 0;  // no handle has tag 0
    static constexpr std::uint32_t kGenerations = 0xFFFFFFFF;
    static_assert(sizeof(Slot) == std::size_t{1} << kIndexShift);

    static std::size_t IndexOf(Handle handle) noexcept {
        return (reinterpret_cast<std::uintptr_t>(handle) & kOffsetMask) >> kIndexShift;
    }

    bool IsLive(Handle handle) const noexcept {
        return slots[IndexOf(handle)].handle.load(std::memory_order_relaxed) ==
               reinterpret_cast<std::uintptr_t>(handle);
    }

    bool TakeFreeSlot(std::size_t& index) noexcept {
        if (firstFree != 0) {
            index = firstFree - 1;
            firstFree = entries[index].nextFree;
            return true;
        }
        if (used == Capacity) return false;
        index = used++;
        return true;
    }

    std::array<Slot, Capacity> slots{};  // first: SetPixel's lookup reads it
    std::array<Entry, Capacity> entries{};
    std::size_t used = 0;         // slots ever handed out
    std::uint32_t firstFree = 0;  // index + 1 of the first free slot, 0 when none
};

// Storage for a table that lives as long as the process: built before any code runs (no guard on
// the hot path) and never destroyed, since threads may still use handles while the process exits.
template <class T>
union ProcessLifetime {
    constexpr ProcessLifetime() : value() {}
    ~ProcessLifetime() {}
    T value;
};

}  // namespace platform

#endif
