#include "tools/ClassicIFS.h"

#include "tools/CommandLine.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace tools {

namespace {

std::string Trim(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n\f\v");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r\n\f\v") - first + 1);
}

bool EndsWithThreeDMark(std::string& name) {
    if (name.size() < 4) return false;
    std::string tail = name.substr(name.size() - 4);
    std::transform(tail.begin(), tail.end(), tail.begin(), ::toupper);
    if (tail != "(3D)") return false;
    name = Trim(name.substr(0, name.size() - 4));
    return true;
}

class Parser {
public:
    explicit Parser(ClassicFile& file) : file(file) {}

    void Line(std::string text, int number) {
        line = number;
        text = text.substr(0, text.find(';'));
        std::replace(text.begin(), text.end(), ',', ' ');
        if (!inside) {
            if (Trim(text).empty()) return;
            const std::size_t open = text.find('{');
            if (open == std::string::npos) {
                file.strays.push_back(
                    {line, "expected 'NAME {' to start an IFS, found '" + Trim(text) + "'"});
                return;
            }
            ClassicBlock block;
            block.name = Trim(text.substr(0, open));
            block.threeD = EndsWithThreeDMark(block.name);
            block.line = number;
            file.blocks.push_back(block);
            if (block.name.empty()) Fault("expected a name before '{'");
            inside = true;
            text = text.substr(open + 1);
        }
        const std::size_t close = text.find('}');
        const std::size_t open = text.find('{');
        if (open != std::string::npos && (close == std::string::npos || open < close)) {
            // A block left open: the new '{' starts the next one, which the rest of the line
            // belongs to.
            Fault("expected '}' to close '" + Current().name + "' before a new '{'");
            inside = false;
            Line(text, number);
            return;
        }
        Map(close == std::string::npos ? text : text.substr(0, close));
        if (close == std::string::npos) return;
        inside = false;
        if (!Trim(text.substr(close + 1)).empty())
            Fault("expected nothing after '}', found '" + Trim(text.substr(close + 1)) + "'");
        if (Current().mapLines == 0) Fault("expected at least one map in '" + Current().name + "'");
    }

    void End() {
        if (!inside) return;
        line = Current().line;
        Fault("expected '}' to close '" + Current().name + "'");
    }

private:
    ClassicBlock& Current() { return file.blocks.back(); }

    void Map(const std::string& text) {
        std::istringstream words(text);
        std::vector<double> numbers;
        for (std::string word; words >> word;) {
            const std::optional<double> number = ParseFiniteReal(word);
            if (!number) return Fault("expected a number, found '" + word + "'");
            numbers.push_back(*number);
        }
        if (numbers.empty()) return;
        ClassicBlock& block = Current();
        ++block.mapLines;
        if (numbers.size() == 12 || numbers.size() == 13) {
            block.threeD = true;
            return;
        }
        if (block.threeD) return;
        if (numbers.size() != 6 && numbers.size() != 7) {
            return Fault("expected 6 or 7 numbers (a b c d e f [p]), found " +
                         std::to_string(numbers.size()));
        }
        const bool withProbability = numbers.size() == 7;
        if (!block.maps.empty() && (block.maps.front().probability > 0) != withProbability) {
            return Fault(std::string("expected ") + (withProbability ? "6" : "7") +
                         " numbers like the first map of '" + block.name +
                         "' (every map with a probability, or none)");
        }
        if (withProbability && !(numbers[6] > 0))
            return Fault("expected a probability greater than 0");
        if (block.problem) return;
        if (static_cast<std::int64_t>(block.maps.size()) >= IFSFractal::kDescriptionMostRules) {
            return Fault("more than " + std::to_string(IFSFractal::kDescriptionMostRules) +
                         " maps, the most a description holds");
        }
        ClassicMap map;
        std::copy_n(numbers.begin(), 6, map.coefficients.begin());
        if (withProbability) map.probability = numbers[6];
        block.maps.push_back(map);
    }

    // The block's first fault is the one it is known by; its maps are of no further use.
    void Fault(const std::string& what) {
        ClassicBlock& block = Current();
        if (block.problem) return;
        block.problem = ClassicProblem{line, what};
        block.maps.clear();
        block.maps.shrink_to_fit();
    }

    ClassicFile& file;
    bool inside = false;
    int line = 0;
};

}  // namespace

ClassicFile ParseClassicIFS(std::string_view text) {
    ClassicFile file;
    Parser parser(file);
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        parser.Line(std::string(text.substr(0, end)), ++number);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    parser.End();
    return file;
}

void ClassicRules(const ClassicBlock& block, IFSFractal& fractal) {
    const bool probabilities = !block.maps.empty() && block.maps.front().probability > 0;
    // |a·d − b·c|: how much a map shrinks areas, so how often the chaos game should pick it.
    double largest = 0;
    for (const ClassicMap& map : block.maps) {
        const auto& k = map.coefficients;
        largest = std::max(largest, std::fabs(k[0] * k[3] - k[1] * k[2]));
    }
    std::vector<IFSRule> rules;
    rules.reserve(block.maps.size());
    for (const ClassicMap& map : block.maps) {
        const auto& k = map.coefficients;
        double weight = map.probability;
        if (!probabilities) {
            weight =
                largest > 0 ? std::max(std::fabs(k[0] * k[3] - k[1] * k[2]), 0.01 * largest) : 1.0;
        }
        rules.emplace_back(Linear, weight, k[0], k[1], k[4], k[2], k[3], k[5]);
    }
    // All at once: rule by rule, each addition would copy the rules before it.
    fractal.ReplaceRules(rules.data(), static_cast<std::int32_t>(rules.size()));
}

}  // namespace tools
