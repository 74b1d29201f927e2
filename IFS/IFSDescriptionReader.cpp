// Reading an IFS description: one line at a time, each trimmed and either ignored (empty or
// comment) or a keyword line. The first bad line ends the read, and the target is only replaced
// when the whole file has been read.
#include <cstdint>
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

// "Unknown keyword: " and the like, followed by the text of the file. The text may be anything,
// so the message quotes at most kMostQuoted bytes of it, with every byte that is not printable
// ASCII (and the backslash) written as \xNN, and "..." when there was more.
constexpr std::size_t kMostQuoted = 32;

Error FailureWithText(const char* prefix, std::string_view text) {
    static const char hex[] = "0123456789abcdef";
    std::string message(prefix);
    for (std::size_t i = 0; i < text.size() && i < kMostQuoted; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            message.push_back(static_cast<char>(c));
        } else {
            message += "\\x";
            message.push_back(hex[c >> 4]);
            message.push_back(hex[c & 15]);
        }
    }
    if (text.size() > kMostQuoted) message += "...";
    return Failure(String(message.c_str()));
}

// The IFS being read, with what has been read so far.
struct Reading {
    IFSFractal ifs{20};
    std::vector<IFSRule> rules;
    bool rangeRead = false;
};

Error ReadColourSystem(Reading& reading, std::string_view value) {
    IFSColourSystem system = LookUpName(colourSystemNames, value);
    if (system == IFSColourSystem(-1)) return FailureWithText("Unknown colour system: ", value);
    reading.ifs.colourSystem = system;
    return Error();
}

Error ReadSolidColour(Reading& reading, std::string_view value) {
    std::int32_t components[3];
    for (std::int32_t& component : components)
        if (ScanInteger(value, component) != NumberScan::Converted)
            return Failure("Invalid solid colour definition");
    reading.ifs.solidColour = {components[0], components[1], components[2]};
    return Error();
}

Error ReadRange(Reading& reading, std::string_view value) {
    double edges[4];
    for (double& edge : edges)
        if (ScanReal(value, edge) != NumberScan::Converted)
            return Failure("Invalid range definition");
    if (edges[0] > edges[2] || edges[1] > edges[3]) return Failure("Invalid range definition");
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

// Feeds every line of the file to ReadLine; a line ends at LF, at CR or at the end of the file.
Error ReadLines(std::istream& in, Reading& reading) {
    std::string line;
    // A comment means nothing, so its text is not kept, however long it is; neither is the
    // blank start of a line, which trimming would remove.
    bool comment = false;
    char chunk[65536];
    std::int64_t total = 0;
    for (;;) {
        in.read(chunk, sizeof chunk);
        std::streamsize got = in.gcount();
        total += got;
        if (total > IFSFractal::kDescriptionMostBytes)
            return FailureWithNumber("Description too large (more than ",
                                     IFSFractal::kDescriptionMostBytes, " bytes)");
        for (std::streamsize i = 0; i < got; ++i) {
            char c = chunk[i];
            if (c != '\n' && c != '\r') {
                if (comment || (line.empty() && IsWhiteSpace(c))) continue;
                if (line.empty() && (c == '#' || c == ';')) {
                    comment = true;
                    continue;
                }
                if (static_cast<std::int64_t>(line.size()) >= IFSFractal::kDescriptionMostLineBytes)
                    return FailureWithNumber("Line too long (more than ",
                                             IFSFractal::kDescriptionMostLineBytes, " bytes)");
                line.push_back(c);
                continue;
            }
            if (!line.empty()) {
                Error error = ReadLine(reading, line);
                if (error.Failed()) return error;
                line.clear();
            }
            comment = false;
        }
        if (!in) break;
    }
    if (in.bad() || !in.eof()) return Failure("Error reading file");
    if (!line.empty()) return ReadLine(reading, line);
    return Error();
}

}  // namespace

Error IFSFractal::ReadDescription(const char* fileName) {
    try {
        std::ifstream in;
        if (fileName) in.open(fileName, std::ios::in | std::ios::binary);
        if (!in.is_open()) return Failure("Error reading file");
        Reading reading;
        Error error = ReadLines(in, reading);
        if (error.Failed()) return error;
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
