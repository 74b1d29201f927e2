// The command-line tail the entry point hands to WinMain.
#include <gtest/gtest.h>

#include "tests/support/CaseName.h"

#include <ostream>
#include <string>
#include <vector>

#include "lifecycle/CommandLineTail.h"

namespace {

struct TailCase {
    std::vector<const char*> arguments;
    std::string tail;
};

std::string Joined(const std::vector<const char*>& arguments) {
    std::string joined;
    for (const char* argument : arguments)
        joined.append(joined.empty() ? "" : " ").append(argument);
    return joined;
}

void PrintTo(const TailCase& c, std::ostream* out) {
    *out << "{";
    for (const char* argument : c.arguments) *out << " '" << argument << "'";
    *out << " }";
}

class UserCommandLine : public testing::TestWithParam<TailCase> {};

TEST_P(UserCommandLine, TailIsTheArgumentsAfterTheProgramName) {
    std::vector<const char*> argv{"/usr/bin/nimbolux"};
    argv.insert(argv.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    EXPECT_EQ(platform::CommandLineTail(static_cast<int>(argv.size()), argv.data()),
              GetParam().tail);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UserCommandLine,
    testing::Values(TailCase{{}, ""}, TailCase{{"/s"}, "/s"}, TailCase{{"/c:1234"}, "/c:1234"},
                    TailCase{{"/p", "5678"}, "/p 5678"}, TailCase{{"-S", "extra"}, "-S extra"},
                    TailCase{{"with blank"}, "\"with blank\""},
                    TailCase{{"tab\there"}, "\"tab\there\""}, TailCase{{""}, "\"\""},
                    TailCase{{"say \"hi\""}, "\"say \\\"hi\\\"\""},
                    TailCase{{"dir\\ x\\"}, "\"dir\\ x\\\\\""}),
    [](const testing::TestParamInfo<TailCase>& info) {
        if (info.param.arguments.empty()) return std::string("NoArguments");
        if (info.param.arguments.size() == 1 && !*info.param.arguments[0])
            return std::string("OneEmpty");
        return testcase::NameOf(Joined(info.param.arguments));
    });

}  // namespace
