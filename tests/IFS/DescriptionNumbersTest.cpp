#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "IFS/DescriptionNumbers.h"

namespace {

struct RealCase {
    const char* text;
    NumberScan scan;
    double value;
    const char* rest;  // What is left after a converted number.
};

TEST(ScanReal, AcceptsDecimalNotation) {
    const RealCase cases[] = {
        {"1.5", NumberScan::Converted, 1.5, ""},
        {"  \t-2.25e1 x", NumberScan::Converted, -22.5, " x"},
        {"+7", NumberScan::Converted, 7, ""},
        {"-.5", NumberScan::Converted, -0.5, ""},
        {"5.", NumberScan::Converted, 5, ""},
        {"1e5e3", NumberScan::Converted, 1e5, "e3"},
        {"1.5.3", NumberScan::Converted, 1.5, ".3"},
        {"1-2", NumberScan::Converted, 1, "-2"},
        {"1e x", NumberScan::Converted, 1, " x"},  // An exponent marker without digits.
        {"1E+", NumberScan::Converted, 1, ""},
        {"2e-3", NumberScan::Converted, 0.002, ""},
        {"0x10", NumberScan::Converted, 0, "x10"},  // Decimal only.
        {"4.9e-324", NumberScan::Converted, 4.9e-324, ""},
        {"1#note", NumberScan::Converted, 1, "#note"},
        {"", NumberScan::Missing, 0, ""},
        {"   ", NumberScan::Missing, 0, ""},
        {".", NumberScan::Missing, 0, ""},
        {".e1", NumberScan::Missing, 0, ""},
        {"-", NumberScan::Missing, 0, ""},
        {"+-1", NumberScan::Missing, 0, ""},
        {"x1", NumberScan::Missing, 0, ""},
        {"1e400", NumberScan::Unfit, 0, ""},
        {"-1e400", NumberScan::Unfit, 0, ""},
        {"1e-400", NumberScan::Unfit, 0, ""},
        {"inf", NumberScan::Unfit, 0, ""},
        {"-Infinity", NumberScan::Unfit, 0, ""},
        {"NaN", NumberScan::Unfit, 0, ""},
        {"nan(0x1)", NumberScan::Unfit, 0, ""},
    };
    for (const RealCase& c : cases) {
        std::string_view text(c.text);
        double value = -12345;
        EXPECT_EQ(ScanReal(text, value), c.scan) << c.text;
        if (c.scan == NumberScan::Converted) {
            EXPECT_EQ(value, c.value) << c.text;
            EXPECT_EQ(text, c.rest) << c.text;
        } else {
            EXPECT_EQ(value, -12345) << c.text;
        }
    }
}

TEST(ScanReal, VeryLongNumbersConvertExactly) {
    std::string digits = "0." + std::string(5000, '0') + "1e5001";
    std::string_view text(digits);
    double value = 0;
    EXPECT_EQ(ScanReal(text, value), NumberScan::Converted);
    EXPECT_EQ(value, 1.0);
}

// Where the C library's scan is defined (decimal numbers that fit), both read the same.
TEST(ScanReal, AgreesWithTheCLibraryScan) {
    const char* texts[] = {
        "1 2 3", "-1.5e-3,2", " +.25 7", "3.14159265358979323846 1", "1e 2", "1e+ 2",
        "1ex 2", "12abc 1",   "0.1 0.2", "  9.999999999e307 1"};
    for (const char* text : texts) {
        double expected[2] = {0, 0};
        int expectedCount = std::sscanf(text, " %lg %lg", &expected[0], &expected[1]);
        std::string_view rest(text);
        double got[2] = {0, 0};
        int count = 0;
        while (count < 2 && ScanReal(rest, got[count]) == NumberScan::Converted) ++count;
        EXPECT_EQ(count, expectedCount) << text;
        for (int i = 0; i < count; ++i) EXPECT_EQ(got[i], expected[i]) << text;
    }
}

TEST(ScanInteger, DecimalIntegersThatFit) {
    struct Case {
        const char* text;
        NumberScan scan;
        std::int32_t value;
    };
    const Case cases[] = {
        {"255", NumberScan::Converted, 255},
        {"  -7x", NumberScan::Converted, -7},
        {"+12", NumberScan::Converted, 12},
        {"0012", NumberScan::Converted, 12},
        {"2147483647", NumberScan::Converted, 2147483647},
        {"-2147483648", NumberScan::Converted, INT32_MIN},
        {"2147483648", NumberScan::Unfit, 0},
        {"-2147483649", NumberScan::Unfit, 0},
        {"99999999999999999999999", NumberScan::Unfit, 0},
        {"1.5", NumberScan::Converted, 1},
        {"-", NumberScan::Missing, 0},
        {"- 5", NumberScan::Missing, 0},
        {"x", NumberScan::Missing, 0},
        {"", NumberScan::Missing, 0},
    };
    for (const Case& c : cases) {
        std::string_view text(c.text);
        std::int32_t value = -1;
        EXPECT_EQ(ScanInteger(text, value), c.scan) << c.text;
        if (c.scan == NumberScan::Converted) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

}  // namespace
