// The generational slot table behind every handle: a handle reaches its object while it lives and
// nothing at all afterwards, even when a new object takes its slot.
#include "kernel/SlotTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

struct Thing {
    int value;
};
using Handle = struct ThingHandle*;
using Table = platform::SlotTable<Thing, Handle, 0x3, 4>;
using OtherTable = platform::SlotTable<Thing, Handle, 0x7, 4>;

// Turns a number into a handle without any table, to try values that Insert() did not give out.
Handle Made(std::uintptr_t value) {
    return reinterpret_cast<Handle>(value);
}

TEST(SlotTable, AHandleReachesItsObjectUntilRemoved) {
    auto table = std::make_unique<Table>();
    auto thing = std::make_shared<Thing>(Thing{7});
    Handle handle = table->Insert(thing);
    ASSERT_NE(handle, nullptr);
    // Peek() gives a plain pointer, while Find() and Remove() give a shared_ptr, which keeps the
    // object alive for its holder.
    EXPECT_EQ(table->Peek(handle), thing.get());
    EXPECT_EQ(table->Find(handle), thing);
    EXPECT_EQ(table->Remove(handle), thing);
    EXPECT_EQ(table->Peek(handle), nullptr);
    EXPECT_EQ(table->Find(handle), nullptr);
    // Removing twice is harmless: the second call finds nothing and returns null.
    EXPECT_EQ(table->Remove(handle), nullptr);
}

TEST(SlotTable, AReusedSlotGivesANewHandleAndTheOldOneStaysDead) {
    auto table = std::make_unique<Table>();
    Handle old = table->Insert(std::make_shared<Thing>(Thing{1}));
    table->Remove(old);
    auto fresh = std::make_shared<Thing>(Thing{2});
    Handle reused = table->Insert(fresh);
    ASSERT_NE(reused, nullptr);
    // The new handle must differ from the old one even if both name the same slot; otherwise a
    // stale handle would reach the new object.
    EXPECT_NE(reused, old);
    EXPECT_EQ(table->Peek(old), nullptr);
    // A stale handle must not remove the slot's new owner, which the last check confirms.
    EXPECT_EQ(table->Remove(old), nullptr);
    EXPECT_EQ(table->Peek(reused), fresh.get());
}

TEST(SlotTable, MadeUpValuesAndOtherTablesHandlesFindNothing) {
    auto table = std::make_unique<Table>();
    auto other = std::make_unique<OtherTable>();
    auto thing = std::make_shared<Thing>(Thing{3});
    Handle mine = table->Insert(thing);
    // The same object sits in both tables, so only the handle's own bits can tell that it belongs
    // elsewhere.
    Handle theirs = other->Insert(thing);
    const auto value = reinterpret_cast<std::uintptr_t>(mine);
    int local = 0;
    // The list mixes null, small and all-ones numbers, the real handle with bit 40 flipped or bit
    // 28 set, the other table's handle, and true addresses from stack and heap. The shift by 40
    // needs a 64-bit uintptr_t.
    for (Handle bogus :
         {Handle{}, Made(1), Made(0x3), Made(~std::uintptr_t{0}), Made(~std::uintptr_t{1}),
          Made(value ^ (std::uintptr_t{1} << 40)), Made(value | (std::uintptr_t{1} << 28)), theirs,
          reinterpret_cast<Handle>(&local), reinterpret_cast<Handle>(thing.get())}) {
        EXPECT_EQ(table->Peek(bogus), nullptr) << bogus;
        EXPECT_EQ(table->Find(bogus), nullptr) << bogus;
        EXPECT_EQ(table->Remove(bogus), nullptr) << bogus;
    }
    // None of the failed removals may have touched the real entry.
    EXPECT_EQ(table->Peek(mine), thing.get());
}

TEST(SlotTable, AFullTableRefusesAndTakesMoreOnceOneLeaves) {
    auto table = std::make_unique<Table>();
    std::vector<Handle> handles;
    // The table type holds four objects, so this loop fills it exactly.
    for (int i = 0; i < 4; ++i) handles.push_back(table->Insert(std::make_shared<Thing>(Thing{i})));
    for (Handle handle : handles) EXPECT_NE(handle, nullptr);
    // A full table answers with null and does not push out an older object.
    EXPECT_EQ(table->Insert(std::make_shared<Thing>(Thing{9})), nullptr);
    EXPECT_EQ(table->Insert(nullptr), nullptr);
    table->Remove(handles[2]);
    Handle again = table->Insert(std::make_shared<Thing>(Thing{10}));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(table->Peek(again)->value, 10);
    // The handles that stayed must still reach their own values after the refusal and the reuse.
    for (int i : {0, 1, 3}) EXPECT_EQ(table->Peek(handles[i])->value, i);
}

}  // namespace
