#include "tools/CommandLine.h"

#include "IFS/IFS.h"
#include "IFS/IFSRULE.h"

#include <charconv>
#include <cmath>

namespace tools {

std::optional<double> ParseFiniteReal(const std::string& text) {
    double value = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin != end && *begin == '+') ++begin;
    auto [stop, problem] = std::from_chars(begin, end, value);
    if (problem != std::errc() || stop != end || begin == end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

namespace {

// Digits with an optional sign: a whole number, though perhaps too large for any range.
bool LooksWhole(const std::string& word) {
    const std::size_t first = !word.empty() && (word[0] == '-' || word[0] == '+') ? 1 : 0;
    return word.size() > first && word.find_first_not_of("0123456789", first) == std::string::npos;
}

}  // namespace

bool ArgumentCursor::TakeWord(const std::string& option, std::string& value, std::string& error) {
    if (AtEnd()) {
        error = option + ": missing value";
        return false;
    }
    value = Next();
    return true;
}

bool ArgumentCursor::TakeInteger(const std::string& option, std::int64_t min, std::int64_t max,
                                 std::int64_t& value, std::string& error) {
    std::string word;
    if (!TakeWord(option, word, error)) return false;
    std::optional<std::int64_t> number = ParseInteger(word);
    if (!number && !LooksWhole(word)) {
        error = option + ": not a whole number: '" + word + "'";
        return false;
    }
    if (!number || *number < min || *number > max) {
        error = option + ": " + word + " is out of range (" + std::to_string(min) + " to " +
                std::to_string(max) + ")";
        return false;
    }
    value = *number;
    return true;
}

bool ArgumentCursor::TakeReal(const std::string& option, double& value, std::string& error) {
    std::string word;
    if (!TakeWord(option, word, error)) return false;
    std::optional<double> number = ParseFiniteReal(word);
    if (!number) {
        error = option + ": not a finite number: '" + word + "'";
        return false;
    }
    value = *number;
    return true;
}

bool ArgumentCursor::TakeSize(const std::string& option, int maxSide, int& width, int& height,
                              std::string& error) {
    std::string word;
    if (!TakeWord(option, word, error)) return false;
    std::size_t cross = word.find_first_of("xX");
    std::optional<std::int64_t> w, h;
    if (cross != std::string::npos) {
        w = ParseInteger(word.substr(0, cross));
        h = ParseInteger(word.substr(cross + 1));
    }
    if (!w || !h) {
        error = option + ": expected WIDTHxHEIGHT, such as 1920x1080, not '" + word + "'";
        return false;
    }
    if (*w < 1 || *h < 1 || *w > maxSide || *h > maxSide) {
        error = option + ": " + word + ": width and height must be between 1 and " +
                std::to_string(maxSide);
        return false;
    }
    width = static_cast<int>(*w);
    height = static_cast<int>(*h);
    return true;
}

bool ArgumentCursor::TakeColourSystem(const std::string& option, int& value, std::string& error) {
    std::string word;
    if (!TakeWord(option, word, error)) return false;
    int found = colourSystemNames.KeyOf(word.c_str());
    if (found < 0) {
        error = option + ": unknown colour system '" + word + "' (choose " + ColourSystemChoices() +
                ")";
        return false;
    }
    value = found;
    return true;
}

bool ArgumentCursor::TakeRuleSystem(const std::string& option, int& value, std::string& error) {
    std::string word;
    if (!TakeWord(option, word, error)) return false;
    int found = ruleSystemNames.KeyOf(word.c_str());
    if (found < 0) {
        error =
            option + ": unknown rule system '" + word + "' (choose " + RuleSystemChoices() + ")";
        return false;
    }
    value = found;
    return true;
}

namespace {

template <typename Table, typename Enum>
std::string Choices(const Table& table, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (i > 0) text += i + 1 == count ? " or " : ", ";
        text += table.ValueOf(static_cast<Enum>(i));
    }
    return text;
}

}  // namespace

std::string ColourSystemChoices() {
    return Choices<decltype(colourSystemNames), IFSColourSystem>(colourSystemNames, 3);
}

std::string RuleSystemChoices() {
    return Choices<decltype(ruleSystemNames), IFSRuleSystem>(ruleSystemNames, 5);
}

}  // namespace tools
