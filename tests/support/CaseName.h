// Names for the cases of parameterised tests. GoogleTest takes only letters, digits and '_' in a
// test's name, while many cases are best known by the text they feed in ("-1", "/c:1234",
// "0.001 1000"): the other characters are spelt out, so that two texts never share a name.
#ifndef NIMBOLUX_TESTS_SUPPORT_CASENAME_H
#define NIMBOLUX_TESTS_SUPPORT_CASENAME_H

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <string_view>

namespace testcase {

inline std::string NameOf(std::string_view text) {
    if (text.empty()) return "Empty";
    std::string name;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '_') {
            name += c;
            continue;
        }
        switch (c) {
            case ' ':
                name += '_';
                break;
            case '-':
                name += "Minus";
                break;
            case '+':
                name += "Plus";
                break;
            case '.':
                name += "Point";
                break;
            case '/':
                name += "Slash";
                break;
            case '\\':
                name += "Backslash";
                break;
            case ':':
                name += "Colon";
                break;
            case '"':
                name += "Quote";
                break;
            case '<':
                name += "Less";
                break;
            case '>':
                name += "Greater";
                break;
            case '=':
                name += "Equals";
                break;
            case '\t':
                name += "Tab";
                break;
            default: {
                char hex[4];
                std::snprintf(hex, sizeof hex, "x%02X", byte);
                name += hex;
            }
        }
    }
    return name;
}

// A name generator for INSTANTIATE_TEST_SUITE_P: each case is named by one of its text fields.
template <typename Case, typename Text>
auto ByField(Text Case::*field) {
    return
        [field](const ::testing::TestParamInfo<Case>& info) { return NameOf(info.param.*field); };
}

}  // namespace testcase

#endif
