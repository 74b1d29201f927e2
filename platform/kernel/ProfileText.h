// The text of a private-profile file: "[section]" headers, "key=value" lines, ";" comments and
// anything else, which is kept but means nothing. Names match regardless of ASCII letter case
// and blanks around names and values do not count. Edits return the new text and keep every
// line they do not touch byte for byte.
#ifndef NIMBOLUX_PLATFORM_KERNEL_PROFILETEXT_H
#define NIMBOLUX_PLATFORM_KERNEL_PROFILETEXT_H

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::profile {

// The value of the first such key in the first section that has it, blanks trimmed, as written
// (quotes included).
std::optional<std::string_view> FindValue(std::string_view text, std::string_view section,
                                          std::string_view key);
// Each name once, in the order of first appearance, in its first spelling.
std::vector<std::string_view> SectionNames(std::string_view text);
std::vector<std::string_view> KeyNames(std::string_view text, std::string_view section);

// Names and values that could not be stored as one line of their kind.
bool IsValidSectionName(std::string_view section);
bool IsValidKeyName(std::string_view key);
bool IsValidValue(std::string_view value);

// Replaces the value of the key where it is, or adds the key at the end of the section, or
// adds the section at the end of the text.
std::string WithKeySet(std::string_view text, std::string_view section, std::string_view key,
                       std::string_view value);
std::string WithKeyDeleted(std::string_view text, std::string_view section, std::string_view key);
std::string WithSectionDeleted(std::string_view text, std::string_view section);

// Blanks: space, tab, carriage return, vertical tab and form feed.
std::string_view TrimBlanks(std::string_view text);

}  // namespace platform::profile

#endif
