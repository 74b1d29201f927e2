/*
 * Turns help text into a HelpFile in two passes: the first goes line by line and collects topics,
 * blocks and spans, the second turns link targets into topic indices once the last topic is known.
 * ReadHelpFile loads the bytes and hands them to ParseHelpText, which runs a Parser on a local
 * HelpFile. The first rule broken ends the parse: a Failure passes up through the optional return
 * values, and Refused makes it a result that holds a message and no file.
 */
#include "help/HelpFile.h"

#include <strings.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace platform::help {

namespace {

// The limits are inclusive, since the tests use ">": a file of exactly 4194304 bytes passes. The
// error messages spell the limits out as text, so a change here needs the same change there.
constexpr std::size_t kMaxFileSize = 4 * 1024 * 1024;
constexpr std::size_t kMaxLineLength = 4096;
constexpr std::size_t kMaxNameLength = 64;
constexpr int kTabWidth = 4;
constexpr int kUnresolved = -2;  // a link's target while later topics are still unread

struct Failure {
    int line = 0;
    std::string what;
};

bool IsSpace(char c) {
    return c == ' ' || c == '\t';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool AllDigits(std::string_view text) {
    // Empty text is not a number, which also keeps ContextNumber from reading it as 0.
    if (text.empty()) return false;
    for (char c : text)
        if (!IsDigit(c)) return false;
    return true;
}

std::string_view TrimEnd(std::string_view text) {
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    return TrimEnd(text);
}

// Goes by value, not by spelling, so "007" and "7" are the same context and collide as duplicates.
std::optional<std::uint32_t> ContextNumber(std::string_view text) {
    if (!AllDigits(text)) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : text) {
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        // Testing after each digit stops the sum long before 64 bits could overflow: "4294967296"
        // is turned away at its last digit, "4294967295" still passes.
        if (value > 0xFFFFFFFFu) return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

bool NameCharacter(char c) {
    return IsDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '-';
}

// Empty when `name` can name a topic, else why not.
std::string NameProblem(std::string_view name) {
    // Appended, not `"text" + std::string`: GCC 12 at -O3 warns falsely (-Wrestrict) there.
    const std::string quoted = std::string("\"").append(name).append("\"");
    for (char c : name)
        if (!NameCharacter(c))
            return "the topic name " + quoted + " may hold only letters, digits, \"_\" and \"-\"";
    if (name.size() > kMaxNameLength)
        return "the topic name " + quoted + " is longer than 64 characters";
    if (AllDigits(name))
        return "the topic name " + quoted +
               " is all digits, which a link takes for a context number";
    // An empty name gets here too and counts as no problem, so Header and Spans turn empty text
    // away before they ask.
    return {};
}

// The next field of a header line, separated by spaces or tabs.
std::string_view NextField(std::string_view& rest) {
    while (!rest.empty() && IsSpace(rest.front())) rest.remove_prefix(1);
    std::size_t end = 0;
    while (end < rest.size() && !IsSpace(rest[end])) ++end;
    std::string_view field = rest.substr(0, end);
    // The separator after the field stays in `rest`, for the next call or a Trim to drop. When
    // nothing is left the field comes back empty, which Header takes as missing.
    rest.remove_prefix(end);
    return field;
}

// Good for one Run, because nothing resets `links` between runs. `text` is a view, so the caller's
// buffer must stay alive until Run returns.
class Parser {
public:
    explicit Parser(std::string_view text) : text(text) {}

    std::optional<Failure> Run(HelpFile& result) {
        file = &result;
        std::size_t start = 0;
        int number = 0;
        // A text that ends in a line break leaves `start` at its size, so no extra empty line
        // follows the last one.
        while (start < text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string_view::npos) end = text.size();
            std::string_view line = text.substr(start, end - start);
            // For CRLF files. A "\r" left in place has code 13 and would be refused by Line as a
            // control character.
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            start = end + 1;
            if (std::optional<Failure> failure = Line(line, ++number)) return failure;
        }
        if (file->topics.empty())
            return Failure{0,
                           "the file holds no topic (a topic begins with a line \".topic "
                           "CONTEXT NAME TITLE\")"};
        // Waits until the last line is read, because a link may point to a topic that stands
        // further down.
        return ResolveLinks();
    }

private:
    // Holds indices, not pointers: the vectors of topics, blocks and spans still grow while links
    // are collected, and growing moves their elements.
    struct PendingLink {
        std::size_t topic, block, span;
        std::string target;
        int line;
    };

    std::optional<Failure> Line(std::string_view line, int number) {
        if (line.size() > kMaxLineLength)
            return Failure{number, "the line is longer than 4096 characters"};
        for (char c : line) {
            // Where char is signed, bytes above 127 are negative and would pass for codes below 32
            // without this cast.
            const auto code = static_cast<unsigned char>(c);
            if (code < 32 && c != '\t')
                return Failure{number, "the line holds a control character (code " +
                                           std::to_string(code) + ")"};
        }
        // A comment line leaves `paragraphOpen` as it was, so a paragraph runs on across it. It
        // still has to pass the length and control character tests above.
        if (!line.empty() && line.front() == ';') return std::nullopt;
        if (!line.empty() && line.front() == '.') return Header(line, number);
        // Tested before the check for a missing topic, so blank lines may stand above the first
        // header.
        if (Trim(line).empty()) {
            paragraphOpen = false;
            return std::nullopt;
        }
        if (file->topics.empty())
            return Failure{number, "text stands before the first topic header"};
        HelpTopic& topic = file->topics.back();
        // Leading space makes the line a verbatim block of its own, even in the middle of a
        // paragraph.
        if (IsSpace(line.front())) {
            HelpBlock block;
            block.verbatim = true;
            std::size_t at = 0;
            // A tab counts as four columns wherever it stands, not up to the next tab stop: a
            // space and a tab give an indent of 5.
            for (; at < line.size() && IsSpace(line[at]); ++at)
                block.indent += line[at] == '\t' ? kTabWidth : 1;
            topic.blocks.push_back(std::move(block));
            // Text after a verbatim line has to start a new paragraph; otherwise it would be
            // appended to the verbatim block, which is now the last one.
            paragraphOpen = false;
            return Spans(TrimEnd(line.substr(at)), number);
        }
        if (paragraphOpen) {
            // Stands for the line break. The line before had its end trimmed, so the two lines are
            // joined by exactly one space.
            AppendText(topic.blocks.back(), " ");
        } else {
            topic.blocks.emplace_back();
            paragraphOpen = true;
        }
        return Spans(TrimEnd(line), number);
    }

    std::optional<Failure> Header(std::string_view line, int number) {
        constexpr std::string_view kTopic = ".topic";
        // The character after ".topic" must be a space or tab, so ".topics" is refused. A bare
        // ".topic" gets past this and fails below for its missing fields.
        if (line.substr(0, kTopic.size()) != kTopic ||
            (line.size() > kTopic.size() && !IsSpace(line[kTopic.size()])))
            return Failure{number,
                           "a line beginning with \".\" must be a topic header (\".topic "
                           "CONTEXT NAME TITLE\")"};
        // For ".topic 12 intro Getting started" the fields are "12" and "intro", and what remains,
        // trimmed, is the title "Getting started".
        std::string_view rest = line.substr(kTopic.size());
        const std::string_view context = NextField(rest);
        const std::string_view name = NextField(rest);
        const std::string_view title = Trim(rest);
        if (context.empty() || name.empty() || title.empty())
            return Failure{number,
                           "a topic header needs a context number (or \"-\"), a name and "
                           "a title: \".topic CONTEXT NAME TITLE\""};
        HelpTopic topic;
        topic.line = number;
        // With "-" the context stays empty, and several topics may go without one.
        if (context != "-") {
            topic.context = ContextNumber(context);
            if (!topic.context)
                return Failure{number, "the context number \"" + std::string(context) +
                                           "\" is not a whole number from 0 to 4294967295"};
            // The new topic is not in the file yet, so a hit here is an earlier topic and its line
            // can be named.
            const int other = file->FindContext(*topic.context);
            if (other >= 0)
                return Failure{number, "the context number " + std::string(context) +
                                           " is used twice (first on line " +
                                           std::to_string(file->topics[other].line) + ")"};
        }
        if (std::string problem = NameProblem(name); !problem.empty())
            return Failure{number, problem};
        // FindName ignores case, so "Intro" and "intro" count as the same name.
        const int other = file->FindName(name);
        if (other >= 0)
            return Failure{number, "the topic name \"" + std::string(name) +
                                       "\" is used twice (first on line " +
                                       std::to_string(file->topics[other].line) + ")"};
        topic.name = name;
        topic.title = title;
        file->topics.push_back(std::move(topic));
        // The new topic has no block yet. Were the paragraph still open, Line would append to the
        // last block of an empty list.
        paragraphOpen = false;
        return std::nullopt;
    }

    static void AppendText(HelpBlock& block, std::string_view piece) {
        if (piece.empty()) return;
        // A span with a target other than -1 is a link, including one still marked kUnresolved,
        // and the text after it must not become part of its shown text.
        if (block.spans.empty() || block.spans.back().target != -1) block.spans.emplace_back();
        block.spans.back().text.append(piece);
    }

    // The line's text and links, appended to the topic's last block.
    std::optional<Failure> Spans(std::string_view line, int number) {
        const std::size_t topicIndex = file->topics.size() - 1;
        // The reference holds for the whole call because spans are added below, but no blocks.
        HelpBlock& block = file->topics.back().blocks.back();
        std::size_t at = 0;
        // Each round takes the plain text up to a link and then the link. "See [[intro|the
        // start]]." gives the text "See ", a link to intro shown as "the start", and in the last
        // round the text ".".
        for (;;) {
            const std::size_t open = line.find("[[", at);
            AppendText(block, line.substr(at, open == std::string_view::npos ? open : open - at));
            if (open == std::string_view::npos) return std::nullopt;
            const std::size_t close = line.find("]]", open + 2);
            if (close == std::string_view::npos)
                return Failure{number, "a link \"[[\" is not closed with \"]]\" on its line"};
            const std::string_view inside = line.substr(open + 2, close - open - 2);
            const std::size_t bar = inside.find('|');
            if (bar != std::string_view::npos &&
                inside.find('|', bar + 1) != std::string_view::npos)
                return Failure{number, "a link holds more than one \"|\""};
            const std::string_view target = Trim(inside.substr(0, bar));
            if (target.empty()) return Failure{number, "a link names no topic"};
            // A target of digits skips NameProblem, which would refuse it for being all digits;
            // its range is tested next.
            if (!AllDigits(target) && !NameProblem(target).empty())
                return Failure{number, "the link target \"" + std::string(target) +
                                           "\" is neither a topic name nor a context number"};
            if (AllDigits(target) && !ContextNumber(target))
                return Failure{number, "the link's context number \"" + std::string(target) +
                                           "\" is not a whole number from 0 to 4294967295"};
            HelpSpan span;
            span.target = kUnresolved;
            if (bar != std::string_view::npos) {
                span.text = Trim(inside.substr(bar + 1));
                // Empty text is how ResolveLinks recognizes a link without "|", which it shows
                // under the title of its topic. An explicit empty text would be mistaken for that.
                if (span.text.empty())
                    return Failure{number, "the link to \"" + std::string(target) +
                                               "\" has an empty text after \"|\""};
            }
            block.spans.push_back(std::move(span));
            links.push_back(PendingLink{topicIndex, file->topics.back().blocks.size() - 1,
                                        block.spans.size() - 1, std::string(target), number});
            at = close + 2;
        }
    }

    std::optional<Failure> ResolveLinks() {
        for (const PendingLink& link : links) {
            // ContextNumber can be dereferenced here because Spans refused the digit targets that
            // do not convert.
            const int target = AllDigits(link.target)
                                   ? file->FindContext(*ContextNumber(link.target))
                                   : file->FindName(link.target);
            // Links are resolved in reading order, so the failure names the first bad one. After
            // success no span is left at kUnresolved.
            if (target < 0)
                return Failure{link.line,
                               "the link to \"" + link.target + "\" names no topic of this file"};
            HelpSpan& span = file->topics[link.topic].blocks[link.block].spans[link.span];
            span.target = target;
            if (span.text.empty()) span.text = file->topics[static_cast<std::size_t>(target)].title;
        }
        return std::nullopt;
    }

    std::string_view text;
    HelpFile* file = nullptr;
    bool paragraphOpen = false;
    std::vector<PendingLink> links;
};

HelpReadResult Refused(const std::string& fileName, const Failure& failure) {
    HelpReadResult result;
    result.errorLine = failure.line;
    result.error = fileName;
    if (failure.line > 0) result.error += ", line " + std::to_string(failure.line);
    result.error += ": " + failure.what;
    return result;
}

struct FileClose {
    void operator()(std::FILE* stream) const { std::fclose(stream); }
};

}  // namespace

int HelpFile::FindContext(std::uint32_t context) const {
    // A topic without a context holds an empty optional, which equals no number, not even 0.
    for (std::size_t i = 0; i < topics.size(); ++i)
        if (topics[i].context == context) return static_cast<int>(i);
    return -1;
}

int HelpFile::FindName(std::string_view name) const {
    // strcasecmp needs a terminated string, which a view does not promise.
    const std::string wanted(name);
    for (std::size_t i = 0; i < topics.size(); ++i)
        if (strcasecmp(topics[i].name.c_str(), wanted.c_str()) == 0) return static_cast<int>(i);
    return -1;
}

HelpReadResult ParseHelpText(std::string_view text, const std::string& fileName) {
    if (text.size() > kMaxFileSize)
        return Refused(fileName, Failure{0, "the file is larger than 4 MB"});
    // Filled locally and moved into the result on success, so a refused text leaves no half-read
    // topics behind.
    HelpFile file;
    Parser parser(text);
    if (std::optional<Failure> failure = parser.Run(file)) return Refused(fileName, *failure);
    HelpReadResult result;
    result.file = std::move(file);
    return result;
}

HelpReadResult ReadHelpFile(const std::string& path) {
    // Binary mode passes the bytes through unchanged; Run deals with the "\r" of CRLF line ends.
    std::unique_ptr<std::FILE, FileClose> stream(std::fopen(path.c_str(), "rb"));
    if (!stream)
        return Refused(path, Failure{0, std::string("the file cannot be read (") +
                                            std::strerror(errno) + ")"});
    std::string text;
    char buffer[65536];
    for (;;) {
        const std::size_t got = std::fread(buffer, 1, sizeof buffer, stream.get());
        text.append(buffer, got);
        // Tested inside the loop, so a huge file is given up at most one buffer past the limit
        // instead of being read to its end.
        if (text.size() > kMaxFileSize)
            return Refused(path, Failure{0, "the file is larger than 4 MB"});
        // A short read means the end or an error, which ferror tells apart below. A file of
        // exactly 65536 bytes takes a second read that gets 0.
        if (got < sizeof buffer) break;
    }
    // Without this test, the part read before an error would be parsed as if it were the complete
    // file.
    if (std::ferror(stream.get()))
        return Refused(path, Failure{0, "the file cannot be read (a read error)"});
    return ParseHelpText(text, path);
}

}  // namespace platform::help
