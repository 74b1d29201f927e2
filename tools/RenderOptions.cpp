#include "tools/RenderOptions.h"

#include "settings/ProfileValues.h"
#include "tools/CommandLine.h"
#include "tools/RenderCommand.h"
#include "tools/TextOutput.h"

#include <algorithm>
#include <filesystem>
#include <thread>

namespace tools {

const char* const kRenderUsage =
    "Usage: nimbolux-ifs render FILE [OPTIONS]              (FILE - reads standard input)\n"
    "       nimbolux-ifs render --random [RANDOM OPTIONS] [OPTIONS]\n"
    "       nimbolux-ifs render PICTURE.png -o OUT.png [--size WxH] [--points N] [OPTIONS]\n"
    "       nimbolux-ifs render --history N [OPTIONS]\n"
    "\n"
    "Draws an IFS description, or a new random IFS, with the screen saver's plotting and\n"
    "writes the picture as a PNG file. The PNG carries the fractal and the render's\n"
    "parameters, so a picture made by this program can be drawn again (at another size with\n"
    "--size) and shown as a description with 'nimbolux-ifs describe'.\n"
    "\n"
    "Options:\n"
    "  -o OUT.png             the picture, - for standard output (default: FILE with the\n"
    "                         extension .png, random.png, or the history file's name with\n"
    "                         .png in the current folder)\n"
    "  --history N            the Nth newest fractal the screen saver showed (1: the last;\n"
    "                         see 'nimbolux-ifs history'), in the view it was shown in\n"
    "  --size WxH             picture size, each side 1 to 16384 (default: 1920x1080, or\n"
    "                         the size a --history fractal was shown at)\n"
    "  --points N             points to plot, rounded up to whole batches of 100\n"
    "                         (default: 1000000)\n"
    "  --seed N               seed of the random generator (default: 1 for a FILE, the time\n"
    "                         for --random)\n"
    "  --zoom MIN MAX         zoom the range at random, log-uniformly between MIN and MAX\n"
    "                         (greater than 0; default: no zoom)\n"
    "  --centre C             shift the view at random by up to C times its half size\n"
    "                         (0 or more; default: 0)\n"
    "  --threads N            draw on N threads, 1 to 1024 (default: every core); the\n"
    "                         picture is the same for every N\n"
    "  --serial               draw on one thread with the screen saver's exact sequence of\n"
    "                         points (one stream of the random generator, batch after batch)\n"
    "  --compression fast|small\n"
    "                         PNG compression: fast (default) or the smallest file, slower\n"
    "\n"
    "Random options, with --random:\n";

namespace {

constexpr std::int64_t kMostPoints = 1'000'000'000'000;
constexpr std::int64_t kMostThreads = 1024;
constexpr std::int64_t kMostHistory = 1'000'000;

// One option word: takes its values from the cursor into the options.
using OptionStep = bool (*)(const std::string& word, ArgumentCursor& cursor, RenderOptions& options,
                            std::string& error);

bool TakeOutput(const std::string& word, ArgumentCursor& cursor, RenderOptions& options,
                std::string& error) {
    if (!cursor.TakeWord(word, options.output, error)) return false;
    if (options.output.empty()) {
        error = word + ": no file name given (use - for standard output)";
        return false;
    }
    return true;
}

bool TakeSize(const std::string& word, ArgumentCursor& cursor, RenderOptions& options,
              std::string& error) {
    options.sizeGiven = true;
    return cursor.TakeSize(word, kMostPixelsPerSide, options.width, options.height, error);
}

bool TakePoints(const std::string& word, ArgumentCursor& cursor, RenderOptions& options,
                std::string& error) {
    options.pointsGiven = true;
    return cursor.TakeInteger(word, 1, kMostPoints, options.points, error);
}

bool TakeSeedOption(const std::string&, ArgumentCursor& cursor, RenderOptions& options,
                    std::string& error) {
    return TakeSeed(cursor, options.seed, error);
}

bool TakeZoom(const std::string& word, ArgumentCursor& cursor, RenderOptions& options,
              std::string& error) {
    if (!cursor.TakeReal(word, options.zoomMin, error) ||
        !cursor.TakeReal(word, options.zoomMax, error)) {
        return false;
    }
    // The zoom is the settings' Scale, the centre their Centre: what the saver can draw with.
    if (profileValues::scale.usable.Refuses(options.zoomMin) || options.zoomMin > options.zoomMax) {
        error = word + ": MIN must be greater than 0 and at most MAX";
        return false;
    }
    options.zoomed = true;
    return true;
}

bool TakeCentre(const std::string& word, ArgumentCursor& cursor, RenderOptions& options,
                std::string& error) {
    if (!cursor.TakeReal(word, options.centre, error)) return false;
    if (profileValues::centre.usable.Refuses(options.centre)) {
        error = word + ": must be 0 or greater";
        return false;
    }
    options.zoomed = true;
    return true;
}

bool TakeThreads(const std::string& word, ArgumentCursor& cursor, RenderOptions& options,
                 std::string& error) {
    std::int64_t number = 0;
    if (!cursor.TakeInteger(word, 1, kMostThreads, number, error)) return false;
    options.threads = static_cast<int>(number);
    return true;
}

bool TakeHistory(const std::string& word, ArgumentCursor& cursor, RenderOptions& options,
                 std::string& error) {
    std::int64_t number = 0;
    if (!cursor.TakeInteger(word, 1, kMostHistory, number, error)) return false;
    options.history = number;
    return true;
}

bool TakeCompression(const std::string& word, ArgumentCursor& cursor, RenderOptions& options,
                     std::string& error) {
    std::string value;
    if (!cursor.TakeWord(word, value, error)) return false;
    if (value == "fast") {
        options.compression = platform::PngCompression::Fast;
    } else if (value == "small") {
        options.compression = platform::PngCompression::Small;
    } else {
        error = word + ": '" + value + "' is neither fast nor small";
        return false;
    }
    return true;
}

bool SetFlag(bool RenderOptions::*flag, RenderOptions& options) {
    options.*flag = true;
    return true;
}

struct Option {
    const char* word;
    OptionStep take;
};

const Option kOptions[] = {
    {"-o", TakeOutput},
    {"--output", TakeOutput},
    {"--size", TakeSize},
    {"--points", TakePoints},
    {"--seed", TakeSeedOption},
    {"--zoom", TakeZoom},
    {"--centre", TakeCentre},
    {"--threads", TakeThreads},
    {"--history", TakeHistory},
    {"--compression", TakeCompression},
    {"--random", [](const std::string&, ArgumentCursor&, RenderOptions& options,
                    std::string&) { return SetFlag(&RenderOptions::random, options); }},
    {"--serial", [](const std::string&, ArgumentCursor&, RenderOptions& options,
                    std::string&) { return SetFlag(&RenderOptions::serial, options); }},
};

// A word that is no option: the input, once.
bool TakeInput(const std::string& word, RenderOptions& options, std::string& error) {
    if (word.size() > 1 && word[0] == '-') {
        error = "render: unknown option '" + word + "' (try 'nimbolux-ifs render --help')";
        return false;
    }
    if (!options.input.empty()) {
        error = "render: one description at a time ('" + options.input + "', then '" + word + "')";
        return false;
    }
    options.input = word;
    return true;
}

bool TakeWord(const std::string& word, ArgumentCursor& cursor, RenderOptions& options,
              std::string& error) {
    switch (TakeRandomOption(word, cursor, options.randomOptions, error)) {
        case OptionResult::Taken:
            options.randomOptionGiven = true;
            return true;
        case OptionResult::Bad:
            return false;
        case OptionResult::NotMine:
            break;
    }
    for (const Option& option : kOptions)
        if (word == option.word) return option.take(word, cursor, options, error);
    return TakeInput(word, options, error);
}

bool CheckHistory(const RenderOptions& options, std::string& error) {
    if (options.random || !options.input.empty() || options.randomOptionGiven) {
        error =
            "render: --history N draws a recorded fractal; it takes no FILE, --random or "
            "random options";
        return false;
    }
    return true;
}

bool CheckInput(const RenderOptions& options, std::string& error) {
    if (options.random && !options.input.empty()) {
        error = "render: give a description FILE or --random, not both";
        return false;
    }
    if (!options.random && options.input.empty()) {
        error = "render: no description FILE (or --random) given";
        return false;
    }
    if (!options.random && options.randomOptionGiven) {
        error = "render: --rule-system, --colour-system, --rules and --min-intensity need --random";
        return false;
    }
    if (!options.random && IsTheInput(options.output, options.input)) {
        error = "-o: " + options.output + " is the description itself";
        return false;
    }
    return true;
}

// The picture's name when -o gives none: beside the description, with the extension .png.
bool DefaultOutput(RenderOptions& options, std::string& error) {
    if (!options.output.empty()) return true;
    if (options.random) {
        options.output = "random.png";
        return true;
    }
    if (options.input == "-") {
        error = "render: the description comes from standard input; name the picture with -o";
        return false;
    }
    options.output = std::filesystem::path(options.input).replace_extension(".png");
    if (options.output == options.input) {
        error = "render: " + options.input + " already ends in .png; name the picture with -o";
        return false;
    }
    return true;
}

}  // namespace

int AllCores() {
    const unsigned cores = std::thread::hardware_concurrency();
    return cores == 0 ? 1 : static_cast<int>(std::min(cores, static_cast<unsigned>(kMostThreads)));
}

bool ParseRender(const std::vector<std::string>& args, RenderOptions& options, std::string& error) {
    ArgumentCursor cursor(args);
    while (!cursor.AtEnd()) {
        const std::string word = cursor.Next();
        if (word == "--help" || word == "-h") {
            options.help = true;
            return true;
        }
        if (!TakeWord(word, cursor, options, error)) return false;
    }
    if (options.serial && options.threads) {
        error = "render: --serial draws on one thread; it does not go with --threads";
        return false;
    }
    if (options.history) return CheckHistory(options, error);
    return CheckInput(options, error) && DefaultOutput(options, error);
}

}  // namespace tools
