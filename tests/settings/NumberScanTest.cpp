// The number scanner behind the pair and real settings: "%d"/"%lf" acceptance, but a number that
// does not fit is refused instead of wrapping or saturating.
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>

#include "CaseName.h"
#include "settings/NumberScan.h"

namespace {

struct ScanCase {
    const char* text;
    bool converted;
    double value;      // when converted
    const char* rest;  // what the cursor points at afterwards
};

const ScanCase intCases[] = {
    {"42", true, 42, ""},
    {" \t 42 rest", true, 42, " rest"},
    {"+7", true, 7, ""},
    {"-12x", true, -12, "x"},
    {"0x10", true, 0, "x10"},
    {"2147483647", true, INT_MAX, ""},
    {"-2147483648", true, INT_MIN, ""},
    {"2147483648", false, 0, "2147483648"},
    {"-2147483649", false, 0, "-2147483649"},
    {"99999999999999999999999", false, 0, "99999999999999999999999"},
    {"", false, 0, ""},
    {"   ", false, 0, "   "},
    {"- 1", false, 0, "- 1"},
    {"x1", false, 0, "x1"},
};

const ScanCase realCases[] = {
    {"0.5 2", true, 0.5, " 2"},   {"  -0.25", true, -0.25, ""},
    {"+3", true, 3, ""},          {".5", true, 0.5, ""},
    {"5.", true, 5, ""},          {"1e3x", true, 1000, "x"},
    {"2.5E-1", true, 0.25, ""},   {"1e-400", true, 0, ""},
    {"1e999", false, 0, "1e999"}, {"-1e999", false, 0, "-1e999"},
    {"inf", false, 0, "inf"},     {"-infinity", false, 0, "-infinity"},
    {"nan", false, 0, "nan"},     {"", false, 0, ""},
    {"half", false, 0, "half"},
};

// Names the row in test listings instead of dumping its bytes.
void PrintTo(const ScanCase& row, std::ostream* out) {
    *out << '"' << row.text << '"';
}

class IntScan : public ::testing::TestWithParam<ScanCase> {};
class RealScan : public ::testing::TestWithParam<ScanCase> {};

TEST_P(IntScan, AcceptsWhatFits) {
    const ScanCase& c = GetParam();
    const char* cursor = c.text;
    int value = -99;
    EXPECT_EQ(ScanInt(cursor, value), c.converted) << '"' << c.text << '"';
    EXPECT_EQ(value, c.converted ? static_cast<int>(c.value) : -99) << c.text;
    EXPECT_EQ(std::string(cursor), c.rest) << c.text;
}

TEST_P(RealScan, AcceptsFiniteNumbers) {
    const ScanCase& c = GetParam();
    const char* cursor = c.text;
    double value = -99;
    EXPECT_EQ(ScanReal(cursor, value), c.converted) << '"' << c.text << '"';
    EXPECT_EQ(value, c.converted ? c.value : -99) << c.text;
    EXPECT_EQ(std::string(cursor), c.rest) << c.text;
}

std::string ScanCaseName(const ::testing::TestParamInfo<ScanCase>& info) {
    return CaseName(info.index, info.param.text);
}

INSTANTIATE_TEST_SUITE_P(Settings, IntScan, ::testing::ValuesIn(intCases), ScanCaseName);
INSTANTIATE_TEST_SUITE_P(Settings, RealScan, ::testing::ValuesIn(realCases), ScanCaseName);

}  // namespace
