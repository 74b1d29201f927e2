// nimbolux-ifs random: a random IFS as the saver makes one (GenerateRandom, then FitRange with
// 10000 samples), written as a description. `render --random` shares its options.
#ifndef NIMBOLUX_TOOLS_RANDOMCOMMAND_H
#define NIMBOLUX_TOOLS_RANDOMCOMMAND_H

#include "tools/CommandLine.h"
#include "tools/Tool.h"

#include <optional>
#include <string>
#include <vector>

class GuiIFSFractal;

namespace tools {

struct RandomOptions {
    std::optional<int> ruleSystem;    // default: one of the five at random
    std::optional<int> colourSystem;  // default: one of the three at random
    std::optional<int> minRules;      // default: the saver's built-in limits of the rule system
    std::optional<int> maxRules;
    std::optional<int> minIntensity;  // default: 128, for Intensity 512
};

enum class OptionResult { NotMine, Taken, Bad };

// Takes `option` and its values when it is one of random's options (other than --seed).
OptionResult TakeRandomOption(const std::string& option, ArgumentCursor& cursor,
                              RandomOptions& options, std::string& error);
bool TakeSeed(ArgumentCursor& cursor, std::optional<unsigned>& seed, std::string& error);

// The seed of the run: the one asked for, else the time in seconds.
unsigned SeedOrTime(const std::optional<unsigned>& seed);

// Replaces `fractal` by a random IFS with fitted range, drawing from the engine's generator.
void MakeRandomFractal(const RandomOptions& options, GuiIFSFractal& fractal);

extern const char* const kRandomOptionsHelp;

int RunRandom(const std::vector<std::string>& args, ToolIO io);

}  // namespace tools

#endif
