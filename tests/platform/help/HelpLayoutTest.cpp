// Wrapping a topic on a fake font (every character 6 pixels, lines 10 high), the boxes of its
// links, and going from topic to topic with Back.
#include "help/HelpLayout.h"
#include "help/HelpSession.h"

#include <gtest/gtest.h>

using namespace platform::help;

namespace {

// Every expected position below can be worked out by hand: "one two" is 7 characters and so 42
// pixels wide, and each further line of a paragraph lies 10 lower.
HelpMeasure FakeFont() {
    HelpMeasure measure;
    measure.width = [](std::string_view text) { return static_cast<int>(text.size()) * 6; };
    measure.lineHeight = 10;
    measure.spaceWidth = 6;
    return measure;
}

// A failed parse is recorded with its error text but does not stop the calling test, which then
// gets an empty HelpFile.
HelpFile Parse(const std::string& text) {
    HelpReadResult read = ParseHelpText(text, "T.HLP");
    EXPECT_TRUE(read.file) << read.error;
    return read.file ? *read.file : HelpFile{};
}

struct Line {
    int x, y;
    std::string text;
    bool link;
};

// The link index is reduced to a flag, with a negative index meaning plain text. These lines show
// where link text lies, not which link it belongs to.
std::vector<Line> Lines(const HelpPage& page) {
    std::vector<Line> lines;
    for (const PlacedRun& run : page.runs)
        lines.push_back(Line{run.x, run.y, run.text, run.link >= 0});
    return lines;
}

// EXPECT_EQ on vectors of Line needs this operator, and the one below prints a mismatch readably.
// A field added to Line must be added to both.
bool operator==(const Line& a, const Line& b) {
    return a.x == b.x && a.y == b.y && a.text == b.text && a.link == b.link;
}

std::ostream& operator<<(std::ostream& out, const Line& line) {
    return out << "(" << line.x << "," << line.y << " \"" << line.text << "\""
               << (line.link ? " link" : "") << ")";
}

TEST(HelpLayout, WrapsParagraphsAtWordsAndSpacesBlocksApart) {
    // A line may fill the width exactly: 7 characters fit in 42 pixels, while 13 characters (78
    // pixels) wrap at 50. Blocks lie 5 pixels apart, so a second paragraph starts at 10 + 5 = 15.
    // Two leading spaces make a verbatim line with an indent of 12. In the link case "see" ends at
    // 18, a space leads to 24, the 9 characters of the link reach 78, and the full stop follows
    // there without a gap.
    struct Case {
        const char* name;
        const char* body;
        int width;
        std::vector<Line> lines;
        int height;
    } cases[] = {
        {"OneLine", "one two", 100, {{0, 0, "one two", false}}, 10},
        {"ExactFit", "one two", 42, {{0, 0, "one two", false}}, 10},
        {"Wraps", "one two three", 50, {{0, 0, "one two", false}, {0, 10, "three", false}}, 20},
        {"SpacesCollapse", "one    two", 100, {{0, 0, "one two", false}}, 10},
        {"LongWordBreaks", "abcdefghij", 30, {{0, 0, "abcde", false}, {0, 10, "fghij", false}}, 20},
        {"TwoParagraphs", "one\n\ntwo", 100, {{0, 0, "one", false}, {0, 15, "two", false}}, 25},
        {"VerbatimKeepsLinesColumnsAndIndent",
         "  a  b\n  c\nnext",
         100,
         {{12, 0, "a  b", false}, {12, 10, "c", false}, {0, 25, "next", false}},
         35},
        {"VerbatimWrapsAtItsIndent",
         "  aaa bbb",
         45,
         {{12, 0, "aaa", false}, {12, 10, "bbb", false}},
         20},
        {"LinkJoinsItsWordsAndItsNeighbours",
         "see [[t|the other]]. Now",
         200,
         {{0, 0, "see", false}, {24, 0, "the other", true}, {78, 0, ". Now", false}},
         10},
        {"LinkWrapsOverTwoLines",
         "go [[t|to the end]]",
         42,
         {{0, 0, "go", false}, {18, 0, "to", true}, {0, 10, "the end", true}},
         20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The second topic gives the links to "t" a target, since a link that names no topic makes
        // the file malformed.
        HelpFile file = Parse(std::string(".topic 1 a A\n") + c.body + "\n.topic 2 t T\n");
        ASSERT_FALSE(file.topics.empty());
        HelpPage page = LayOutTopic(file.topics[0], c.width, FakeFont());
        EXPECT_EQ(Lines(page), c.lines);
        EXPECT_EQ(page.height, c.height);
    }
}

// At width 42 "go" ends at 12 and "to" covers 18 to 30. Adding " the" would reach 54, so "the end"
// moves to the second line and fills it from 0 to 42. One link therefore has two boxes. Targets
// are topic indexes: "t" is 1 and "a" is 0.
TEST(HelpLayout, LinksHaveABoxPerLineAndAreFoundByPoint) {
    HelpFile file = Parse(".topic 1 a A\ngo [[t|to the end]] or [[a|back]]\n.topic 2 t T\n");
    HelpPage page = LayOutTopic(file.topics[0], 42, FakeFont());
    ASSERT_EQ(page.links.size(), 2u);
    EXPECT_EQ(page.links[0].target, 1);
    EXPECT_EQ(page.links[1].target, 0);
    ASSERT_EQ(page.links[0].boxes.size(), 2u);
    EXPECT_EQ(page.links[0].boxes[0].left, 18);
    EXPECT_EQ(page.links[0].boxes[0].right, 30);
    EXPECT_EQ(page.links[0].boxes[1].top, 10);
    EXPECT_EQ(page.links[0].boxes[1].right, 42);
    EXPECT_EQ(LinkAt(page, POINT{20, 5}), 0);
    EXPECT_EQ(LinkAt(page, POINT{5, 15}), 0);
    EXPECT_EQ(LinkAt(page, POINT{5, 5}), -1);
    // A box includes its left edge but not its right one, as usual for a RECT.
    const RECT& back = page.links[1].boxes.at(0);
    EXPECT_EQ(LinkAt(page, POINT{back.left, back.top}), 1);
    EXPECT_EQ(LinkAt(page, POINT{back.right, back.top}), -1);
}

TEST(HelpSession, ContentsContextsLinksAndBackWithTheScrollKept) {
    HelpSession session;
    // The topics get the indexes 0, 1 and 2 in file order. Context 259 is therefore index 2, and
    // Show(3) is the first index out of range.
    session.Open(Parse(".topic - c C\n.topic 256 s S\n.topic 259 m M\n"), "T.HLP");
    EXPECT_EQ(session.Current(), -1);
    EXPECT_FALSE(session.Back());

    session.ShowContents();
    EXPECT_EQ(session.Current(), 0);
    EXPECT_FALSE(session.CanGoBack());
    // The scroll position is set directly, as a viewer would do. Leaving the topic stores the 4
    // with its history step, and the last Back brings it back.
    session.scroll = 4;
    EXPECT_TRUE(session.ShowContext(259));
    EXPECT_EQ(session.CurrentTopic()->title, "M");
    EXPECT_EQ(session.scroll, 0);
    EXPECT_FALSE(session.ShowContext(300));
    EXPECT_EQ(session.Current(), 2);
    // The history now holds topics 0 and 2. Had the repeated Show(1) added a step, the first Back
    // below would stay on topic 1.
    EXPECT_TRUE(session.Show(1));
    EXPECT_TRUE(session.Show(1)) << "the same topic again is no new step";
    EXPECT_FALSE(session.Show(3));

    EXPECT_TRUE(session.Back());
    EXPECT_EQ(session.Current(), 2);
    EXPECT_TRUE(session.Back());
    EXPECT_EQ(session.Current(), 0);
    EXPECT_EQ(session.scroll, 4);
    EXPECT_FALSE(session.Back());

    // This puts a step into the history, so that opening the other file has something to discard.
    session.Show(1);
    session.Open(Parse(".topic - other O\n"), "O.HLP");
    EXPECT_FALSE(session.CanGoBack()) << "another file starts afresh";
    EXPECT_EQ(session.Current(), -1);
}

}  // namespace
