#include "IFS/IFSNameTable.h"

namespace {

int ToUpper(char c) {
    unsigned char byte = static_cast<unsigned char>(c);
    return (byte >= 'a' && byte <= 'z') ? byte - 'a' + 'A' : byte;
}

}  // namespace

int compareNames(const char* const& first, const char* const& second) {
    if (first == nullptr || second == nullptr) return first == second ? 0 : (first ? 1 : -1);
    const char* a = first;
    const char* b = second;
    for (;; ++a, ++b) {
        int difference = ToUpper(*a) - ToUpper(*b);
        if (difference != 0 || *a == '\0') return difference;
    }
}
