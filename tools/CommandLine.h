// Reading the words of a nimbolux-ifs command line: option values as numbers, sizes and engine
// names. Every reader reports a bad value as one line that names the option, so the commands can
// print it as it stands and exit.
#ifndef NIMBOLUX_TOOLS_COMMANDLINE_H
#define NIMBOLUX_TOOLS_COMMANDLINE_H

#include "render/WholeNumber.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tools {

// Walks the words after the command name; each Take* consumes the value words of one option.
class ArgumentCursor {
public:
    explicit ArgumentCursor(std::vector<std::string> words) : words(std::move(words)) {}

    bool AtEnd() const { return next >= words.size(); }
    const std::string& Next() { return words[next++]; }

    // The value word of `option`; fails with "OPTION: missing value" at the end.
    bool TakeWord(const std::string& option, std::string& value, std::string& error);
    bool TakeInteger(const std::string& option, std::int64_t min, std::int64_t max,
                     std::int64_t& value, std::string& error);
    bool TakeReal(const std::string& option, double& value, std::string& error);
    bool TakeSize(const std::string& option, int maxSide, int& width, int& height,
                  std::string& error);
    bool TakeColourSystem(const std::string& option, int& value, std::string& error);
    bool TakeRuleSystem(const std::string& option, int& value, std::string& error);

private:
    std::vector<std::string> words;
    std::size_t next = 0;
};

// Whole-word conversions; no leading or trailing blanks, no partial numbers.
using render::ParseInteger;
std::optional<double> ParseFiniteReal(const std::string& text);

// "a, b or c" of the names in a name table, for messages.
std::string ColourSystemChoices();
std::string RuleSystemChoices();

}  // namespace tools

#endif
