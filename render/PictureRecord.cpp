#include "render/PictureRecord.h"

#include "IFS/IFSRULE.h"
#include "render/DescriptionOutput.h"
#include "render/WholeNumber.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <sstream>

namespace render {

const char* const kDescriptionKeyword = "Nimbolux IFS";
const char* const kRenderKeyword = "Nimbolux render";

namespace {

// The shortest decimal text that reads back as exactly `value`.
std::string Exact(double value) {
    char text[64];
    const auto [end, problem] = std::to_chars(text, text + sizeof text, value);
    return problem == std::errc() ? std::string(text, end) : std::string("nan");
}

std::string Name(const char* name) {
    return name ? name : "?";
}

// Key=value lines; false for a line without "=".
bool SplitLines(const std::string& text, std::vector<std::pair<std::string, std::string>>& out) {
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) return false;
        out.emplace_back(line.substr(0, equals), line.substr(equals + 1));
    }
    return true;
}

bool ParseSize(const std::string& text, int& width, int& height) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    const std::optional<std::int64_t> w = ParseInteger(text.substr(0, x));
    const std::optional<std::int64_t> h = ParseInteger(text.substr(x + 1));
    if (!w || !h || *w < 1 || *h < 1 || *w > 16384 || *h > 16384) return false;
    width = static_cast<int>(*w);
    height = static_cast<int>(*h);
    return true;
}

}  // namespace

std::string ExactDescription(const IFSFractal& fractal) {
    std::string text =
        "ColourSystem=" + Name(colourSystemNames.ValueOf(fractal.colourSystem)) + "\n";
    if (fractal.colourSystem != Shade) {
        text += "SolidColour=" + std::to_string(fractal.solidColour.red) + " " +
                std::to_string(fractal.solidColour.green) + " " +
                std::to_string(fractal.solidColour.blue) + "\n";
    }
    text += "Range=" + Exact(fractal.xMin) + " " + Exact(fractal.yMin) + " " + Exact(fractal.xMax) +
            " " + Exact(fractal.yMax) + "\n";
    for (std::int32_t i = 0; i < fractal.ruleCount; ++i) {
        const IFSRule& rule = fractal.rules[i];
        // Appended, not `"text" + std::string`: GCC 12 at -O3 warns falsely (-Wrestrict) there.
        text.append("Rule=").append(Name(ruleSystemNames.ValueOf(rule.ruleSystem)));
        for (double number : {rule.weight, rule.a, rule.b, rule.c, rule.d, rule.e, rule.f})
            text.append(" ").append(Exact(number));
        if (fractal.colourSystem == Shade) {
            for (double number : {rule.red, rule.green, rule.blue, rule.blend})
                text.append(" ").append(Exact(number));
        }
        text += "\n";
    }
    return text;
}

std::vector<platform::PngText> RecordTexts(const PictureRecord& record) {
    std::string render =
        "Size=" + std::to_string(record.width) + "x" + std::to_string(record.height) + "\n" +
        "Points=" + std::to_string(record.points) + "\n" + "Seed=" + std::to_string(record.seed) +
        "\n" + "Threads=" + (record.serial ? "serial" : "all") + "\n";
    if (record.zoomed) {
        render += "Zoom=" + Exact(record.zoomMin) + " " + Exact(record.zoomMax) + "\n" +
                  "Centre=" + Exact(record.centre) + "\n";
    }
    render += "ColourSystem=" +
              Name(colourSystemNames.ValueOf(static_cast<IFSColourSystem>(record.colourSystem))) +
              "\n";
    if (record.randomSeed) render += "RandomSeed=" + std::to_string(*record.randomSeed) + "\n";
    if (record.cubeBase >= 0) render += "Palette=cube " + std::to_string(record.cubeBase) + "\n";
    return {{"Software", "nimbolux-ifs", false},
            {kDescriptionKeyword, record.description, true},
            {kRenderKeyword, render, false}};
}

