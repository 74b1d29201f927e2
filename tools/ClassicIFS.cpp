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
    Parser(const std::string& fileName, std::vector<ClassicBlock>& blocks, std::string& error)
        : fileName(fileName), blocks(blocks), error(error) {}

    bool Line(std::string text, int number) {
        line = number;
        text = text.substr(0, text.find(';'));
        std::replace(text.begin(), text.end(), ',', ' ');
        if (!inside) {
            if (Trim(text).empty()) return true;
            const std::size_t open = text.find('{');
            if (open == std::string::npos)
                return Fail("expected 'NAME {' to start an IFS, found '" + Trim(text) + "'");
            ClassicBlock block;
            block.name = Trim(text.substr(0, open));
            block.threeD = EndsWithThreeDMark(block.name);
            block.line = number;
            if (block.name.empty()) return Fail("expected a name before '{'");
            blocks.push_back(block);
            inside = true;
            text = text.substr(open + 1);
        }
        const std::size_t close = text.find('}');
        if (!Map(close == std::string::npos ? text : text.substr(0, close))) return false;
        if (close == std::string::npos) return true;
        inside = false;
        if (!Trim(text.substr(close + 1)).empty())
            return Fail("expected nothing after '}', found '" + Trim(text.substr(close + 1)) + "'");
        if (blocks.back().mapLines == 0)
            return Fail("expected at least one map in '" + blocks.back().name + "'");
        return true;
    }

    bool End() {
        if (!inside) return true;
        line = blocks.back().line;
        return Fail("expected '}' to close '" + blocks.back().name + "'");
    }

private:
    bool Map(const std::string& text) {
        std::istringstream words(text);
        std::vector<double> numbers;
        for (std::string word; words >> word;) {
            if (word.find('{') != std::string::npos)
                return Fail("expected '}' to close '" + blocks.back().name + "' before a new '{'");
            const std::optional<double> number = ParseFiniteReal(word);
            if (!number) return Fail("expected a number, found '" + word + "'");
            numbers.push_back(*number);
        }
        if (numbers.empty()) return true;
        ClassicBlock& block = blocks.back();
        ++block.mapLines;
        if (numbers.size() == 12 || numbers.size() == 13) {
            block.threeD = true;
            return true;
        }
        if (block.threeD) return true;
        if (numbers.size() != 6 && numbers.size() != 7) {
            return Fail("expected 6 or 7 numbers (a b c d e f [p]), found " +
                        std::to_string(numbers.size()));
        }
        ClassicMap map;
        std::copy_n(numbers.begin(), 6, map.coefficients.begin());
        const bool withProbability = numbers.size() == 7;
        if (!block.maps.empty() && (block.maps.front().probability > 0) != withProbability) {
            return Fail(std::string("expected ") + (withProbability ? "6" : "7") +
                        " numbers like the first map of '" + block.name +
                        "' (every map with a probability, or none)");
        }
        if (withProbability) {
            if (!(numbers[6] > 0)) return Fail("expected a probability greater than 0");
            map.probability = numbers[6];
        }
        block.maps.push_back(map);
        return true;
    }

    bool Fail(const std::string& what) {
        error = fileName + ":" + std::to_string(line) + ": " + what;
        return false;
    }

    const std::string& fileName;
    std::vector<ClassicBlock>& blocks;
    std::string& error;
    bool inside = false;
    int line = 0;
};

}  // namespace

bool ParseClassicIFS(const std::string& text, const std::string& fileName,
                     std::vector<ClassicBlock>& blocks, std::string& error) {
    blocks.clear();
    Parser parser(fileName, blocks, error);
    std::istringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);)
        if (!parser.Line(line, ++number)) return false;
    return parser.End();
}

void ClassicRules(const ClassicBlock& block, IFSFractal& fractal) {
    const bool probabilities = !block.maps.empty() && block.maps.front().probability > 0;
    // |a·d − b·c|: how much a map shrinks areas, so how often the chaos game should pick it.
    double largest = 0;
    for (const ClassicMap& map : block.maps) {
        const auto& k = map.coefficients;
        largest = std::max(largest, std::fabs(k[0] * k[3] - k[1] * k[2]));
    }
    for (const ClassicMap& map : block.maps) {
        const auto& k = map.coefficients;
        double weight = map.probability;
        if (!probabilities) {
            weight =
                largest > 0 ? std::max(std::fabs(k[0] * k[3] - k[1] * k[2]), 0.01 * largest) : 1.0;
        }
        fractal.AddRule(IFSRule(Linear, weight, k[0], k[1], k[4], k[2], k[3], k[5]));
    }
}

}  // namespace tools
