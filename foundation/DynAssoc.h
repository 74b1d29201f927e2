// Small containers for two-way lookups: a growable array, a key/value pair, the abstract table
// interface with a default key and value for failed lookups, and its linear-scan implementation.
// Tables are tiny, so every search is a scan in insertion order and the first match wins.
// Nothing here throws: growth that cannot be done (no memory, or a count beyond 32 bits) makes
// Add return false and leaves the container as it was, as the foundation reports failures by
// value.
#ifndef NIMBOLUX_FOUNDATION_DYNASSOC_H
#define NIMBOLUX_FOUNDATION_DYNASSOC_H

#include <climits>
#include <cstdint>
#include <new>

template <typename T>
class DynArray {
public:
    // A step below 1 would never make room, so it counts as 1.
    explicit DynArray(std::int32_t growthStep)
        : items(nullptr), used(0), allocated(0), delta(growthStep < 1 ? 1 : growthStep) {}
    DynArray(const DynArray&) = delete;
    DynArray& operator=(const DynArray&) = delete;
    ~DynArray() { delete[] items; }

    // False, with nothing added, when the storage cannot grow.
    bool Add(const T& element) {
        if (used == allocated) {
            if (allocated > INT32_MAX - delta) return false;
            if (!Reallocate(allocated + delta)) return false;
        }
        items[used++] = element;
        return true;
    }

    T RemoveAt(std::int32_t index) {
        T removed = items[index];
        --used;
        for (std::int32_t i = index; i < used; ++i) items[i] = items[i + 1];
        return removed;
    }

    T& operator[](std::int32_t index) { return items[index]; }
    const T& operator[](std::int32_t index) const { return items[index]; }
    std::int32_t Count() const { return used; }
    std::int32_t Allocated() const { return allocated; }
    std::int32_t Delta() const { return delta; }

    std::int32_t Compact() {
        if (used == allocated) return used;
        if (used == 0) {
            delete[] items;
            items = nullptr;
            allocated = 0;
        } else {
            // Without memory for the smaller copy the larger storage simply stays.
            Reallocate(used);
        }
        return used;
    }

private:
    bool Reallocate(std::int32_t slots) {
        T* storage = new (std::nothrow) T[slots];
        if (!storage) return false;
        const std::int32_t keep = used < slots ? used : slots;  // Always used; tells GCC the bound.
        for (std::int32_t i = 0; i < keep; ++i) storage[i] = items[i];
        delete[] items;
        items = storage;
        allocated = slots;
        return true;
    }

    T* items;
    std::int32_t used;
    std::int32_t allocated;
    std::int32_t delta;
};

template <typename K, typename V>
struct Association {
    constexpr Association(const K& k, const V& v) : key(k), value(v) {}
    K key;
    V value;
};

template <typename K, typename V>
class AssocBase {
public:
    AssocBase(const K& defKey, const V& defValue) : defaultKey(defKey), defaultValue(defValue) {}
    virtual ~AssocBase() {}

    virtual std::int32_t Count() const = 0;
    // False, with nothing added, when the table cannot grow.
    virtual bool Add(const K& key, const V& value) = 0;
    virtual void Remove(const K& key) = 0;
    virtual std::int32_t Compact() = 0;
    virtual Association<K, V>* FindKey(const K& key) const = 0;
    virtual Association<K, V>* FindValue(const V& value) const = 0;

    V& ValueOf(const K& key) {
        Association<K, V>* found = FindKey(key);
        return found ? found->value : defaultValue;
    }
    K& KeyOf(const V& value) {
        Association<K, V>* found = FindValue(value);
        return found ? found->key : defaultKey;
    }
    const V& ValueOf(const K& key) const {
        const Association<K, V>* found = FindKey(key);
        return found ? found->value : defaultValue;
    }
    const K& KeyOf(const V& value) const {
        const Association<K, V>* found = FindValue(value);
        return found ? found->key : defaultKey;
    }

    K defaultKey;
    V defaultValue;
};

template <typename K, typename V>
class DynAssoc : public AssocBase<K, V> {
public:
    using KeyCompare = int (*)(const K&, const K&);
    using ValueCompare = int (*)(const V&, const V&);

    DynAssoc(const K& defKey, const V& defValue)
        : AssocBase<K, V>(defKey, defValue),
          pairs(8),
          keyCompare(&DefaultCompare<K>),
          valueCompare(&DefaultCompare<V>) {}

    // Either comparison may be null, meaning identity of the stored words.
    DynAssoc(const Association<K, V>* initial, std::int32_t count, const K& defKey,
             const V& defValue, KeyCompare keyCmp = nullptr, ValueCompare valueCmp = nullptr)
        : AssocBase<K, V>(defKey, defValue),
          pairs(8),
          keyCompare(keyCmp ? keyCmp : &DefaultCompare<K>),
          valueCompare(valueCmp ? valueCmp : &DefaultCompare<V>) {
        for (std::int32_t i = 0; i < count; ++i) this->Add(initial[i].key, initial[i].value);
    }

    DynAssoc(const DynAssoc&) = delete;
    DynAssoc& operator=(const DynAssoc&) = delete;

    ~DynAssoc() override {
        for (std::int32_t i = 0; i < pairs.Count(); ++i) delete pairs[i];
    }

    std::int32_t Count() const override { return pairs.Count(); }

    bool Add(const K& key, const V& value) override {
        Association<K, V>* pair = new (std::nothrow) Association<K, V>(key, value);
        if (!pair) return false;
        if (pairs.Add(pair)) return true;
        delete pair;
        return false;
    }

    void Remove(const K& key) override {
        for (std::int32_t i = 0; i < pairs.Count(); ++i) {
            if (keyCompare(pairs[i]->key, key) == 0) {
                delete pairs.RemoveAt(i);
                return;
            }
        }
    }

    std::int32_t Compact() override { return pairs.Compact(); }

    Association<K, V>* FindKey(const K& key) const override {
        for (std::int32_t i = 0; i < pairs.Count(); ++i)
            if (keyCompare(pairs[i]->key, key) == 0) return pairs[i];
        return nullptr;
    }

    Association<K, V>* FindValue(const V& value) const override {
        for (std::int32_t i = 0; i < pairs.Count(); ++i)
            if (valueCompare(pairs[i]->value, value) == 0) return pairs[i];
        return nullptr;
    }

    DynArray<Association<K, V>*> pairs;
    KeyCompare keyCompare;
    ValueCompare valueCompare;

private:
    template <typename T>
    static int DefaultCompare(const T& stored, const T& sought) {
        return stored == sought ? 0 : 1;
    }
};

#endif
