// nimbolux-ifs import over real-looking classic IFS files: comments, commas, missing
// probabilities, several entries, a 3-D entry and junk. A converted IFS is a description that
// reads back with the classic maps as Linear rules (a b c d e f becomes a b e c d f).
#include "IFS/IFS.h"
#include "tests/tools/PngPixels.h"
#include "tools/Tool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using testpng::RunTool;
using testpng::ToolRun;

constexpr const char* kCollection =
    "; IFS collection, as the fractal programs of old shipped them\n"
    "binary { ; a, b, c, d, e, f, p\n"
    "  .5  .0 .0 .5 -2.563477 -0.000003 .333333   ; left\n"
    "  .5  .0 .0 .5  2.436544 -0.000003 .333333\n"
    "  .0 -.5 .5 .0  4.873085  7.563492 .333333\n"
    "  }\n"
    "\n"
    "Fern {\n"
    "   0     0    0  .16 0    0 .01\n"
    "  .85  .04 -.04 .85 0 1.6 .85\n"
    "  .2  -.26  .23 .22 0 1.6 .07\n"
    " -.15  .28  .26 .24 0 .44 .07\n"
    "}\n"
    "3dfern (3D) {\n"
    "   .00 .00 0 .0 .18 .0 0 0.0 0.00 0 0.0 0 .01\n"
    "   .85 .00 0 .0 .85 .1 0 -0.1 0.85 0 1.6 0 .85\n"
    "}\n";

// A collection whose second entry is broken and which holds a stray line of junk.
constexpr const char* kBrokenNeighbour =
    "Fern {\n"
    "   0     0    0  .16 0    0 .01\n"
    "  .85  .04 -.04 .85 0 1.6 .85\n"
    "}\n"
    "leaf {\n"
    " .5 0 zero .5 0 0 .5\n"
    " .5 0 0 .5 1 1 .5\n"
    "}\n"
    "junk between the entries\n"
    "open {\n"
    " .5 0 0 .5 0 0 .5\n"
    "twig {\n"
    " .5 0 0 .5 0 0 .5\n"
    " .5 0 0 .5 1 0 .5\n"
    "}\n";

struct ImportCase {
    const char* name;
    std::string file;
    std::vector<std::string> options;
    int exit;
    std::string out;    // the standard output, or its start when `rules` is given
    std::string error;  // the message after "nimbolux-ifs: FILE"
    // The rules that read back: weight, then the project's a b c d e f.
    std::vector<std::array<double, 7>> rules;
};

std::ostream& operator<<(std::ostream& out, const ImportCase& c) {
    return out << c.name;
}

