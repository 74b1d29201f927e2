// MulDiv: the scaling helper font sizes and dialog units are computed with.
#include <windows.h>

#include <climits>
#include <cstdint>

int WINAPI MulDiv(int number, int numerator, int denominator) {
    if (denominator == 0) return -1;
    const std::int64_t product = static_cast<std::int64_t>(number) * numerator;
    const std::int64_t magnitude = (product < 0 ? -product : product);
    const std::int64_t divisor = denominator < 0 ? -static_cast<std::int64_t>(denominator)
                                                 : static_cast<std::int64_t>(denominator);
    std::int64_t result = (magnitude + divisor / 2) / divisor;
    if ((product < 0) != (denominator < 0)) result = -result;
    if (result > INT_MAX || result < INT_MIN) return -1;
    return static_cast<int>(result);
}
