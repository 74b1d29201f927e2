// The classic IFS file format of the fractal programs of the 1990s: blocks of
//     name { a b c d e f p }
// one affine map per line, x' = a·x + b·y + e and y' = c·x + d·y + f, with an optional
// probability p; ";" starts a comment and commas may separate the numbers. A file holds several
// blocks; a 3-D block ("name (3D)", or 12 coefficients a map) is recognised but cannot be drawn.
#ifndef NIMBOLUX_TOOLS_CLASSICIFS_H
#define NIMBOLUX_TOOLS_CLASSICIFS_H

#include "IFS/IFS.h"

#include <array>
#include <string>
#include <vector>

namespace tools {

struct ClassicMap {
    std::array<double, 6> coefficients;  // a b c d e f as the file gives them
    double probability = 0.0;            // 0 when the file gives none
};

struct ClassicBlock {
    std::string name;
    int line = 0;  // where the block starts
    bool threeD = false;
    int mapLines = 0;
    std::vector<ClassicMap> maps;  // 2-D maps only
};

// Reads every block of `text`; false with "FILE:LINE: what was expected" in `error` for the
// first malformed line.
bool ParseClassicIFS(const std::string& text, const std::string& fileName,
                     std::vector<ClassicBlock>& blocks, std::string& error);

// A 2-D block as Linear rules: the project's rule x' = a·X + b·Y + c, y' = d·X + e·Y + f takes
// the classic (a, b, c, d, e, f) as (a, b, e, c, d, f). The weights are the probabilities, or
// without them the maps' |determinants| |a·d − b·c| (each at least 1 % of the largest, so a
// flattening map is still drawn; all 1 when every map is flat). The range is left to the caller.
void ClassicRules(const ClassicBlock& block, IFSFractal& fractal);

}  // namespace tools

#endif
