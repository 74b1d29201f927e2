#include "tools/RenderCommand.h"

#include "IFS/GuiIFS.h"
#include "IFS/IFSRandom.h"
#include "gdi/Png.h"
#include "gdi/PngText.h"
#include "settings/ProfileValues.h"
#include "tools/CommandLine.h"
#include "tools/HistoryFiles.h"
#include "tools/PictureRecord.h"
#include "tools/ProgressBar.h"
#include "tools/RandomCommand.h"
#include "tools/Renderer.h"
#include "tools/ThreadedRenderer.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>
#include <thread>

namespace tools {

namespace {

constexpr const char* kRenderUsage =
    "Usage: nimbolux-ifs render FILE [OPTIONS]\n"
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

constexpr std::int64_t kMostPoints = 1'000'000'000'000;
constexpr std::int64_t kMostThreads = 1024;
constexpr std::int64_t kMostHistory = 1'000'000;

int AllCores() {
    const unsigned cores = std::thread::hardware_concurrency();
    return cores == 0 ? 1 : static_cast<int>(std::min(cores, static_cast<unsigned>(kMostThreads)));
}

struct RenderOptions {
    std::string input;
    bool random = false;
    std::optional<std::int64_t> history;
    RandomOptions randomOptions;
    bool randomOptionGiven = false;
    std::string output;
    int width = 1920;
    int height = 1080;
    std::int64_t points = 1'000'000;
    std::optional<unsigned> seed;
    bool zoomed = false;
    double zoomMin = 1.0;
    double zoomMax = 1.0;
    double centre = 0.0;
    std::optional<int> threads;
    bool serial = false;
    bool sizeGiven = false;
    bool pointsGiven = false;
    platform::PngCompression compression = platform::PngCompression::Fast;
};

bool TakeCompression(ArgumentCursor& cursor, RenderOptions& options, std::string& error) {
    std::string word;
    if (!cursor.TakeWord("--compression", word, error)) return false;
    if (word == "fast") {
        options.compression = platform::PngCompression::Fast;
    } else if (word == "small") {
        options.compression = platform::PngCompression::Small;
    } else {
        error = "--compression: '" + word + "' is neither fast nor small";
        return false;
    }
    return true;
}

bool TakeZoom(ArgumentCursor& cursor, RenderOptions& options, std::string& error) {
    const std::string option = "--zoom";
    if (!cursor.TakeReal(option, options.zoomMin, error) ||
        !cursor.TakeReal(option, options.zoomMax, error)) {
        return false;
    }
    // The zoom is the settings' Scale, the centre their Centre: what the saver can draw with.
    if (profileValues::scale.usable.Refuses(options.zoomMin) || options.zoomMin > options.zoomMax) {
        error = option + ": MIN must be greater than 0 and at most MAX";
        return false;
    }
    options.zoomed = true;
    return true;
}

bool TakeCentre(ArgumentCursor& cursor, RenderOptions& options, std::string& error) {
    if (!cursor.TakeReal("--centre", options.centre, error)) return false;
    if (profileValues::centre.usable.Refuses(options.centre)) {
        error = "--centre: must be 0 or greater";
        return false;
    }
    options.zoomed = true;
    return true;
}

// The file of the --history fractal becomes the input, its view the default size and its name
// the default picture.
bool FindHistoryFractal(RenderOptions& options, std::string& error) {
    const std::filesystem::path folder = HistoryFolder();
    const std::vector<std::filesystem::path> files = HistoryFilesNewestFirst(folder);
    const std::int64_t wanted = *options.history;
    if (wanted > static_cast<std::int64_t>(files.size())) {
        error = "render: --history " + std::to_string(wanted) + ": " +
                (files.empty() ? std::string("no fractal is recorded")
                               : "only " + std::to_string(files.size()) + " are recorded") +
                (folder.empty() ? std::string() : " in " + folder.string());
        return false;
    }
    const std::filesystem::path& file = files[static_cast<std::size_t>(wanted - 1)];
    HistoryEntry entry;
    if (!ReadHistoryFile(file, entry, error)) return false;
    options.input = file.string();
    if (!options.sizeGiven && entry.width > 0 && entry.width <= kMostPixelsPerSide &&
        entry.height <= kMostPixelsPerSide) {
        options.width = entry.width;
        options.height = entry.height;
    }
    if (options.output.empty()) options.output = file.filename().replace_extension(".png");
    return true;
}

// false with `error` set for a bad command line; `help` when --help was asked for.
bool ParseRender(const std::vector<std::string>& args, RenderOptions& options, bool& help,
                 std::string& error) {
    ArgumentCursor cursor(args);
    while (!cursor.AtEnd()) {
        const std::string word = cursor.Next();
        switch (TakeRandomOption(word, cursor, options.randomOptions, error)) {
            case OptionResult::Taken:
                options.randomOptionGiven = true;
                continue;
            case OptionResult::Bad:
                return false;
            case OptionResult::NotMine:
                break;
        }
        std::int64_t number = 0;
        bool ok = true;
        if (word == "--help" || word == "-h") {
            help = true;
            return true;
        } else if (word == "--random") {
            options.random = true;
        } else if (word == "-o" || word == "--output") {
            ok = cursor.TakeWord(word, options.output, error);
            if (ok && options.output.empty()) {
                error = word + ": no file name given (use - for standard output)";
                return false;
            }
        } else if (word == "--size") {
            ok = cursor.TakeSize(word, kMostPixelsPerSide, options.width, options.height, error);
            options.sizeGiven = true;
        } else if (word == "--points") {
            ok = cursor.TakeInteger(word, 1, kMostPoints, number, error);
            options.points = number;
            options.pointsGiven = true;
        } else if (word == "--seed") {
            ok = TakeSeed(cursor, options.seed, error);
        } else if (word == "--zoom") {
            ok = TakeZoom(cursor, options, error);
        } else if (word == "--centre") {
            ok = TakeCentre(cursor, options, error);
        } else if (word == "--threads") {
            ok = cursor.TakeInteger(word, 1, kMostThreads, number, error);
            options.threads = static_cast<int>(number);
        } else if (word == "--history") {
            ok = cursor.TakeInteger(word, 1, kMostHistory, number, error);
            options.history = number;
        } else if (word == "--serial") {
            options.serial = true;
        } else if (word == "--compression") {
            ok = TakeCompression(cursor, options, error);
        } else if (word.size() > 1 && word[0] == '-') {
            error = "render: unknown option '" + word + "' (try 'nimbolux-ifs render --help')";
            return false;
        } else if (options.input.empty()) {
            options.input = word;
        } else {
            error =
                "render: one description at a time ('" + options.input + "', then '" + word + "')";
            return false;
        }
        if (!ok) return false;
    }
    if (options.serial && options.threads) {
        error = "render: --serial draws on one thread; it does not go with --threads";
        return false;
    }
    if (options.history) {
        if (options.random || !options.input.empty() || options.randomOptionGiven) {
            error = "render: --history N draws a recorded fractal; it takes no FILE, --random "
                    "or random options";
            return false;
        }
        return true;
    }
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
    if (!options.random && !options.output.empty()) {
        std::error_code ignored;
        if (std::filesystem::equivalent(options.input, options.output, ignored)) {
            error = "-o: " + options.output + " is the description itself";
            return false;
        }
    }
    if (options.output.empty()) {
        if (options.random) {
            options.output = "random.png";
        } else {
            options.output = std::filesystem::path(options.input).replace_extension(".png");
            if (options.output == options.input) {
                error =
                    "render: " + options.input + " already ends in .png; name the picture with -o";
                return false;
            }
        }
    }
    return true;
}

}  // namespace

int RunRender(const std::vector<std::string>& args, ToolIO io) {
    RenderOptions options;
    bool help = false;
    std::string error;
    if (!ParseRender(args, options, help, error)) {
        ReportError(io, error);
        return kExitUsage;
    }
    if (help) {
        io.out << kRenderUsage << kRandomOptionsHelp;
        return kExitOk;
    }
    if (options.history && !FindHistoryFractal(options, error)) {
        ReportError(io, error);
        return kExitFailure;
    }

    GuiIFSFractal fractal;
    PictureRecord record;
    std::vector<platform::PngText> texts;
    const platform::PngTextRead picture = options.random
                                              ? platform::PngTextRead::NotPng
                                              : platform::ReadPngTexts(options.input, texts, error);
    if (picture == platform::PngTextRead::Failed) {
        ReportError(io, options.input + ": " + error);
        return kExitFailure;
    }
    if (picture == platform::PngTextRead::Read) {
        if (options.seed || options.zoomed) {
            ReportError(io, "render: " + options.input +
                                " carries its seed and view; --seed, --zoom and --centre do "
                                "not apply");
            return kExitUsage;
        }
        if (!ReadRecord(texts, record, error) || !ReadRecordedFractal(record, fractal, error)) {
            ReportError(io, options.input + ": " + error);
            return kExitFailure;
        }
        if (!options.sizeGiven) options.width = record.width, options.height = record.height;
        if (!options.pointsGiven) options.points = record.points;
        if (!options.threads && !options.serial) options.serial = record.serial;
        IFSSeedRandom(record.seed);
    } else if (options.random) {
        record.randomSeed = SeedOrTime(options.seed);
        IFSSeedRandom(*record.randomSeed);
        MakeRandomFractal(options.randomOptions, fractal);
    } else {
        // Seeded first: a description without a range is fitted while it is read.
        IFSSeedRandom(options.seed ? *options.seed : 1);
        const Error read = fractal.ReadDescription(options.input.c_str());
        if (read.Failed()) {
            ReportError(io, options.input + ": " + static_cast<const char*>(read.message));
            return kExitFailure;
        }
        if (fractal.ruleCount < 1) {
            ReportError(io, options.input + ": the description has no rule to draw");
            return kExitFailure;
        }
    }
    if (options.zoomed) {
        fractal.ScaleAndCentre(options.centre, options.zoomMin, options.zoomMax);
        record.zoomed = true;
        record.zoomMin = options.zoomMin;
        record.zoomMax = options.zoomMax;
        record.centre = options.centre;
    }
    record.description = ExactDescription(fractal);
    record.width = options.width;
    record.height = options.height;
    record.points = options.points;
    record.seed = ifsRandomState;
    record.serial = options.serial;
    record.colourSystem = fractal.colourSystem;

    MemoryBitmap bitmap(options.width, options.height);
    if (!bitmap.Ready()) {
        ReportError(io, "cannot make a " + std::to_string(options.width) + "x" +
                            std::to_string(options.height) + " bitmap");
        return kExitFailure;
    }
    ProgressBar bar(io.err, io.errIsTerminal);
    const RenderProgress progress = [&bar](std::int64_t done, std::int64_t total) {
        bar.Update(done, total);
    };
    if (options.serial) {
        RenderFractal(fractal, bitmap, options.points, progress);
    } else if (!RenderFractalThreaded(fractal, bitmap, options.points,
                                      options.threads.value_or(AllCores()), progress, error)) {
        bar.Finish();
        ReportError(io, error);
        return kExitFailure;
    }
    bar.Finish();

    platform::PngOptions png;
    png.compression = options.compression;
    png.texts = RecordTexts(record);
    if (!platform::WritePng(bitmap.Dc(), options.output, &error, png)) {
        ReportError(io, error.empty() ? options.output + ": cannot write the PNG file" : error);
        return kExitFailure;
    }
    return kExitOk;
}

}  // namespace tools