const ImportCase kCases[] = {
    {"SeveralEntriesListTheirNames", kCollection, {}, 0, "binary\nFern\n3dfern (3D)\n", "", {}},
    {"NameChoosesOneIgnoringCase",
     kCollection,
     {"--name", "fern"},
     0,
     "ColourSystem=Solid\n",
     "",
     {{0.01, 0, 0, 0, 0, 0.16, 0},
      {0.85, 0.85, 0.04, 0, -0.04, 0.85, 1.6},
      {0.07, 0.2, -0.26, 0, 0.23, 0.22, 1.6},
      {0.07, -0.15, 0.28, 0, 0.26, 0.24, 0.44}}},
    {"CommasAndOneEntry",
     "triangle {\n0.5, 0, 0, 0.5, 0, 0, 0.2\n0.5,0,0,0.5,0.5,0,0.3\n0.5 0 0 0.5 0.25 0.5 0.5 }\n",
     {},
     0,
     "ColourSystem=Solid\n",
     "",
     {{0.2, 0.5, 0, 0, 0, 0.5, 0},
      {0.3, 0.5, 0, 0.5, 0, 0.5, 0},
      {0.5, 0.5, 0, 0.25, 0, 0.5, 0.5}}},
    // |det|: 0.25 and 0.0625; the flat map gets 1 % of the largest.
    {"MissingProbabilitiesWeighByDeterminant",
     "; no p\nweights {\n .5 0 0 .5 0 0\n .25 0 0 .25 .5 .5\n 0 0 0 .3 0 -.5\n}\n",
     {},
     0,
     "ColourSystem=Solid\n",
     "",
     {{0.25, 0.5, 0, 0, 0, 0.5, 0},
      {0.0625, 0.25, 0, 0.5, 0, 0.25, 0.5},
      {0.0025, 0, 0, 0, 0, 0.3, -0.5}}},
    {"ThreeDEntryIsRefused",
     kCollection,
     {"--name", "3DFERN"},
     1,
     "",
     ":14: '3dfern' is a 3-D IFS; only 2-D maps (6 numbers and a probability) can be imported",
     {}},
    {"UnknownName",
     kCollection,
     {"--name", "leaf"},
     1,
     "",
     ": no IFS named 'leaf' (it holds binary, Fern, 3dfern (3D))",
     {}},
    {"SeveralEntriesWithoutNameToAFile",
     kCollection,
     {"-o", "/dev/null"},
     2,
     "",
     " holds 3 IFS; choose one with --name: binary, Fern, 3dfern (3D)",
     {}},
    {"JunkNumber",
     "leaf {\n .5 0 0 .5 0 0 .5\n .5 0 zero .5 0 0 .5\n}\n",
     {},
     1,
     "",
     ":3: expected a number, found 'zero'",
     {}},
    {"WrongCount",
     "leaf {\n .5 0 0 .5 0\n}\n",
     {},
     1,
     "",
     ":2: expected 6 or 7 numbers (a b c d e f [p]), found 5",
     {}},
    {"MixedProbabilities",
     "leaf {\n .5 0 0 .5 0 0 .5\n .5 0 0 .5 1 1\n}\n",
     {},
     1,
     "",
     ":3: expected 7 numbers like the first map of 'leaf' (every map with a probability, or none)",
     {}},
    {"UnclosedBlock",
     "; start\nleaf {\n .5 0 0 .5 0 0 .5\n",
     {},
     1,
     "",
     ":2: expected '}' to close 'leaf'",
     {}},
    {"TextOutsideABlock",
     "this is no IFS file\n",
     {},
     1,
     "",
     ":1: expected 'NAME {' to start an IFS, found 'this is no IFS file'",
     {}},
    {"EmptyBlock", "leaf {\n}\n", {}, 1, "", ":2: expected at least one map in 'leaf'", {}},
    {"ZeroProbability",
     "leaf {\n .5 0 0 .5 0 0 0\n}\n",
     {},
     1,
     "",
     ":2: expected a probability greater than 0",
     {}},
    {"NameChoosesAGoodEntryBesideBrokenOnes",
     kBrokenNeighbour,
     {"--name", "FERN"},
     0,
     "ColourSystem=Solid\n",
     "",
     {{0.01, 0, 0, 0, 0, 0.16, 0}, {0.85, 0.85, 0.04, 0, -0.04, 0.85, 1.6}}},
    {"AnEntryAfterAnUnclosedOneIsWhole",
     kBrokenNeighbour,
     {"--name", "twig"},
     0,
     "ColourSystem=Solid\n",
     "",
     {{0.5, 0.5, 0, 0, 0, 0.5, 0}, {0.5, 0.5, 0, 1, 0, 0.5, 0}}},
    {"NameChoosesABrokenEntry",
     kBrokenNeighbour,
     {"--name", "leaf"},
     1,
     "",
     ":6: expected a number, found 'zero'",
     {}},
    {"AnUnclosedEntryEndsAtTheNextOne",
     kBrokenNeighbour,
     {"--name", "open"},
     1,
     "",
     ":12: expected '}' to close 'open' before a new '{'",
     {}},
    {"TheListingMarksEachBrokenEntryWithItsLine",
     kBrokenNeighbour,
     {},
     0,
     "Fern\nleaf\t(broken: line 6: expected a number, found 'zero')\n"
     "open\t(broken: line 12: expected '}' to close 'open' before a new '{')\ntwig\n",
     ":9: expected 'NAME {' to start an IFS, found 'junk between the entries'",
     {}},
    {"OneEntryAndJunkIsRefusedAtTheJunk",
     "junk\nleaf {\n .5 0 0 .5 0 0 .5\n}\n",
     {},
     1,
     "",
     ":1: expected 'NAME {' to start an IFS, found 'junk'",
     {}},
    {"ByteOrderMarkIsSkipped",
     "\xEF\xBB\xBFleaf {\n .5 0 0 .5 0 0 .5\n}\n",
     {},
     0,
     "ColourSystem=Solid\n",
     "",
     {{0.5, 0.5, 0, 0, 0, 0.5, 0}}},
    {"NoBlockAtAll",
     "; only a comment\n\n",
     {},
     1,
     "",
     ": holds no IFS (expected blocks of 'NAME { a b c d e f p }')",
     {}},
};

class Import : public ::testing::TestWithParam<ImportCase> {
protected:
    void TearDown() override { fs::remove_all(directory); }
    fs::path directory =
        fs::temp_directory_path() / ("nimbolux-import-" + std::string(GetParam().name));
};

