#include "IFS/DescriptionNumbers.h"

#include <charconv>
#include <system_error>

#include "IFS/DescriptionText.h"
#include "foundation/String.h"

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool StartsWithWord(std::string_view text, std::size_t at, std::string_view word) {
    if (text.size() - at < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (Lower(text[at + i]) != word[i]) return false;
    return true;
}

void SkipWhiteSpace(std::string_view& text) {
    std::size_t i = 0;
    while (i < text.size() && IsWhiteSpace(text[i])) ++i;
    text.remove_prefix(i);
}

std::size_t SkipDigits(std::string_view text, std::size_t at) {
    while (at < text.size() && IsDigit(text[at])) ++at;
    return at;
}

}  // namespace

NumberScan ScanInteger(std::string_view& text, std::int32_t& value) {
    SkipWhiteSpace(text);
    std::size_t at = 0;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    std::size_t digitsEnd = SkipDigits(text, at);
    if (digitsEnd == at) return NumberScan::Missing;
    std::int64_t magnitude = 0;
    for (std::size_t i = at; i < digitsEnd; ++i) {
        magnitude = magnitude * 10 + (text[i] - '0');
        if (magnitude > std::int64_t(INT32_MAX) + 1) return NumberScan::Unfit;
    }
    std::int64_t signedValue = negative ? -magnitude : magnitude;
    if (signedValue > INT32_MAX) return NumberScan::Unfit;
    value = static_cast<std::int32_t>(signedValue);
    text.remove_prefix(digitsEnd);
    return NumberScan::Converted;
}

NumberScan ScanReal(std::string_view& text, double& value) {
    SkipWhiteSpace(text);
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    if (StartsWithWord(text, at, "inf") || StartsWithWord(text, at, "nan"))
        return NumberScan::Unfit;

    // Mantissa: digits with an optional fraction, at least one digit in all.
    std::size_t intEnd = SkipDigits(text, at);
    std::size_t end = intEnd;
    if (end < text.size() && text[end] == '.') end = SkipDigits(text, end + 1);
    if (intEnd == at && end <= intEnd + 1) return NumberScan::Missing;

    // Exponent. Like the C library's scan, a marker without digits ("1e", "1e+") is consumed
    // and the number is its mantissa.
    std::size_t numberEnd = end;
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        std::size_t expAt = end + 1;
        if (expAt < text.size() && (text[expAt] == '+' || text[expAt] == '-')) ++expAt;
        std::size_t expEnd = SkipDigits(text, expAt);
        end = expEnd;
        if (expEnd > expAt) numberEnd = expEnd;
    }

    // from_chars takes no plus sign and ignores the locale.
    const char* first = text.data() + (text[0] == '+' ? 1 : 0);
    const char* last = text.data() + numberEnd;
    double parsed = 0.0;
    std::from_chars_result result = std::from_chars(first, last, parsed);
    if (result.ec == std::errc::result_out_of_range) return NumberScan::Unfit;
    if (result.ec != std::errc() || result.ptr != last) return NumberScan::Missing;
    value = parsed;
    text.remove_prefix(end);
    return NumberScan::Converted;
}

bool StartsWithReal(std::string_view text) {
    double ignored = 0.0;
    return ScanReal(text, ignored) != NumberScan::Missing;
}

std::string NumbersMissing(std::string_view rest, int converted, const char* expected) {
    SkipWhiteSpace(rest);
    if (!rest.empty()) return QuotedWord(rest) + " is not a number";
    return std::to_string(converted) + (converted == 1 ? " number, " : " numbers, ") + expected +
           " expected";
}
