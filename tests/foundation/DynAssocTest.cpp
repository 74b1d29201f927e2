#include "foundation/DynAssoc.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>

namespace {

int CompareIgnoringCase(const char* const& a, const char* const& b) {
    return strcasecmp(a, b);
}

TEST(DynArray, GrowsByItsStep) {
    DynArray<int> array(8);
    EXPECT_EQ(array.Allocated(), 0);
    for (int i = 0; i < 8; ++i) array.Add(i);
    EXPECT_EQ(array.Allocated(), 8);
    array.Add(8);
    EXPECT_EQ(array.Allocated(), 16);
    EXPECT_EQ(array.Count(), 9);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(array[i], i);
}

TEST(DynArray, RemoveAtMovesLaterElementsDownAndKeepsStorage) {
    DynArray<int> array(8);
    for (int i = 0; i < 5; ++i) array.Add(i * 10);
    EXPECT_EQ(array.RemoveAt(1), 10);
    EXPECT_EQ(array.Count(), 4);
    EXPECT_EQ(array[1], 20);
    EXPECT_EQ(array[3], 40);
    EXPECT_EQ(array.Allocated(), 8);
}

TEST(DynArray, CompactFitsStorageAndStaysUsable) {
    DynArray<int> array(8);
    for (int i = 0; i < 3; ++i) array.Add(i);
    EXPECT_EQ(array.Compact(), 3);
    EXPECT_EQ(array.Allocated(), 3);
    EXPECT_EQ(array[2], 2);
    for (int i = 0; i < 3; ++i) array.RemoveAt(0);
    EXPECT_EQ(array.Compact(), 0);
    EXPECT_EQ(array.Allocated(), 0);
    array.Add(7);
    EXPECT_EQ(array.Allocated(), 8);
    EXPECT_EQ(array[0], 7);
}

TEST(DynArray, NonPositiveStepStillGrows) {
    DynArray<int> array(0);
    array.Add(1);
    array.Add(2);
    EXPECT_EQ(array.Count(), 2);
    EXPECT_EQ(array[1], 2);
}

struct NameTable : ::testing::Test {
    static constexpr Association<int, const char*> names[3] = {
        {0, "Solid"}, {1, "Shade"}, {2, "Intensity"}};
};

TEST_F(NameTable, LookupsAndDefaults) {
    DynAssoc<int, const char*> table(names, 3, -1, nullptr, nullptr, CompareIgnoringCase);
    EXPECT_EQ(table.Count(), 3);
    EXPECT_STREQ(table.ValueOf(2), "Intensity");
    EXPECT_EQ(table.ValueOf(3), nullptr);
    EXPECT_EQ(table.KeyOf("shade"), 1);
    EXPECT_EQ(table.KeyOf("Shaded"), -1);
}

TEST_F(NameTable, DefaultValueComparisonIsIdentity) {
    DynAssoc<int, const char*> table(names, 3, -1, nullptr);
    char copy[] = "Solid";
    EXPECT_EQ(table.KeyOf(copy), -1);
    EXPECT_EQ(table.KeyOf(names[0].value), 0);
}

TEST(DynAssoc, EarlierPairsShadowLaterOnes) {
    DynAssoc<void*, int*> table(nullptr, nullptr);
    int first = 1, second = 2;
    void* key = &first;
    table.Add(key, &first);
    table.Add(key, &second);
    EXPECT_EQ(table.Count(), 2);
    EXPECT_EQ(table.ValueOf(key), &first);
    table.Remove(key);
    EXPECT_EQ(table.ValueOf(key), &second);
    table.Remove(key);
    EXPECT_EQ(table.ValueOf(key), nullptr);
    table.Remove(key);  // Absent: nothing happens.
    EXPECT_EQ(table.Count(), 0);
}

TEST(DynAssoc, NinthAddGrowsAndRemoveKeepsStorage) {
    DynAssoc<long, long> table(-1, -1);
    for (long i = 0; i < 9; ++i) table.Add(i, i * i);
    EXPECT_EQ(table.pairs.Allocated(), 16);
    table.Remove(4);
    EXPECT_EQ(table.pairs.Allocated(), 16);
    EXPECT_EQ(table.ValueOf(5), 25);
    EXPECT_EQ(table.KeyOf(64), 8);
    EXPECT_EQ(table.Compact(), 8);
    EXPECT_EQ(table.pairs.Allocated(), 8);
}

TEST(DynAssoc, StoredPairIsTheFirstOperand) {
    static long seenStored, seenSought;
    auto record = [](const long& stored, const long& sought) {
        seenStored = stored;
        seenSought = sought;
        return 1;
    };
    Association<long, long> pair(10, 20);
    DynAssoc<long, long> table(&pair, 1, -1, -1, record, record);
    table.FindKey(99);
    EXPECT_EQ(seenStored, 10);
    EXPECT_EQ(seenSought, 99);
    table.FindValue(98);
    EXPECT_EQ(seenStored, 20);
    EXPECT_EQ(seenSought, 98);
}

// An element whose storage can never be had, as when the memory is exhausted.
struct Unallocatable {
    static void* operator new[](std::size_t, const std::nothrow_t&) noexcept { return nullptr; }
    bool operator==(const Unallocatable&) const = default;
    int value = 0;
};

TEST(DynArray, GrowthThatCannotBeDoneFailsWithoutThrowingAndChangesNothing) {
    DynArray<Unallocatable> array(8);
    bool added = true;
    EXPECT_NO_THROW(added = array.Add(Unallocatable{}));
    EXPECT_FALSE(added);
    EXPECT_EQ(array.Count(), 0);
    EXPECT_EQ(array.Allocated(), 0);

    DynArray<int> ints(8);
    EXPECT_TRUE(ints.Add(1));
    EXPECT_EQ(ints[0], 1);
}

}  // namespace

// A pair that cannot be allocated: the table's Add must fail and leave the table as it was.
template <>
struct Association<int, Unallocatable> {
    Association(const int& k, const Unallocatable& v) : key(k), value(v) {}
    static void* operator new(std::size_t, const std::nothrow_t&) noexcept { return nullptr; }
    int key;
    Unallocatable value;
};

namespace {

TEST(DynAssoc, APairThatCannotBeAllocatedIsNotAdded) {
    DynAssoc<int, Unallocatable> table(-1, Unallocatable{});
    bool added = true;
    EXPECT_NO_THROW(added = table.Add(1, Unallocatable{}));
    EXPECT_FALSE(added);
    EXPECT_EQ(table.Count(), 0);
    EXPECT_EQ(table.FindKey(1), nullptr);
}

}  // namespace
