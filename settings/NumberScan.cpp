#include "settings/NumberScan.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

bool ScanInt(const char*& cursor, int& value) {
    char* end = nullptr;
    errno = 0;
    const long number = std::strtol(cursor, &end, 10);
    if (end == cursor || errno == ERANGE || number < INT_MIN || number > INT_MAX) return false;
    value = static_cast<int>(number);
    cursor = end;
    return true;
}

bool ScanReal(const char*& cursor, double& value) {
    char* end = nullptr;
    // Overflow comes back as an infinity; an underflow keeps strtod's nearest value, as "%lf" does.
    const double number = std::strtod(cursor, &end);
    if (end == cursor || !std::isfinite(number)) return false;
    value = number;
    cursor = end;
    return true;
}
