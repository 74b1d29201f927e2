// Reading an IFS description: one line at a time, each trimmed and either ignored (empty or
// comment) or a keyword line. The first bad line ends the read, and the target is only replaced
// when the whole file has been read.
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "IFS/DescriptionNumbers.h"
#include "IFS/DescriptionText.h"
#include "IFS/IFS.h"

namespace {

Error Failure(const String& message) {
    return Error(SeverityError, message, 0);
}

Error FailureWithNumber(const char* prefix, std::int64_t number, const char* suffix) {
    return Failure(String((prefix + std::to_string(number) + suffix).c_str()));
}

// "Unknown keyword: " and the like, followed by the text of the file, quoted as QuotedText
// does: the text may be anything.
Error FailureWithText(const char* prefix, std::string_view text) {
    return Failure(String((prefix + QuotedText(text)).c_str()));
}

// "Invalid range definition: 'inf' is not a finite number" and the like: the engine's message
// and what is wrong with the line.
Error FailureWithDetail(const char* message, const std::string& detail) {
    return Failure(String((std::string(message) + ": " + detail).c_str()));
}

// The IFS being read, with what has been read so far.
struct Reading {
    IFSFractal ifs{20};
    std::vector<IFSRule> rules;
    double weightSum = 0.0;
    bool rangeRead = false;
    // The line being read, from 1; 0 while the failure concerns the input as a whole.
    std::int64_t line = 0;
};

Error ReadColourSystem(Reading& reading, std::string_view value) {
    IFSColourSystem system = LookUpName(colourSystemNames, value);
    if (system == IFSColourSystem(-1)) return FailureWithText("Unknown colour system: ", value);
    reading.ifs.colourSystem = system;
    return Error();
}

// Each component is a whole number from 0 to 255 standing as a word of its own, so that "1e9"
// or "1.5" is not read as 1; text after the third that is no number (a note) is ignored.
Error ReadSolidColour(Reading& reading, std::string_view value) {
    constexpr const char* kMessage = "Invalid solid colour definition";
    std::int32_t components[3];
    int converted = 0;
    for (std::int32_t& component : components) {
        const std::string_view before = value;
        const NumberScan scan = ScanInteger(value, component);
        const bool wordEnds = value.empty() || IsWhiteSpace(value[0]);
        if (scan == NumberScan::Unfit || (scan == NumberScan::Converted && !wordEnds) ||
            (scan == NumberScan::Converted && (component < 0 || component > 255)))
            return FailureWithDetail(kMessage,
                                     QuotedWord(before) + " is not a whole number from 0 to 255");
        if (scan == NumberScan::Missing)
            return FailureWithDetail(kMessage, NumbersMissing(value, converted, "3"));
        ++converted;
    }
    if (StartsWithReal(value)) return FailureWithDetail(kMessage, "more than 3 numbers");
    reading.ifs.solidColour = {components[0], components[1], components[2]};
    return Error();
}

Error ReadRange(Reading& reading, std::string_view value) {
    constexpr const char* kMessage = "Invalid range definition";
    double edges[4];
    int converted = 0;
    for (double& edge : edges) {
        const NumberScan scan = ScanReal(value, edge);
        if (scan == NumberScan::Unfit)
            return FailureWithDetail(kMessage, QuotedWord(value) + " is not a finite number");
        if (scan == NumberScan::Missing)
            return FailureWithDetail(kMessage, NumbersMissing(value, converted, "4"));
        ++converted;
    }
    if (StartsWithReal(value)) return FailureWithDetail(kMessage, "more than 4 numbers");
    if (edges[0] > edges[2]) return FailureWithDetail(kMessage, "xMin is greater than xMax");
    if (edges[1] > edges[3]) return FailureWithDetail(kMessage, "yMin is greater than yMax");
    reading.ifs.xMin = edges[0];
    reading.ifs.yMin = edges[1];
    reading.ifs.xMax = edges[2];
    reading.ifs.yMax = edges[3];
    reading.rangeRead = true;
    return Error();
}

Error ReadRule(Reading& reading, std::string_view value) {
    IFSRule rule;
    Error parsed = rule.ParseDescription(value);
    if (parsed.Failed()) return parsed;
    if (static_cast<std::int64_t>(reading.rules.size()) >= IFSFractal::kDescriptionMostRules)
        return FailureWithNumber("Too many rules (more than ", IFSFractal::kDescriptionMostRules,
                                 ")");
    // The chaos game picks a rule by its share of the sum: an infinite sum would leave every
    // share 0 but the last one's.
    if (!std::isfinite(reading.weightSum + rule.weight))
        return FailureWithDetail("Invalid rule weight",
                                 "the weights add up to more than any number");
    reading.weightSum += rule.weight;
    reading.rules.push_back(rule);
    return Error();
}

Error ReadLine(Reading& reading, std::string_view line) {
    line = TrimWhiteSpace(line);
    if (line.empty() || line[0] == '#' || line[0] == ';') return Error();
    std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return Failure("Invalid line (no equal sign)");
    std::string_view keyword = TrimWhiteSpace(line.substr(0, equals));
    std::string_view value = TrimWhiteSpace(line.substr(equals + 1));
    switch (LookUpName(keywordNames, keyword)) {
        case ColourSystem:
            return ReadColourSystem(reading, value);
        case SolidColour:
            return ReadSolidColour(reading, value);
        case Range:
            return ReadRange(reading, value);
        case Rule:
            return ReadRule(reading, value);
    }
    return FailureWithText("Unknown keyword: ", keyword);
}

// "Error reading file", with the system's reason when it gave one.
Error ReadFailure(int systemError) {
    if (systemError == 0) return Failure("Error reading file");
    return FailureWithDetail("Error reading file", std::strerror(systemError));
}

// Feeds every line of the input to ReadLine; a line ends at LF, at CR (CR LF is one line end)
// or at the end of the input. A UTF-8 byte-order mark at the very start is no part of the text.
Error ReadLines(std::istream& in, Reading& reading) {
    std::string line;
    // A comment means nothing, so its text is not kept, however long it is; neither is the
    // blank start of a line, which trimming would remove.
    bool comment = false;
    bool afterCarriageReturn = false;
    std::int64_t lineNumber = 1;
    char chunk[65536];
    std::int64_t total = 0;
    for (;;) {
        in.read(chunk, sizeof chunk);
        std::streamsize got = in.gcount();
        std::streamsize first = 0;
        if (total == 0 && got >= 3 && std::string_view(chunk, 3) == "\xEF\xBB\xBF") first = 3;
        total += got;
        if (total > IFSFractal::kDescriptionMostBytes)
            return FailureWithNumber("Description too large (more than ",
                                     IFSFractal::kDescriptionMostBytes, " bytes)");
        for (std::streamsize i = first; i < got; ++i) {
            char c = chunk[i];
            if (c != '\n' && c != '\r') {
                afterCarriageReturn = false;
                if (comment || (line.empty() && IsWhiteSpace(c))) continue;
                if (line.empty() && (c == '#' || c == ';')) {
                    comment = true;
                    continue;
                }
                if (static_cast<std::int64_t>(line.size()) >=
                    IFSFractal::kDescriptionMostLineBytes) {
                    reading.line = lineNumber;
                    return FailureWithNumber("Line too long (more than ",
                                             IFSFractal::kDescriptionMostLineBytes, " bytes)");
                }
                line.push_back(c);
                continue;
            }
            if (c == '\n' && afterCarriageReturn) {
                afterCarriageReturn = false;
                continue;
            }
            afterCarriageReturn = c == '\r';
            if (!line.empty()) {
                reading.line = lineNumber;
                Error error = ReadLine(reading, line);
                if (error.Failed()) return error;
                line.clear();
            }
            comment = false;
            ++lineNumber;
        }
        if (!in) break;
    }
    reading.line = 0;
    if (in.bad() || !in.eof()) return ReadFailure(errno);
    if (line.empty()) return Error();
    reading.line = lineNumber;
    return ReadLine(reading, line);
}

}  // namespace