TEST_P(Import, ConvertsOrRefusesWithTheLine) {
    const ImportCase& c = GetParam();
    fs::create_directories(directory);
    const std::string file = (directory / "collection.ifs").string();
    std::ofstream(file, std::ios::binary) << c.file;
    std::vector<std::string> words = {"import", file};
    words.insert(words.end(), c.options.begin(), c.options.end());
    const ToolRun run = RunTool(words);
    EXPECT_EQ(run.exit, c.exit) << run.err;
    if (c.error.empty()) {
        EXPECT_EQ(run.err, "");
    } else {
        EXPECT_EQ(run.err, "nimbolux-ifs: " + file + c.error + "\n");
    }
    if (c.rules.empty()) {
        EXPECT_EQ(run.out, c.out);
        return;
    }
    EXPECT_EQ(run.out.rfind(c.out, 0), 0u) << run.out;
    const std::string converted = (directory / "converted.ifs").string();
    std::ofstream(converted, std::ios::binary) << run.out;
    IFSFractal fractal;
    ASSERT_FALSE(fractal.ReadDescription(converted.c_str()).Failed()) << run.out;
    ASSERT_EQ(fractal.ruleCount, static_cast<int>(c.rules.size()));
    for (int i = 0; i < fractal.ruleCount; ++i) {
        const IFSRule& rule = fractal.rules[i];
        EXPECT_EQ(rule.ruleSystem, Linear);
        const double got[7] = {rule.weight, rule.a, rule.b, rule.c, rule.d, rule.e, rule.f};
        for (int k = 0; k < 7; ++k) EXPECT_NEAR(got[k], c.rules[i][k], 1e-9) << i << "," << k;
    }
    // The range is fitted to the attractor, not left at (-1, -1) to (1, 1).
    EXPECT_FALSE(fractal.xMin == -1 && fractal.yMin == -1 && fractal.xMax == 1 &&
                 fractal.yMax == 1);
    EXPECT_LT(fractal.xMin, fractal.xMax);
}

INSTANTIATE_TEST_SUITE_P(ClassicFiles, Import, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Each failure to read says why, in the system's words; a device without end is refused at the
// bound while it is read.
TEST(ImportFile, AFileThatCannotBeReadSaysWhy) {
    const struct {
        std::string file;
        std::string error;
    } cases[] = {
        {"/nonexistent/collection.ifs", ": No such file or directory"},
        {fs::temp_directory_path().string(), ": Is a directory"},
        {"/dev/zero", ": larger than 16777216 bytes"},
    };
    for (const auto& c : cases) {
        const ToolRun run = RunTool({"import", c.file});
        EXPECT_EQ(run.exit, 1) << c.file;
        EXPECT_EQ(run.err, "nimbolux-ifs: " + c.file + c.error + "\n");
        EXPECT_EQ(run.out, "");
    }
}

// A block of more maps than a description can hold is refused by the parser, which stays
// linear in the maps (the rules are made at once, not one copy per map).
TEST(ImportFile, ABlockOfTooManyMapsIsRefusedAtTheFirstMapTooMany) {
    const fs::path file = fs::temp_directory_path() / "nimbolux-import-many.ifs";
    std::string text = "many {\n";
    for (std::int64_t i = 0; i <= IFSFractal::kDescriptionMostRules; ++i)
        text += ".5 0 0 .5 0 0 .5\n";
    text += "}\n";
    std::ofstream(file, std::ios::binary) << text;
    const ToolRun run = RunTool({"import", file.string()});
    EXPECT_EQ(run.exit, 1);
    EXPECT_EQ(run.err, "nimbolux-ifs: " + file.string() + ":" +
                           std::to_string(IFSFractal::kDescriptionMostRules + 2) +
                           ": more than 65536 maps, the most a description holds\n");
    fs::remove(file);
}

TEST(ImportFile, TheOutputMayNotBeTheInputAndDashIsStandardInput) {
    const fs::path file = fs::temp_directory_path() / "nimbolux-import-self.ifs";
    const std::string text = "leaf {\n .5 0 0 .5 0 0 .5\n}\n";
    std::ofstream(file, std::ios::binary) << text;
    const ToolRun self = RunTool({"import", file.string(), "-o", file.string()});
    EXPECT_EQ(self.exit, 2);
    EXPECT_EQ(self.err, "nimbolux-ifs: -o: " + file.string() + " is the classic IFS file itself\n");
    std::ifstream kept(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), text);
    fs::remove(file);

    std::istringstream in("leaf {\n .5 0 0 .5 0 0 .5\n}\n");
    std::ostringstream out, err;
    EXPECT_EQ(tools::RunTool({"import", "-", "-o", "-"}, {out, err, false, &in}), 0) << err.str();
    EXPECT_EQ(out.str().rfind("ColourSystem=Solid\n", 0), 0u) << out.str();
    std::istringstream bad("leaf {\n");
    std::ostringstream badErr;
    EXPECT_EQ(tools::RunTool({"import", "-"}, {out, badErr, false, &bad}), 1);
    EXPECT_EQ(badErr.str(), "nimbolux-ifs: standard input:1: expected '}' to close 'leaf'\n");
}

}  // namespace
