#include "kernel/ProfileText.h"

#include <algorithm>

namespace platform::profile {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

char FoldCase(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return FoldCase(x) == FoldCase(y);
           });
}

enum class LineKind { Section, Key, Other };

// One line of the text: [begin, contentEnd) is its content, [contentEnd, end) its line break.
struct Line {
    std::size_t begin = 0;
    std::size_t contentEnd = 0;
    std::size_t end = 0;
    LineKind kind = LineKind::Other;
    std::string_view name;       // section or key name, trimmed
    std::string_view value;      // key value, trimmed
    std::size_t valueBegin = 0;  // where the value's text starts (after "=" and blanks)
};

Line ParseLine(std::string_view text, std::size_t begin) {
    Line line;
    line.begin = begin;
    std::size_t newline = text.find('\n', begin);
    line.end = newline == std::string_view::npos ? text.size() : newline + 1;
    line.contentEnd = newline == std::string_view::npos ? text.size() : newline;
    if (line.contentEnd > begin && text[line.contentEnd - 1] == '\r') --line.contentEnd;

    std::string_view content = text.substr(begin, line.contentEnd - begin);
    std::string_view trimmed = TrimBlanks(content);
    if (trimmed.empty() || trimmed.front() == ';') return line;
    if (trimmed.front() == '[') {
        std::string_view inner = trimmed.substr(1);
        inner = inner.substr(0, inner.find(']'));
        line.kind = LineKind::Section;
        line.name = TrimBlanks(inner);
        return line;
    }
    std::size_t equals = content.find('=');
    if (equals == std::string_view::npos) return line;
    line.name = TrimBlanks(content.substr(0, equals));
    if (line.name.empty()) return line;
    line.kind = LineKind::Key;
    std::size_t valueBegin = equals + 1;
    while (valueBegin < content.size() && IsBlank(content[valueBegin])) ++valueBegin;
    line.valueBegin = begin + valueBegin;
    line.value = TrimBlanks(content.substr(valueBegin));
    return line;
}

// Calls visit(line, inSection) for every line; inSection tells whether the line lies in a
// section named `section` (its header included).
template <typename Visit>
void ForEachLine(std::string_view text, std::string_view section, Visit visit) {
    bool inSection = false;
    for (std::size_t at = 0; at < text.size();) {
        Line line = ParseLine(text, at);
        if (line.kind == LineKind::Section) inSection = SameName(line.name, section);
        if (!visit(line, inSection)) return;
        at = line.end;
    }
}

void AddUnique(std::vector<std::string_view>& names, std::string_view name) {
    for (std::string_view known : names)
        if (SameName(known, name)) return;
    names.push_back(name);
}

// The line break the file already uses, so that added lines match it.
std::string_view LineBreakOf(std::string_view text) {
    std::size_t newline = text.find('\n');
    return (newline != std::string_view::npos && newline > 0 && text[newline - 1] == '\r') ? "\r\n"
                                                                                           : "\n";
}

bool HasLineBreak(std::string_view name) {
    return name.find_first_of("\r\n") != std::string_view::npos;
}

// The text without the lines for which drop(line, inSection) is true.
template <typename Drop>
std::string WithoutLines(std::string_view text, std::string_view section, Drop drop) {
    std::string result;
    result.reserve(text.size());
    ForEachLine(text, section, [&](const Line& line, bool inSection) {
        if (!drop(line, inSection)) result.append(text.substr(line.begin, line.end - line.begin));
        return true;
    });
    return result;
}

}  // namespace

std::string_view TrimBlanks(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

std::optional<std::string_view> FindValue(std::string_view text, std::string_view section,
                                          std::string_view key) {
    section = TrimBlanks(section);
    key = TrimBlanks(key);
    std::optional<std::string_view> found;
    ForEachLine(text, section, [&](const Line& line, bool inSection) {
        if (inSection && line.kind == LineKind::Key && SameName(line.name, key)) {
            found = line.value;
            return false;
        }
        return true;
    });
    return found;
}

std::vector<std::string_view> SectionNames(std::string_view text) {
    std::vector<std::string_view> names;
    ForEachLine(text, {}, [&](const Line& line, bool) {
        // An empty name ("[]") would read as the end of the list.
        if (line.kind == LineKind::Section && !line.name.empty()) AddUnique(names, line.name);
        return true;
    });
    return names;
}

std::vector<std::string_view> KeyNames(std::string_view text, std::string_view section) {
    section = TrimBlanks(section);
    std::vector<std::string_view> names;
    ForEachLine(text, section, [&](const Line& line, bool inSection) {
        if (inSection && line.kind == LineKind::Key) AddUnique(names, line.name);
        return true;
    });
    return names;
}

bool IsValidSectionName(std::string_view section) {
    return !HasLineBreak(section) && section.find(']') == std::string_view::npos;
}

bool IsValidKeyName(std::string_view key) {
    key = TrimBlanks(key);
    return !key.empty() && !HasLineBreak(key) && key.find('=') == std::string_view::npos &&
           key.front() != '[' && key.front() != ';';
}

bool IsValidValue(std::string_view value) {
    return !HasLineBreak(value);
}

std::string WithKeySet(std::string_view text, std::string_view section, std::string_view key,
                       std::string_view value) {
    section = TrimBlanks(section);
    key = TrimBlanks(key);
    std::string_view lineBreak = LineBreakOf(text);
    bool sectionFound = false;
    std::optional<Line> keyLine;
    std::size_t insertAt = 0;  // after the last non-blank line of the first matching section
    ForEachLine(text, section, [&](const Line& line, bool inSection) {
        if (!inSection) return !sectionFound;  // the first matching section has ended
        if (line.kind == LineKind::Key && SameName(line.name, key)) {
            keyLine = line;
            return false;
        }
        sectionFound = true;
        if (!TrimBlanks(text.substr(line.begin, line.contentEnd - line.begin)).empty())
            insertAt = line.end;
        return true;
    });

    std::string result;
    result.reserve(text.size() + section.size() + key.size() + value.size() + 8);
    if (keyLine) {
        // Keep the line's own spelling and spacing up to the value.
        result.append(text.substr(0, keyLine->valueBegin));
        result.append(value);
        result.append(text.substr(keyLine->contentEnd));
        return result;
    }
    std::string entry;
    entry.append(key).append("=").append(value).append(lineBreak);
    if (sectionFound) {
        result.append(text.substr(0, insertAt));
        // The section's last line may end the file without a line break.
        if (insertAt > 0 && text[insertAt - 1] != '\n') result.append(lineBreak);
        result.append(entry);
        result.append(text.substr(insertAt));
        return result;
    }
    result.append(text);
    if (!text.empty() && text.back() != '\n') result.append(lineBreak);
    if (!TrimBlanks(text).empty()) result.append(lineBreak);
    result.append("[").append(section).append("]").append(lineBreak);
    result.append(entry);
    return result;
}

std::string WithKeyDeleted(std::string_view text, std::string_view section, std::string_view key) {
    key = TrimBlanks(key);
    return WithoutLines(text, TrimBlanks(section), [&](const Line& line, bool inSection) {
        return inSection && line.kind == LineKind::Key && SameName(line.name, key);
    });
}

std::string WithSectionDeleted(std::string_view text, std::string_view section) {
    return WithoutLines(text, TrimBlanks(section),
                        [](const Line&, bool inSection) { return inSection; });
}

}  // namespace platform::profile
