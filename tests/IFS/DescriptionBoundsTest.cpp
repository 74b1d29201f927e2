// What the description reader holds is bounded, whatever the file: a device or an endless
// stream is refused with a message instead of filling the memory, and the text of a bad line
// reaches a message only as a short, printable excerpt.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include "IFS/IFS.h"
#include "tests/IFS/DescriptionFiles.h"

namespace {

using DescriptionBounds = DescriptionFiles;

const std::string kRule = "Rule=Linear 1 0.5 0 0 0 0.5 0\n";

std::string Repeated(const std::string& text, std::int64_t times) {
    std::string result;
    result.reserve(static_cast<std::size_t>(text.size() * times));
    for (std::int64_t i = 0; i < times; ++i) result += text;
    return result;
}

// A "Range" line of `length` bytes: the text after the fourth number is ignored.
std::string RangeLine(std::int64_t length) {
    std::string line = "Range=0 0 1 1 ";
    line.resize(static_cast<std::size_t>(length), 'x');
    return line;
}

struct BoundCase {
    const char* name;
    // Built when the case runs: some are megabytes long.
    std::string (*content)();
    const char* message;  // null: the read succeeds
};

void PrintTo(const BoundCase& c, std::ostream* out) {
    *out << c.name;
}

class DescriptionLimits : public DescriptionFiles, public ::testing::WithParamInterface<BoundCase> {
protected:
    // A parameterised test's name holds a slash.
    DescriptionLimits() { std::replace(path.begin(), path.end(), '/', '_'); }
};

TEST_P(DescriptionLimits, HoldUpToTheirBoundAndRefuseMore) {
    const BoundCase& c = GetParam();
    IFSFractal ifs;
    const Error error = ifs.ReadDescription(File(c.content()));
    if (c.message == nullptr) {
        EXPECT_FALSE(error.Failed()) << static_cast<const char*>(error.message);
    } else {
        EXPECT_EQ(error.severity, SeverityError);
        EXPECT_STREQ(error.message, c.message);
        EXPECT_EQ(ifs.ruleCount, 0);
    }
}

constexpr std::int64_t kLine = IFSFractal::kDescriptionMostLineBytes;
constexpr std::int64_t kBytes = IFSFractal::kDescriptionMostBytes;
constexpr std::int64_t kRules = IFSFractal::kDescriptionMostRules;

INSTANTIATE_TEST_SUITE_P(
    Bounds, DescriptionLimits,
    ::testing::Values(
        BoundCase{"LongestLine", [] { return RangeLine(kLine) + "\n" + kRule; }, nullptr},
        BoundCase{"LineOneByteTooLong", [] { return RangeLine(kLine + 1) + "\n" + kRule; },
                  "Line too long (more than 65536 bytes)"},
        BoundCase{"LastLineTooLongWithoutLineEnd", [] { return kRule + RangeLine(kLine + 1); },
                  "Line too long (more than 65536 bytes)"},
        BoundCase{"LongCommentsAndBlanksAreNotHeld",
                  [] {
                      return "  # " + std::string(3 * kLine, 'x') + "\n" +
                             std::string(3 * kLine, ' ') + "\n" + kRule;
                  },
                  nullptr},
        BoundCase{"LargestFile", [] { return kRule + std::string(kBytes - kRule.size(), '\n'); },
                  nullptr},
        BoundCase{"FileOneByteTooLarge",
                  [] { return kRule + std::string(kBytes - kRule.size() + 1, '\n'); },
                  "Description too large (more than 16777216 bytes)"},
        BoundCase{"MostRules", [] { return "Range=0 0 1 1\n" + Repeated(kRule, kRules); }, nullptr},
        BoundCase{"OneRuleTooMany", [] { return "Range=0 0 1 1\n" + Repeated(kRule, kRules + 1); },
                  "Too many rules (more than 65536)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DescriptionBounds, ADeviceWithoutLineEndsIsRefusedAtTheLineBound) {
    IFSFractal ifs;
    EXPECT_STREQ(ifs.ReadDescription("/dev/zero").message, "Line too long (more than 65536 bytes)");
}

TEST_F(DescriptionBounds, AFifoIsReadLikeAFile) {
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    std::thread writer([this] {
        std::ofstream(path, std::ios::binary) << "Range=0 0 2 3\n" << kRule;
    });
    IFSFractal ifs;
    const Error error = ifs.ReadDescription(path.c_str());
    writer.join();
    EXPECT_FALSE(error.Failed()) << static_cast<const char*>(error.message);
    EXPECT_EQ(ifs.ruleCount, 1);
    EXPECT_EQ(ifs.yMax, 3);
}

TEST_F(DescriptionBounds, MessagesQuoteAShortPrintableExcerpt) {
    struct Case {
        std::string content;
        std::string message;
    };
    const Case cases[] = {
        {"\x1b]0;owned\x07\x1b[31mRed=1\n", "Unknown keyword: \\x1b]0;owned\\x07\\x1b[31mRed"},
        {"ColourSystem=\x9b"
         "2J\xff\n",
         "Unknown colour system: \\x9b2J\\xff"},
        {"back\\slash=1\n", "Unknown keyword: back\\x5cslash"},
        {std::string(32, 'k') + "=1\n", "Unknown keyword: " + std::string(32, 'k')},
        {std::string(33, 'k') + "=1\n", "Unknown keyword: " + std::string(32, 'k') + "..."},
        {std::string(60000, 'k') + "=1\n", "Unknown keyword: " + std::string(32, 'k') + "..."},
        {"ColourSystem=" + std::string(40, '\x1b') + "\n",
         "Unknown colour system: " + Repeated("\\x1b", 32) + "..."},
    };
    for (const Case& c : cases) {
        IFSFractal ifs;
        EXPECT_EQ(std::string(ifs.ReadDescription(File(c.content)).message), c.message)
            << c.content.substr(0, 40);
    }
}

}  // namespace
