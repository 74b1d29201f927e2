// Handles to the engine's read-only name tables. A handle is constant-initialised and builds its
// table on first use, so static initialisers in any translation unit may look names up.
#ifndef NIMBOLUX_IFS_IFSNAMETABLE_H
#define NIMBOLUX_IFS_IFSNAMETABLE_H

#include <cstdint>

#include "foundation/DynAssoc.h"

// Compares two names byte by byte after turning a-z into A-Z; zero when they match. A null name
// matches only another null name.
int compareNames(const char* const& first, const char* const& second);

template <typename E>
class IFSNameTable {
public:
    using Table = DynAssoc<E, const char*>;

    constexpr explicit IFSNameTable(const Table& (*build)()) : table(build) {}

    // The tables are shared by every thread for the life of the process, so callers get only
    // read-only lookups: a slip such as `KeyOf(name) = Shade` does not compile, and the table
    // itself, whose records a const reference would still let one change, stays hidden.
    // The name of a value, or null when it has none.
    const char* const& ValueOf(const E& value) const { return table().ValueOf(value); }
    // The value of the first entry whose name matches, or -1.
    const E& KeyOf(const char* const& name) const { return table().KeyOf(name); }
    std::int32_t Count() const { return table().Count(); }

private:
    const Table& (*table)();
};

#endif