bool ReadRecord(const std::vector<platform::PngText>& texts, PictureRecord& record,
                std::string& error) {
    const platform::PngText* description = nullptr;
    const platform::PngText* render = nullptr;
    for (const platform::PngText& text : texts) {
        if (text.keyword == kDescriptionKeyword) description = &text;
        if (text.keyword == kRenderKeyword) render = &text;
    }
    if (!description && !render) {
        error = "the picture carries no fractal (no '" + std::string(kDescriptionKeyword) +
                "' or '" + kRenderKeyword + "' text)";
        return false;
    }
    if (!description || !render) {
        error = std::string("the picture's fractal is incomplete (no '") +
                (description ? kRenderKeyword : kDescriptionKeyword) + "' text)";
        return false;
    }
    record.description = description->text;
    std::vector<std::pair<std::string, std::string>> lines;
    const std::string damaged = std::string("damaged '") + kRenderKeyword + "' text: ";
    if (!SplitLines(render->text, lines)) {
        error = damaged + "a line without '='";
        return false;
    }
    bool size = false, points = false, seed = false, threads = false;
    for (const auto& [key, value] : lines) {
        if (key == "Size") {
            size = ParseSize(value, record.width, record.height);
            if (!size) return error = damaged + "Size=" + value, false;
        } else if (key == "Points") {
            const std::optional<std::int64_t> number = ParseInteger(value);
            points = number && *number >= 1 && *number <= 1'000'000'000'000;
            if (!points) return error = damaged + "Points=" + value, false;
            record.points = *number;
        } else if (key == "Seed") {
            const std::optional<std::int64_t> number = ParseInteger(value);
            seed = number && *number >= 0 && *number <= 4294967295;
            if (!seed) return error = damaged + "Seed=" + value, false;
            record.seed = static_cast<std::uint32_t>(*number);
        } else if (key == "Palette") {
            const std::optional<std::int64_t> base =
                value.rfind("cube ", 0) == 0 ? ParseInteger(value.substr(5)) : std::nullopt;
            if (!base || *base < 0 || *base > 40)
                return error = damaged + "Palette=" + value, false;
            record.cubeBase = static_cast<int>(*base);
        } else if (key == "Threads") {
            threads = value == "all" || value == "serial";
            if (!threads) return error = damaged + "Threads=" + value, false;
            record.serial = value == "serial";
        }
    }
    for (const auto& [present, key] : {std::pair{size, "Size"}, std::pair{points, "Points"},
                                       std::pair{seed, "Seed"}, std::pair{threads, "Threads"}}) {
        if (!present) {
            error = damaged + "no " + key;
            return false;
        }
    }
    return true;
}

bool ReadRecordedFractal(const PictureRecord& record, IFSFractal& fractal, std::string& error) {
    const std::string damaged = std::string("damaged '") + kDescriptionKeyword + "' text: ";
    std::int64_t line = 0;
    const Error read = ReadDescriptionText(record.description, fractal, &line);
    if (read.Failed()) {
        error = damaged + (line > 0 ? "line " + std::to_string(line) + ": " : std::string()) +
                static_cast<const char*>(read.message);
        return false;
    }
    if (fractal.ruleCount < 1) {
        error = damaged + "no rule to draw";
        return false;
    }
    return true;
}

std::string RecordComment(const PictureRecord& record) {
    std::string comment = "# Drawn by: nimbolux-ifs render FILE --size " +
                          std::to_string(record.width) + "x" + std::to_string(record.height) +
                          " --points " + std::to_string(record.points) + " --seed " +
                          std::to_string(record.seed) + (record.serial ? " --serial" : "") + "\n";
    if (record.zoomed) {
        comment += "# The range is already zoomed (" + Exact(record.zoomMin) + " to " +
                   Exact(record.zoomMax) + ") and centred (" + Exact(record.centre) + ").\n";
    }
    if (record.randomSeed) {
        comment += "# A random IFS made with --seed " + std::to_string(*record.randomSeed) + ".\n";
    }
    return comment;
}

}  // namespace render
