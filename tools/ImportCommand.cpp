#include "tools/ImportCommand.h"

#include "IFS/IFSRandom.h"
#include "tools/ClassicIFS.h"
#include "tools/InputText.h"
#include "tools/TextOutput.h"

#include <algorithm>

namespace tools {

namespace {

constexpr const char* kImportUsage =
    "Usage: nimbolux-ifs import FILE [--name NAME] [-o OUT.ifs]\n"
    "\n"
    "Converts one IFS of a classic IFS file (blocks of 'name { a b c d e f p }', one map\n"
    "x' = a*x + b*y + e, y' = c*x + d*y + f per line, p optional) into a description of\n"
    "Linear rules, weighted by the probabilities or else by the maps' determinants, with the\n"
    "range fitted to the attractor. Without --name a file of several IFS lists their names,\n"
    "each broken one marked with the line of its fault; with --name only the chosen IFS needs\n"
    "to be well formed. FILE - reads standard input.\n"
    "\n"
    "Options:\n"
    "  --name NAME            the IFS to convert (letter case ignored)\n"
    "  -o OUT.ifs             write the description to OUT.ifs (default, and with -: standard\n"
    "                         output)\n";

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
        names +=
            (names.empty() ? "" : ", ") + Printable(block.name) + (block.threeD ? " (3D)" : "");
    return names;
}

std::string Place(const std::string& input, const ClassicProblem& problem) {
    return FilePlace(input, problem.line) + ": " + Printable(problem.what);
}

// The first fault of the file in line order, when there is one.
const ClassicProblem* FirstProblem(const ClassicFile& file) {
    const ClassicProblem* first = nullptr;
    for (const ClassicProblem& stray : file.strays)
        if (!first || stray.line < first->line) first = &stray;
    for (const ClassicBlock& block : file.blocks)
        if (block.problem && (!first || block.problem->line < first->line)) first = &*block.problem;
    return first;
}

// One name a line, so that each can be given to --name; a broken entry is marked with the line
// of its fault and what is wrong there, after a tab.
void ListNames(const ClassicFile& file, std::ostream& out) {
    for (const ClassicBlock& block : file.blocks) {
        out << Printable(block.name) << (block.threeD ? " (3D)" : "");
        if (block.problem)
            out << "\t(broken: line " << block.problem->line << ": "
                << Printable(block.problem->what) << ")";
        out << '\n';
    }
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

    if (IsTheInput(output, input)) {
        ReportError(io, "-o: " + output + " is the classic IFS file itself");
        return kExitUsage;
    }
    if (output == "-") output.clear();

    std::string text, error;
    if (!ReadInputText(input, io.in, kMostBytes, text, error)) {
        ReportError(io, error);
        return kExitFailure;
    }
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    const ClassicFile file = ParseClassicIFS(text);
    const std::vector<ClassicBlock>& blocks = file.blocks;
    if (blocks.empty()) {
        ReportError(io, file.strays.empty()
                            ? FilePlace(input, 0) +
                                  ": holds no IFS (expected blocks of 'NAME { a b c d e f p }')"
                            : Place(input, file.strays.front()));
        return kExitFailure;
    }
    // Without --name the file must be whole; with it, only the chosen entry.
    const ClassicBlock* chosen = blocks.size() == 1 && !named ? &blocks.front() : nullptr;
    if (chosen && FirstProblem(file)) {
        ReportError(io, Place(input, *FirstProblem(file)));
        return kExitFailure;
    }
    if (named) {
        for (const ClassicBlock& block : blocks)
            if (!chosen && SameName(block.name, name)) chosen = &block;
        if (!chosen) {
            ReportError(io, FilePlace(input, 0) + ": no IFS named '" + name + "' (it holds " +
                                Names(blocks) + ")");
            return kExitFailure;
        }
        if (chosen->problem) {
            ReportError(io, Place(input, *chosen->problem));
            return kExitFailure;
        }
    } else if (!chosen) {
        if (!output.empty()) {
            ReportError(io, FilePlace(input, 0) + " holds " + std::to_string(blocks.size()) +
                                " IFS; choose one with --name: " + Names(blocks));
            return kExitUsage;
        }
        ListNames(file, io.out);
        for (const ClassicProblem& stray : file.strays) ReportError(io, Place(input, stray));
        return kExitOk;
    }
    if (chosen->threeD) {
        ReportError(io, FilePlace(input, chosen->line) + ": '" + chosen->name +
                            "' is a 3-D IFS; only 2-D maps (6 numbers and a probability) can "
                            "be imported");
        return kExitFailure;
    }

    IFSFractal fractal;
    ClassicRules(*chosen, fractal);
    // The range is fitted with the seed a description file is rendered with.
    IFSSeedRandom(1);
    fractal.FitRange(10000);
    return WriteDescriptionOutput(fractal, output, io);
}

}  // namespace tools
