// The number scanner of the description format. It accepts what " %d" and " %lg" accept for
// decimal numbers (white space first, then sign, digits, fraction, exponent; the scan of the
// next number starts right after the last one), but never overflows: a number that does not fit
// an int32 or a finite double, and "inf" or "nan", come back as Unfit.
#ifndef NIMBOLUX_IFS_DESCRIPTIONNUMBERS_H
#define NIMBOLUX_IFS_DESCRIPTIONNUMBERS_H

#include <cstdint>
#include <string>
#include <string_view>

enum class NumberScan { Converted, Missing, Unfit };

// Each call consumes what it converted from the front of `text`.
NumberScan ScanInteger(std::string_view& text, std::int32_t& value);
NumberScan ScanReal(std::string_view& text, double& value);

// Whether a number (finite or not) follows in `text`: the test for numbers beyond the last one
// a line takes.
bool StartsWithReal(std::string_view text);

// What a line lacks when its next number is missing after `converted` of `expected` numbers:
// "'abc' is not a number" when a text stands there, else "3 numbers, 4 expected".
std::string NumbersMissing(std::string_view rest, int converted, const char* expected);

#endif
