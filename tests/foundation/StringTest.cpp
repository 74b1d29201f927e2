#include "foundation/String.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>

namespace {

TEST(String, DefaultIsEmptyWithOneByteBuffer) {
    String s;
    EXPECT_STREQ(s, "");
    EXPECT_EQ(s.Capacity(), 1);
    EXPECT_EQ(s.ShareCount(), 1);
}

TEST(String, FromTextIsSizedExactly) {
    String s("abc");
    EXPECT_STREQ(s, "abc");
    EXPECT_EQ(s.Capacity(), 4);
    EXPECT_STREQ(String(nullptr), "");
}

TEST(String, CopiesShareUntilOneChanges) {
    String a("Solid");
    String b(a);
    EXPECT_TRUE(a.SharesWith(b));
    EXPECT_EQ(a.ShareCount(), 2);
    b.Append(".Enabled");
    EXPECT_STREQ(a, "Solid");
    EXPECT_STREQ(b, "Solid.Enabled");
    EXPECT_FALSE(a.SharesWith(b));
    EXPECT_EQ(b.Capacity(), 14);
    EXPECT_EQ(a.ShareCount(), 1);
}

TEST(String, AssignmentSharesAndReleasesTheOldText) {
    String a("one");
    String b("two");
    b = a;
    EXPECT_TRUE(a.SharesWith(b));
    EXPECT_EQ(a.ShareCount(), 2);
    String& alias = b;
    b = alias;
    EXPECT_EQ(a.ShareCount(), 2);
    EXPECT_STREQ(b, "one");
}

TEST(String, PlusEqualsReturnsASharingCopy) {
    String s("Solid");
    String result = s += ".";
    EXPECT_STREQ(s, "Solid.");
    EXPECT_TRUE(result.SharesWith(s));
}

TEST(String, PlusEqualsCharacterAppends) {
    String s;
    for (char c : std::string("Range")) s += c;
    EXPECT_STREQ(s, "Range");
    EXPECT_EQ(s.Length(), 5);
}

TEST(String, PlusMakesANewString) {
    String prefix("Shade.");
    String key = prefix + "Enabled";
    EXPECT_STREQ(key, "Shade.Enabled");
    EXPECT_STREQ(prefix, "Shade.");
}

TEST(String, AppendToItselfIsSafe) {
    String s("ab");
    s.Append(s);
    EXPECT_STREQ(s, "abab");
    s.Append(static_cast<const char*>(s) + 2);
    EXPECT_STREQ(s, "ababab");
}

TEST(String, IndexingUnsharesEvenForReading) {
    String a("xyz");
    String b(a);
    EXPECT_EQ(b[0], 'x');
    EXPECT_FALSE(a.SharesWith(b));
    EXPECT_EQ(a.ShareCount(), 1);
}

TEST(String, IndexingBeyondTheTextGrowsAndTerminates) {
    String s("ab");
    s[5] = 'z';
    EXPECT_EQ(s.Capacity(), 7);
    EXPECT_EQ(s.Length(), 2);  // The bytes between stay zero.
}

TEST(String, ResizeShrinksAndGrows) {
    String s("abcdef");
    s.Resize(4);
    EXPECT_STREQ(s, "abc");
    EXPECT_EQ(s.Capacity(), 4);
    s.Resize(32);
    EXPECT_STREQ(s, "abc");
    EXPECT_EQ(s.Capacity(), 32);
}

TEST(String, LeftAndRight) {
    String s("abcdef");
    EXPECT_STREQ(s.Left(3), "abc");
    EXPECT_EQ(s.Left(3).Capacity(), 4);
    EXPECT_TRUE(s.Left(6).SharesWith(s));
    EXPECT_TRUE(s.Left(10).SharesWith(s));
    EXPECT_STREQ(s.Right(2), "ef");
    EXPECT_STREQ(String("2.").Right(1), ".");
    EXPECT_STREQ(s.Right(0), "");
    EXPECT_TRUE(s.Right(6).SharesWith(s));
}

TEST(String, Find) {
    String s("Solid.=x=");
    EXPECT_EQ(s.Find('=', 0, 1), 6);
    EXPECT_EQ(String("Shade=1").Find('=', 0, 1), 5);
    EXPECT_EQ(String("no equal").Find('=', 0, 1), -1);
    EXPECT_EQ(s.Find('=', 7, 1), 8);
    EXPECT_EQ(s.Find('s', 0, 1), -1);
    EXPECT_EQ(s.Find('s', 0, 0), 0);
    EXPECT_EQ(s.Find('=', 100, 1), -1);
}

TEST(String, Trimming) {
    struct Case {
        const char* text;
        const char* leading;
        const char* trailing;
    };
    const Case cases[] = {
        {" \t a b \r\n", "a b \r\n", " \t a b"},
        {" \t\t ", "", ""},
        {"", "", ""},
        {"\v\fx", "x", "\v\fx"},
    };
    for (const Case& c : cases) {
        String leading(c.text), trailing(c.text);
        int size = leading.Capacity();
        leading.TrimLeadingSpace();
        trailing.TrimTrailingSpace();
        EXPECT_STREQ(leading, c.leading) << '"' << c.text << '"';
        EXPECT_STREQ(trailing, c.trailing) << '"' << c.text << '"';
        EXPECT_EQ(leading.Capacity(), size);
    }
}

TEST(String, TrimTrailingCharacter) {
    String number("2.000000");
    number.TrimTrailing('0');
    EXPECT_STREQ(number, "2.");
    String zeros("0000");
    zeros.TrimTrailing('0');
    EXPECT_STREQ(zeros, "");
}

TEST(String, TrimmingASharedStringLeavesTheOtherAlone) {
    String a("  x  ");
    String b(a);
    b.TrimLeadingSpace();
    b.TrimTrailingSpace();
    EXPECT_STREQ(a, "  x  ");
    EXPECT_STREQ(b, "x");
}

TEST(String, FormatFitsTheBufferToTheText) {
    String s;
    EXPECT_EQ(s.Format("%#lf", 2.0), 8);
    EXPECT_STREQ(s, "2.000000");
    EXPECT_EQ(s.Capacity(), 9);
}

TEST(String, FormatGrowsUntilTheTextFits) {
    std::string longText(5000, 'q');
    String s;
    EXPECT_EQ(s.Format("<%s>", longText.c_str()), 5002);
    EXPECT_EQ(std::string(s), "<" + longText + ">");
    EXPECT_EQ(s.Capacity(), 5003);
}

TEST(String, FormatIntoALargerBufferKeepsIt) {
    String s;
    s.Resize(2000);
    EXPECT_EQ(s.Format("%d", 42), 2);
    EXPECT_STREQ(s, "42");
    EXPECT_EQ(s.Capacity(), 2000);
}

TEST(String, FormatOfASharedStringLeavesTheOtherAlone) {
    String a("old");
    String b(a);
    b.Format("%s-%d", "new", 7);
    EXPECT_STREQ(a, "old");
    EXPECT_STREQ(b, "new-7");
}

TEST(String, FormatMayUseItsOwnTextAsFormat) {
    String s("%d apples");
    s.Format(s, 3);
    EXPECT_STREQ(s, "3 apples");
}

TEST(String, PrintWritesTheTextWithoutLineEnd) {
    std::ostringstream out;
    EXPECT_EQ(String("Intensity").Print(out), 1);
    EXPECT_EQ(out.str(), "Intensity");
}

}  // namespace
