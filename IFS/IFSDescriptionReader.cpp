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

// "Unknown keyword: " and the like, followed by the text as it stands in the file.
Error FailureWithText(const char* prefix, std::string_view text) {
    std::string message(prefix);
    message.append(text);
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
    if (reading.rules.size() >= INT32_MAX) return Failure("Error reading file");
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
    char chunk[65536];
    for (;;) {
        in.read(chunk, sizeof chunk);
        std::streamsize got = in.gcount();
        for (std::streamsize i = 0; i < got; ++i) {
            char c = chunk[i];
            if (c != '\n' && c != '\r') {
                line.push_back(c);
                continue;
            }
            Error error = ReadLine(reading, line);
            if (error.Failed()) return error;
            line.clear();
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
