#include "tools/ImportCommand.h"

#include "IFS/IFSRandom.h"
#include "render/DescriptionOutput.h"
#include "tools/ClassicIFS.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace tools {

namespace {

constexpr const char* kImportUsage =
    "Usage: nimbolux-ifs import FILE [--name NAME] [-o OUT.ifs]\n"
    "\n"
    "Converts one IFS of a classic IFS file (blocks of 'name { a b c d e f p }', one map\n"
    "x' = a*x + b*y + e, y' = c*x + d*y + f per line, p optional) into a description of\n"
    "Linear rules, weighted by the probabilities or else by the maps' determinants, with the\n"
    "range fitted to the attractor. Without --name a file of several IFS lists their names.\n"
    "\n"
    "Options:\n"
    "  --name NAME            the IFS to convert (letter case ignored)\n"
    "  -o OUT.ifs             write the description to OUT.ifs (default: standard output)\n";

// Classic collections are a few hundred kilobytes; anything much larger is no such file.
constexpr std::size_t kMostBytes = 16u << 20;

bool SameName(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

std::string Names(const std::vector<ClassicBlock>& blocks) {
    std::string names;
    for (const ClassicBlock& block : blocks)
        names += (names.empty() ? "" : ", ") + block.name + (block.threeD ? " (3D)" : "");
    return names;
}

bool ReadWhole(const std::string& path, std::string& text, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    text.assign(std::istreambuf_iterator<char>(in.rdbuf()), {});
    if (in.bad()) {
        error = path + ": cannot be read";
        return false;
    }
    if (text.size() > kMostBytes) {
        error = path + ": larger than 16 MiB, no classic IFS file";
        return false;
    }
    return true;
}

}  // namespace

int RunImport(const std::vector<std::string>& args, ToolIO io) {
    std::string input, name, output;
    bool named = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        if (word == "--help" || word == "-h") {
            io.out << kImportUsage;
            return kExitOk;
        }
        if (word == "--name" || word == "-o" || word == "--output") {
            if (i + 1 == args.size()) {
                ReportError(io, word + ": missing value");
                return kExitUsage;
            }
            (word == "--name" ? name : output) = args[++i];
            named = named || word == "--name";
        } else if (word.size() > 1 && word[0] == '-') {
            ReportError(io,
                        "import: unknown option '" + word + "' (try 'nimbolux-ifs import --help')");
            return kExitUsage;
        } else if (input.empty()) {
            input = word;
        } else {
            ReportError(io, "import: one file at a time ('" + input + "', then '" + word + "')");
            return kExitUsage;
        }
    }
    if (input.empty()) {
        ReportError(io, "import: no classic IFS FILE given");
        return kExitUsage;
    }

    std::string text, error;
    std::vector<ClassicBlock> blocks;
    if (!ReadWhole(input, text, error) || !ParseClassicIFS(text, input, blocks, error)) {
        ReportError(io, error);
        return kExitFailure;
    }
    if (blocks.empty()) {
        ReportError(io, input + ": holds no IFS (expected blocks of 'NAME { a b c d e f p }')");
        return kExitFailure;
    }
    const ClassicBlock* chosen = blocks.size() == 1 && !named ? &blocks.front() : nullptr;
    if (named) {
        for (const ClassicBlock& block : blocks)
            if (!chosen && SameName(block.name, name)) chosen = &block;
        if (!chosen) {
            ReportError(io,
                        input + ": no IFS named '" + name + "' (it holds " + Names(blocks) + ")");
            return kExitFailure;
        }
    } else if (!chosen) {
        if (!output.empty()) {
            ReportError(io, input + " holds " + std::to_string(blocks.size()) +
                                " IFS; choose one with --name: " + Names(blocks));
            return kExitUsage;
        }
        for (const ClassicBlock& block : blocks)
            io.out << block.name << (block.threeD ? " (3D)" : "") << '\n';
        return kExitOk;
    }
    if (chosen->threeD) {
        ReportError(io, input + ":" + std::to_string(chosen->line) + ": '" + chosen->name +
                            "' is a 3-D IFS; only 2-D maps (6 numbers and a probability) can "
                            "be imported");
        return kExitFailure;
    }

    IFSFractal fractal;
    ClassicRules(*chosen, fractal);
    // The range is fitted with the seed a description file is rendered with.
    IFSSeedRandom(1);
    fractal.FitRange(10000);
    const Error written = output.empty() ? render::WriteDescriptionTo(fractal, io.out)
                                         : fractal.WriteDescription(output.c_str());
    if (written.Failed()) {
        ReportError(io, (output.empty() ? std::string("standard output") : output) + ": " +
                            static_cast<const char*>(written.message));
        return kExitFailure;
    }
    return kExitOk;
}

}  // namespace tools
