// A help file of our plain-text format (docs/help-format.md), read into topics of paragraphs
// whose links point at other topics. A file that breaks a rule is refused as a whole, with its
// name, the line and what was wrong.
#ifndef NIMBOLUX_PLATFORM_HELP_HELPFILE_H
#define NIMBOLUX_PLATFORM_HELP_HELPFILE_H

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::help {

// A piece of a paragraph: plain text, or the shown text of a link to topic `target`.
struct HelpSpan {
    std::string text;
    int target = -1;  // index of the topic linked to; -1: plain text
};

// A paragraph to be wrapped, or a verbatim line kept as its own line with its indentation.
struct HelpBlock {
    bool verbatim = false;
    int indent = 0;  // in spaces, verbatim lines only
    std::vector<HelpSpan> spans;
};

struct HelpTopic {
    std::optional<std::uint32_t> context;
    std::string name;
    std::string title;
    std::vector<HelpBlock> blocks;
    int line = 0;  // of its header
};

struct HelpFile {
    std::vector<HelpTopic> topics;  // the first is the contents topic

    int FindContext(std::uint32_t context) const;  // -1 when no topic has it
    int FindName(std::string_view name) const;     // ignoring case; -1 when none
};

struct HelpReadResult {
    std::optional<HelpFile> file;  // empty when the file was refused
    int errorLine = 0;             // 0: the file as a whole
    std::string error;             // "NAME, line N: what was wrong"
};

// `fileName` names the file in error messages.
HelpReadResult ParseHelpText(std::string_view text, const std::string& fileName);

// Reads and parses the file at `path`; a file that cannot be read is an error without a line.
HelpReadResult ReadHelpFile(const std::string& path);

}  // namespace platform::help

#endif
