#include "foundation/Error.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(Error, DefaultIsSuccess) {
    Error ok;
    EXPECT_EQ(ok.severity, 0);
    EXPECT_STREQ(ok.message, "");
    EXPECT_EQ(ok.code, 0);
    EXPECT_FALSE(ok.Failed());
}

TEST(Error, PrintWritesSeverityNameAndMessage) {
    struct Case {
        int severity;
        const char* message;
        const char* printed;
    };
    const Case cases[] = {
        {0, "", "OK: "},
        {1, "note", "Info: note"},
        {2, "careful", "Warning: careful"},
        {3, "Invalid rule weight", "Error: Invalid rule weight"},
        {4, "gone", "Fatal: gone"},
        {9, "odd", "Error: odd"},
    };
    for (const Case& c : cases) {
        std::ostringstream out;
        Error result = Error(c.severity, c.message, 0).Print(out);
        EXPECT_EQ(out.str(), c.printed);
        EXPECT_EQ(result.severity, 0);
    }
}

TEST(Error, PrintToAFailedStreamReportsFailure) {
    std::ostringstream out;
    out.setstate(std::ios::failbit);
    Error result = Error(3, "x", 0).Print(out);
    EXPECT_EQ(result.severity, 3);
    EXPECT_STREQ(result.message, "");
    EXPECT_EQ(result.code, 0);
}

TEST(Error, CopyKeepsAllFields) {
    Error original(3, "Invalid range definition", 7);
    Error copy(original);
    Error assigned;
    assigned = original;
    for (const Error* e : {&copy, &assigned}) {
        EXPECT_EQ(e->severity, 3);
        EXPECT_STREQ(e->message, "Invalid range definition");
        EXPECT_EQ(e->code, 7);
        EXPECT_TRUE(e->Failed());
    }
}

}  // namespace
