// The value of a "Rule" line: a rule-system name, then weight, a to f and optionally red,
// green, blue and blend.
#include <string>
#include <string_view>

#include "IFS/DescriptionNumbers.h"
#include "IFS/DescriptionText.h"
#include "IFS/IFSRULE.h"

namespace {

Error Failure(const char* message) {
    return Error(SeverityError, message, 0);
}

Error ParameterFailure(const std::string& detail) {
    return Error(SeverityError, ("Invalid number of rule parameters: " + detail).c_str(), 0);
}

}  // namespace

Error IFSRule::ParseDescription(const char* text) {
    return ParseDescription(std::string_view(text ? text : ""));
}

Error IFSRule::ParseDescription(std::string_view rest) {
    std::size_t wordBegin = 0;
    while (wordBegin < rest.size() && IsWhiteSpace(rest[wordBegin])) ++wordBegin;
    std::size_t wordEnd = wordBegin;
    while (wordEnd < rest.size() && !IsWhiteSpace(rest[wordEnd])) ++wordEnd;

    IFSRuleSystem system = LookUpName(ruleSystemNames, rest.substr(wordBegin, wordEnd - wordBegin));
    if (system == IFSRuleSystem(-1)) return Failure("Invalid rule system");
    ruleSystem = system;

    rest.remove_prefix(wordEnd);
    double* const targets[] = {&weight, &a, &b, &c, &d, &e, &f, &red, &green, &blue, &blend};
    int converted = 0;
    for (double* target : targets) {
        NumberScan scan = ScanReal(rest, *target);
        // A number that does not fit a finite double spoils the line, wherever it stands.
        if (scan == NumberScan::Unfit)
            return ParameterFailure(QuotedWord(rest) + " is not a finite number");
        if (scan == NumberScan::Missing) break;
        ++converted;
    }
    if (converted != 7 && converted != 11)
        return ParameterFailure(NumbersMissing(rest, converted, "7 or 11"));
    // Text that is no number may follow (a note); another number may not.
    if (StartsWithReal(rest)) return ParameterFailure("more than 11 numbers");
    if (!(weight > 0.0)) return Failure("Invalid rule weight: must be greater than 0");
    if (converted == 7) red = green = blue = blend = 1.0;
    return Error();
}

void IFSRule::WriteDescription(std::ostream& out, bool withColour) const {
    const char* name = ruleSystemNames.ValueOf(ruleSystem);
    if (name == nullptr) {
        out.setstate(std::ios::failbit);
        return;
    }
    out << name;
    const double numbers[] = {weight, a, b, c, d, e, f, red, green, blue, blend};
    const int count = withColour ? 11 : 7;
    for (int i = 0; i < count; ++i) {
        out << ' ';
        WriteGeneral(out, numbers[i], 10);
    }
}
