// The help file reader: topics, paragraphs, verbatim lines and links of a good file, and a
// malformed file refused with its name, line and what was wrong.
#include "help/HelpFile.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

using namespace platform::help;

namespace {

constexpr const char* kGood =
    "; A comment before the first topic.\r\n"
    "\r\n"
    ".topic - contents  Nimbolux Help  \r\n"
    "Nimbolux fills the screen\r\n"
    "with fractals.\r\n"
    "\r\n"
    " [[settings|The settings dialog]]\r\n"
    "\t[[256]] and more\r\n"
    "; a comment inside a topic\r\n"
    ".topic 256 settings The settings dialog\r\n"
    "Back to the [[CONTENTS]].\r\n"
    "  two  spaces  kept\r\n"
    ".topic 0007 empty An empty topic\r\n";

// Puts links in angle brackets so that a block's text and its links can be checked as one string.
// A negative target marks plain text.
std::string Text(const HelpBlock& block) {
    std::string text;
    for (const HelpSpan& span : block.spans)
        text += span.target >= 0 ? "<" + span.text + ">" : span.text;
    return text;
}

TEST(HelpFile, TopicsParagraphsVerbatimLinesAndLinks) {
    HelpReadResult read = ParseHelpText(kGood, "GOOD.HLP");
    // Must hold before the file is used: on failure there is only an error and no file to
    // dereference.
    ASSERT_TRUE(read.file) << read.error;
    const HelpFile& file = *read.file;
    ASSERT_EQ(file.topics.size(), 3u);

    const HelpTopic& contents = file.topics[0];
    EXPECT_FALSE(contents.context);
    EXPECT_EQ(contents.name, "contents");
    EXPECT_EQ(contents.title, "Nimbolux Help");
    EXPECT_EQ(contents.line, 3);
    ASSERT_EQ(contents.blocks.size(), 3u);
    EXPECT_FALSE(contents.blocks[0].verbatim);
    // Neighbouring lines that start at the margin flow into one paragraph, joined by a single
    // blank; the empty line ends it.
    EXPECT_EQ(Text(contents.blocks[0]), "Nimbolux fills the screen with fractals.");
    // A line that starts with a blank or tab is kept as a block of its own, with the leading space
    // turned into an indent. One blank counts 1 and the tab 4.
    EXPECT_TRUE(contents.blocks[1].verbatim);
    EXPECT_EQ(contents.blocks[1].indent, 1);
    EXPECT_EQ(Text(contents.blocks[1]), "<The settings dialog>");
    // A target is the topic's position in the file, not its context number: topic 256 is the
    // second one, so its target is 1.
    EXPECT_EQ(contents.blocks[1].spans[0].target, 1);
    EXPECT_EQ(contents.blocks[2].indent, 4);
    EXPECT_EQ(Text(contents.blocks[2]), "<The settings dialog> and more")
        << "a link without text shows the title";

    const HelpTopic& settings = file.topics[1];
    EXPECT_EQ(settings.context, 256u);
    EXPECT_EQ(settings.title, "The settings dialog");
    ASSERT_EQ(settings.blocks.size(), 2u);
    EXPECT_EQ(Text(settings.blocks[0]), "Back to the <Nimbolux Help>.");
    // The link is the second span, after the plain "Back to the ".
    EXPECT_EQ(settings.blocks[0].spans[1].target, 0) << "names ignore case";
    EXPECT_EQ(Text(settings.blocks[1]), "two  spaces  kept");
    EXPECT_EQ(settings.blocks[1].indent, 2);

    EXPECT_EQ(file.topics[2].context, 7u);
    EXPECT_TRUE(file.topics[2].blocks.empty());
}

TEST(HelpFile, TopicsAreFoundByContextAndByNameIgnoringCase) {
    HelpReadResult read = ParseHelpText(kGood, "GOOD.HLP");
    ASSERT_TRUE(read.file);
    EXPECT_EQ(read.file->FindContext(256), 1);
    EXPECT_EQ(read.file->FindContext(7), 2);
    // The first topic has no context at all, which must not be mistaken for context 0.
    EXPECT_EQ(read.file->FindContext(0), -1);
    EXPECT_EQ(read.file->FindName("Settings"), 1);
    EXPECT_EQ(read.file->FindName("EMPTY"), 2);
    EXPECT_EQ(read.file->FindName("missing"), -1);
}

TEST(HelpFile, MalformedFilesAreRefusedWithTheirLine) {
    struct Case {
        const char* name;
        std::string text;
        int line;
        const char* says;
    } cases[] = {
        {"Empty", "", 0, "holds no topic"},
        {"OnlyComments", "; nothing\n\n", 0, "holds no topic"},
        {"TextFirst", "\nHello\n.topic 1 a A\n", 2, "before the first topic"},
        {"UnknownDirective", ".topic 1 a A\n.Topic 2 b B\n", 2, "must be a topic header"},
        {"GluedDirective", ".topics 1 a A\n", 1, "must be a topic header"},
        {"NoTitle", ".topic 1 a A\n.topic 2 b   \n", 2, "needs a context number"},
        {"BareHeader", ".topic\n", 1, "needs a context number"},
        {"BadContext", ".topic 12x a A\n", 1, "\"12x\" is not a whole number"},
        {"NegativeContext", ".topic -5 a A\n", 1, "\"-5\" is not a whole number"},
        {"HugeContext", ".topic 4294967296 a A\n", 1, "\"4294967296\" is not a whole number"},
        {"BadName", ".topic 1 a.b A\n", 1, "may hold only letters"},
        {"DigitName", ".topic 1 123 A\n", 1, "all digits"},
        {"LongName", ".topic 1 " + std::string(65, 'n') + " A\n", 1, "longer than 64"},
        {"SameName", ".topic 1 a A\n\n.topic 2 A B\n", 3, "\"A\" is used twice (first on line 1)"},
        {"SameContext", ".topic 9 a A\n.topic 9 b B\n", 2, "9 is used twice (first on line 1)"},
        {"OpenLink", ".topic 1 a A\nsee [[a\nthere]]\n", 2, "not closed"},
        {"EmptyLink", ".topic 1 a A\nsee [[ ]]\n", 2, "names no topic"},
        {"EmptyLinkText", ".topic 1 a A\nsee [[a|]]\n", 2, "empty text"},
        {"TwoBars", ".topic 1 a A\nsee [[a|b|c]]\n", 2, "more than one"},
        {"OddTarget", ".topic 1 a A\nsee [[a b]]\n", 2, "neither a topic name"},
        {"UnknownName", ".topic 1 a A\nok [[a]]\n\nsee [[b]]\n", 4, "\"b\" names no topic"},
        {"UnknownContext", ".topic 1 a A\nsee [[2]]\n", 2, "\"2\" names no topic"},
        {"HugeLinkContext", ".topic 1 a A\nsee [[99999999999]]\n", 2, "not a whole number"},
        {"ControlCharacter", ".topic 1 a A\nbell\a\n", 2, "control character (code 7)"},
        {"LoneCarriageReturn", ".topic 1 a A\nx\ry\n", 2, "control character (code 13)"},
        {"Nul", std::string(".topic 1 a A\nx\0y\n", 17), 2, "control character (code 0)"},
        {"LongLine", ".topic 1 a A\n" + std::string(4097, 'x') + "\n", 2, "longer than 4096"},
        {"HugeFile", ".topic 1 a A\n" + std::string(4 * 1024 * 1024, '\n'), 0, "larger than 4 MB"},
    };
    for (const Case& c : cases) {
        // Adds the case's name to any failure below, as all cases share these lines.
        SCOPED_TRACE(c.name);
        HelpReadResult read = ParseHelpText(c.text, "BAD.HLP");
        EXPECT_FALSE(read.file);
        EXPECT_EQ(read.errorLine, c.line);
        const std::string where =
            c.line ? "BAD.HLP, line " + std::to_string(c.line) + ": " : "BAD.HLP: ";
        EXPECT_EQ(read.error.rfind(where, 0), 0u) << read.error;
        EXPECT_NE(read.error.find(c.says), std::string::npos) << read.error;
    }
}

TEST(HelpFile, LinksMayPointForwardAndLatin1TextIsKept) {
    // The link comes before its topic's header, so names can be resolved only once all headers are
    // known. In the literal, each hex escape ends where a character that is no hex digit follows,
    // such as the t.
    HelpReadResult read =
        ParseHelpText(".topic 1 a A\nsee [[later|\xE9t\xE9]] caf\xE9\n.topic 2 later L\n", "X");
    ASSERT_TRUE(read.file) << read.error;
    EXPECT_EQ(Text(read.file->topics[0].blocks[0]), "see <\xE9t\xE9> caf\xE9");
    EXPECT_EQ(read.file->topics[0].blocks[0].spans[1].target, 1);
}

TEST(HelpFile, ReadingAFileNamesItsPath) {
    // mkdtemp writes the final name over the Xs, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/nimbolux-help-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string directory = pattern;
    const std::string good = directory + "/GOOD.HLP";
    const std::string bad = directory + "/BAD.HLP";
    // The temporary stream closes at the end of the statement, so the text is on disk before it is
    // read back.
    std::ofstream(good) << kGood;
    std::ofstream(bad) << ".topic 1 a A\n.topic 1 b B\n";

    HelpReadResult read = ReadHelpFile(good);
    ASSERT_TRUE(read.file) << read.error;
    EXPECT_EQ(read.file->topics.size(), 3u);
    read = ReadHelpFile(bad);
    // The message starts with the full path as it was passed in, and the repeated context number
    // is reported on the second header's line.
    EXPECT_EQ(read.error.rfind(bad + ", line 2: ", 0), 0u) << read.error;
    read = ReadHelpFile(directory + "/MISSING.HLP");
    EXPECT_FALSE(read.file);
    // A file that cannot be read has no line to blame, so the line is 0 and the message gives only
    // the path.
    EXPECT_EQ(read.errorLine, 0);
    EXPECT_EQ(read.error.rfind(directory + "/MISSING.HLP: the file cannot be read", 0), 0u)
        << read.error;
    std::filesystem::remove_all(directory);
}

}  // namespace
