#include "tools/RandomCommand.h"

#include "IFS/GuiIFS.h"
#include "IFS/IFSRandom.h"
#include "settings/ProfileDefaults.h"
#include "settings/ProfileValues.h"
#include "tools/DescriptionOutput.h"

#include <ctime>

namespace tools {

namespace {

// The rule counts and brightness the saver can draw with.
constexpr ProfileValue kRules = profileValues::rules;
constexpr ProfileValue kMinIntensity = profileValues::minIntensity;

constexpr std::int64_t Whole(double number) {
    return static_cast<std::int64_t>(number);
}

constexpr const char* kRandomUsage =
    "Usage: nimbolux-ifs random [OPTIONS]\n"
    "\n"
    "Writes a random IFS description, made as the screen saver makes one, with its range\n"
    "fitted to the attractor.\n"
    "\n"
    "Options:\n";

}  // namespace

const char* const kRandomOptionsHelp =
    "  --rule-system NAME     Linear, Trig, TrigSquared, LinearTrigCombo or SignedSquareRoot\n"
    "                         (default: one at random)\n"
    "  --colour-system NAME   Solid, Shade or Intensity (default: one at random)\n"
    "  --rules MIN MAX        rule count from MIN to MAX-1, or exactly MIN when MIN = MAX\n"
    "                         (1 to 100; default: the saver's limits for the rule system)\n"
    "  --min-intensity N      least red+green+blue of the random colours, 0 to 765\n"
    "                         (default: 128, for Intensity 512)\n"
    "  --seed N               seed of the random generator, 0 to 4294967295\n";

OptionResult TakeRandomOption(const std::string& option, ArgumentCursor& cursor,
                              RandomOptions& options, std::string& error) {
    int value = 0;
    std::int64_t number = 0;
    if (option == "--rule-system") {
        if (!cursor.TakeRuleSystem(option, value, error)) return OptionResult::Bad;
        options.ruleSystem = value;
    } else if (option == "--colour-system") {
        if (!cursor.TakeColourSystem(option, value, error)) return OptionResult::Bad;
        options.colourSystem = value;
    } else if (option == "--rules") {
        std::int64_t most = 0;
        if (!cursor.TakeInteger(option, Whole(kRules.usable.value), Whole(kRules.most), number,
                                error) ||
            !cursor.TakeInteger(option, Whole(kRules.usable.value), Whole(kRules.most), most,
                                error)) {
            return OptionResult::Bad;
        }
        if (number > most) {
            error = option + ": MIN " + std::to_string(number) + " is larger than MAX " +
                    std::to_string(most);
            return OptionResult::Bad;
        }
        options.minRules = static_cast<int>(number);
        options.maxRules = static_cast<int>(most);
    } else if (option == "--min-intensity") {
        if (!cursor.TakeInteger(option, Whole(kMinIntensity.usable.value),
                                Whole(kMinIntensity.most), number, error))
            return OptionResult::Bad;
        options.minIntensity = static_cast<int>(number);
    } else {
        return OptionResult::NotMine;
    }
    return OptionResult::Taken;
}

bool TakeSeed(ArgumentCursor& cursor, std::optional<unsigned>& seed, std::string& error) {
    std::int64_t number = 0;
    if (!cursor.TakeInteger("--seed", 0, 4294967295, number, error)) return false;
    seed = static_cast<unsigned>(number);
    return true;
}

unsigned SeedOrTime(const std::optional<unsigned>& seed) {
    return seed ? *seed : static_cast<unsigned>(std::time(nullptr));
}

void MakeRandomFractal(const RandomOptions& options, GuiIFSFractal& fractal) {
    const int ruleSystem = options.ruleSystem ? *options.ruleSystem : IFSRandom() % 5;
    const int colourSystem = options.colourSystem ? *options.colourSystem : IFSRandom() % 3;
    // Unless asked otherwise, the saver's built-in settings of that colour system.
    const ProfileDefaults& defaults = DefaultsOf(colourSystem);
    const IntRange rules = RulesOf(defaults, ruleSystem);
    const int minRules = options.minRules ? *options.minRules : rules.minimum;
    const int maxRules = options.maxRules ? *options.maxRules : rules.maximum;
    const int minIntensity = options.minIntensity ? *options.minIntensity : defaults.minIntensity;
    fractal.NewRandom(ruleSystem, minRules, maxRules, minIntensity, colourSystem);
    fractal.FitRange(10000);
}

int RunRandom(const std::vector<std::string>& args, ToolIO io) {
    ArgumentCursor cursor(args);
    RandomOptions options;
    std::optional<unsigned> seed;
    std::string output;
    std::string error;
    while (!cursor.AtEnd()) {
        const std::string option = cursor.Next();
        if (option == "--help" || option == "-h") {
            io.out << kRandomUsage << kRandomOptionsHelp
                   << "  -o FILE                write the description to FILE (default, and with -: "
                      "standard output)\n";
            return kExitOk;
        }
        bool ok = true;
        switch (TakeRandomOption(option, cursor, options, error)) {
            case OptionResult::Taken:
                continue;
            case OptionResult::Bad:
                ok = false;
                break;
            case OptionResult::NotMine:
                if (option == "--seed") {
                    ok = TakeSeed(cursor, seed, error);
                } else if (option == "-o" || option == "--output") {
                    ok = cursor.TakeWord(option, output, error);
                    if (ok && output.empty()) {
                        ok = false;
                        error = option + ": no file name given (use - for standard output)";
                    }
                    if (output == "-") output.clear();
                } else {
                    ok = false;
                    error = "random: unknown option '" + option +
                            "' (try 'nimbolux-ifs random --help')";
                }
                break;
        }
        if (!ok) {
            ReportError(io, error);
            return kExitUsage;
        }
    }

    IFSSeedRandom(SeedOrTime(seed));
    GuiIFSFractal fractal;
    MakeRandomFractal(options, fractal);
    const Error written = output.empty() ? WriteDescriptionTo(fractal, io.out)
                                         : fractal.WriteDescription(output.c_str());
    if (written.Failed()) {
        ReportError(io, (output.empty() ? std::string("standard output") : output) + ": " +
                            static_cast<const char*>(written.message));
        return kExitFailure;
    }
    return kExitOk;
}

}  // namespace tools