Error IFSFractal::ReadDescription(const char* fileName, std::int64_t* failedLine) {
    if (failedLine) *failedLine = 0;
    try {
        std::ifstream in;
        errno = 0;
        if (fileName) in.open(fileName, std::ios::in | std::ios::binary);
        if (!in.is_open()) return ReadFailure(fileName ? errno : 0);
        return ReadDescription(in, failedLine);
    } catch (const std::bad_alloc&) {
        return Failure("Error reading file");
    } catch (const std::length_error&) {
        return Failure("Error reading file");
    }
}

Error IFSFractal::ReadDescription(std::istream& in, std::int64_t* failedLine) {
    if (failedLine) *failedLine = 0;
    try {
        Reading reading;
        errno = 0;
        Error error = ReadLines(in, reading);
        if (error.Failed()) {
            if (failedLine) *failedLine = reading.line;
            return error;
        }
        reading.ifs.ReplaceRules(reading.rules.data(),
                                 static_cast<std::int32_t>(reading.rules.size()));
        // Without rules there is no attractor to fit: the default range stays.
        if (!reading.rangeRead && reading.ifs.ruleCount > 0) reading.ifs.FitRange(10000);
        IFSFractal::operator=(reading.ifs);
        return Error();
    } catch (const std::bad_alloc&) {
        return Failure("Error reading file");
    } catch (const std::length_error&) {
        return Failure("Error reading file");
    }
}
