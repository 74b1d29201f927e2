// The classic IFS file format of the fractal programs of the 1990s: blocks of
//     name { a b c d e f p }
// one affine map per line, x' = a·x + b·y + e and y' = c·x + d·y + f, with an optional
// probability p; ";" starts a comment and commas may separate the numbers. A file holds several
// blocks; a 3-D block ("name (3D)", or 12 coefficients a map) is recognised but cannot be drawn.
// A malformed block spoils only itself: the parser notes its first fault and goes on with the
// next block, so one entry of a collection can be used while a neighbour is broken.
#ifndef NIMBOLUX_TOOLS_CLASSICIFS_H
#define NIMBOLUX_TOOLS_CLASSICIFS_H

#include "IFS/IFS.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

struct ClassicMap {
    std::array<double, 6> coefficients;  // a b c d e f as the file gives them
    double probability = 0.0;            // 0 when the file gives none
};

// A malformed line: where it is and what was expected there.
struct ClassicProblem {
    int line = 0;
    std::string what;
};

struct ClassicBlock {
    std::string name;
    int line = 0;  // where the block starts
    bool threeD = false;
    int mapLines = 0;
    std::vector<ClassicMap> maps;           // 2-D maps only
    std::optional<ClassicProblem> problem;  // the block's first fault
};

struct ClassicFile {
    std::vector<ClassicBlock> blocks;
    // Faults outside any block (text that starts no block), in file order.
    std::vector<ClassicProblem> strays;
};

// Reads every block of `text`, in time linear in its length. A block of more 2-D maps than a
// description holds rules is marked as broken when the map after the last one it could hold
// is met, and its further maps are not kept.
ClassicFile ParseClassicIFS(std::string_view text);

// A 2-D block as Linear rules: the project's rule x' = a·X + b·Y + c, y' = d·X + e·Y + f takes
// the classic (a, b, c, d, e, f) as (a, b, e, c, d, f). The weights are the probabilities, or
// without them the maps' |determinants| |a·d − b·c| (each at least 1 % of the largest, so a
// flattening map is still drawn; all 1 when every map is flat). The range is left to the caller.
void ClassicRules(const ClassicBlock& block, IFSFractal& fractal);

}  // namespace tools

#endif
