// DrawTextA's layout on a font whose every character is 10 pixels wide ("i" is 4), so each
// case's lines and underlines can be written down exactly.
#include "gdi/text/TextLayout.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::LaidLine;
using platform::LayOutText;

// The average width is set apart from the real advances, so that tab stops (8 * 5 = 40 pixels)
// cannot be confused with a multiple of eight characters' advances (80).
platform::LayoutFont FakeFont() {
    platform::LayoutFont font;
    font.advance = [](unsigned char c) { return c == 'i' ? 4 : 10; };
    font.averageWidth = 5;
    return font;
}

struct LayoutCase {
    const char* name;
    const char* text;
    UINT format;
    int width;
    const char* lines;       // the lines' texts joined by "|"
    const char* underlines;  // each line's underlined character, "-" for none, joined by "|"
};

// GoogleTest finds this by argument lookup and prints the case's name in a failure instead of the
// struct's raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* out) {
    *out << c.name;
}

// Flattens the lines into one string to compare. No lines and one empty line both give "" for the
// texts, but the underlines tell them apart: "" for no lines, "-" for one empty line.
std::string Joined(const std::vector<LaidLine>& lines, bool underlines) {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i) out += "|";
        out += underlines ? (lines[i].underlined < 0 ? std::string("-")
                                                     : std::to_string(lines[i].underlined))
                          : lines[i].text;
    }
    return out;
}

class TextLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(TextLayout, LinesAndUnderlines) {
    const LayoutCase& c = GetParam();
    const std::vector<LaidLine> lines = LayOutText(c.text, c.format, c.width, FakeFont());
    EXPECT_EQ(Joined(lines, false), c.lines);
    EXPECT_EQ(Joined(lines, true), c.underlines);
    // Whatever the case, a line must carry one advance for each character it shows, and they must
    // add up to its width. A removed "&" or a dropped blank that left its advance behind would
    // fail here.
    for (const LaidLine& line : lines) {
        int sum = 0;
        for (INT advance : line.advances) sum += advance;
        EXPECT_EQ(sum, line.width) << line.text;
        EXPECT_EQ(line.advances.size(), line.text.size());
    }
}

// Widths are in pixels. "aa bb cc" in 50 keeps "aa bb" (5 * 10 = 50, an exact fit) and moves "cc"
// down; "iiiii" fits in 20 because 5 * 4 = 20. Underline positions count from the start of the
// shown line, after prefixes are removed: "&&&Save" shows "&Save" with its S at 1, and "Recent" on
// a line of its own has its R at 0.
const LayoutCase kCases[] = {
    {"Plain", "Hello", 0, 100, "Hello", "-"},
    {"MnemonicUnderlinesTheNextCharacter", "&File", 0, 100, "File", "0"},
    {"MnemonicInsideAWord", "E&xit", 0, 100, "Exit", "1"},
    {"DoubleAmpersandIsOneAmpersand", "A&&B", 0, 100, "A&B", "-"},
    {"DoubleAmpersandThenMnemonic", "&&&Save", 0, 100, "&Save", "1"},
    {"TrailingAmpersandShowsNothing", "Tail&", 0, 100, "Tail", "-"},
    {"NoPrefixKeepsAmpersands", "&File && more", DT_NOPREFIX, 1000, "&File && more", "-"},
    {"HidePrefixTakesTheAmpersandButDrawsNoLine", "&File", DT_HIDEPREFIX, 100, "File", "-"},
    {"NewlineBreaksALine", "one\ntwo", 0, 1000, "one|two", "-|-"},
    {"CarriageReturnNewlineIsOneBreak", "one\r\ntwo", 0, 1000, "one|two", "-|-"},
    {"EmptyLinesAreKept", "a\n\nb", 0, 1000, "a||b", "-|-|-"},
    {"SingleLineIgnoresBreaks", "one\ntwo", DT_SINGLELINE, 1000, "one\ntwo", "-"},
    {"WordBreakAtTheLastBlankThatFits", "aa bb cc", DT_WORDBREAK, 50, "aa bb|cc", "-|-"},
    {"WordBreakDropsTheBlanksAtTheBreak", "aa    bb", DT_WORDBREAK, 30, "aa|bb", "-|-"},
    {"WordBreakFitsExactly", "aaa bbb", DT_WORDBREAK, 70, "aaa bbb", "-"},
    {"WordBreakLongWordIsBrokenBetweenCharacters", "abcdefgh", DT_WORDBREAK, 30, "abc|def|gh",
     "-|-|-"},
    {"WordBreakLongWordAfterAShortOne", "ab cdefgh", DT_WORDBREAK, 40, "ab|cdef|gh", "-|-|-"},
    {"WordBreakNarrowCharactersFitMore", "iiiii ab", DT_WORDBREAK, 20, "iiiii|ab", "-|-"},
    {"WordBreakKeepsAMnemonicOnItsLine", "Open &Recent file", DT_WORDBREAK, 80, "Open|Recent|file",
     "-|0|-"},
    {"WordBreakEachParagraph", "aa bb\ncc dd", DT_WORDBREAK, 50, "aa bb|cc dd", "-|-"},
    {"WordBreakNarrowerThanOneCharacterStillProgresses", "abc", DT_WORDBREAK, 1, "a|b|c", "-|-|-"},
    {"SingleLineWinsOverWordBreak", "aa bb cc", DT_SINGLELINE | DT_WORDBREAK, 30, "aa bb cc", "-"},
    {"EmptyTextHasNoLines", "", 0, 100, "", ""},
};

// The case name becomes part of the test's name, so each must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, TextLayout, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextLayoutTabs, ExpandTabsAdvancesToTheNextStopOfEightAverageCharacters) {
    // Stops every 40 pixels: "a" takes 10, the tab the 30 up to the stop.
    const std::vector<LaidLine> lines = LayOutText("a\tb", DT_EXPANDTABS, 1000, FakeFont());
    ASSERT_EQ(lines.size(), 1u);
    // The tab is replaced by one blank that carries the 30 pixels, so text and advances keep the
    // same length.
    EXPECT_EQ(lines[0].text, "a b");
    EXPECT_EQ(lines[0].advances, (std::vector<INT>{10, 30, 10}));
}

TEST(TextLayoutTabs, WithoutExpandTabsATabIsAnOrdinaryCharacter) {
    const std::vector<LaidLine> lines = LayOutText("a\tb", 0, 1000, FakeFont());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "a\tb");
    // Here the tab stays in the text and takes the font's plain advance: 3 * 10 = 30.
    EXPECT_EQ(lines[0].width, 30);
}

}  // namespace
