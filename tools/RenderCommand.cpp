// nimbolux-ifs render, step by step: find the input, make the fractal (from a picture, at
// random or from a description), apply the view, draw, write the picture.
#include "tools/RenderCommand.h"

#include "IFS/GuiIFS.h"
#include "IFS/IFSRandom.h"
#include "files/PngText.h"
#include "render/HistoryFiles.h"
#include "render/PictureRecord.h"
#include "render/Renderer.h"
#include "render/ThreadedRenderer.h"
#include "tools/ProgressBar.h"
#include "tools/RenderOptions.h"

#include <cmath>
#include <filesystem>

namespace tools {

namespace {

// What a step gives when the next may follow.
constexpr int kGoOn = -1;

// The file of the --history fractal becomes the input, its view the default size and its name
// the default picture.
bool FindHistoryFractal(RenderOptions& options, std::string& error) {
    const std::filesystem::path folder = render::HistoryFolder();
    const std::vector<std::filesystem::path> files = render::HistoryFilesNewestFirst(folder);
    const std::int64_t wanted = *options.history;
    if (wanted > static_cast<std::int64_t>(files.size())) {
        error = "render: --history " + std::to_string(wanted) + ": " +
                (files.empty() ? std::string("no fractal is recorded")
                               : "only " + std::to_string(files.size()) + " are recorded") +
                (folder.empty() ? std::string() : " in " + folder.string());
        return false;
    }
    const std::filesystem::path& file = files[static_cast<std::size_t>(wanted - 1)];
    render::HistoryEntry entry;
    if (!render::ReadHistoryFile(file, entry, error)) return false;
    options.input = file.string();
    if (!options.sizeGiven && entry.width > 0 && entry.width <= kMostPixelsPerSide &&
        entry.height <= kMostPixelsPerSide) {
        options.width = entry.width;
        options.height = entry.height;
    }
    if (options.output.empty()) options.output = file.filename().replace_extension(".png");
    return true;
}

bool HasPngName(const std::string& name) {
    if (name.size() < 4) return false;
    std::string tail = name.substr(name.size() - 4);
    for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tail == ".png";
}

struct Drawing {
    GuiIFSFractal fractal;
    render::PictureRecord record;
    bool again = false;  // a picture drawn again: its record says how its colours were made
};

// A picture made by render: drawn again from what it carries, at its size and points unless
// the options say otherwise.
int FromPicture(RenderOptions& options, const std::vector<platform::PngText>& texts,
                Drawing& drawing, ToolIO io) {
    std::string error;
    if (options.seed || options.zoomed) {
        ReportError(io, "render: " + options.input +
                            " carries its seed and view; --seed, --zoom and --centre do not apply");
        return kExitUsage;
    }
    if (!render::ReadRecord(texts, drawing.record, error) ||
        !render::ReadRecordedFractal(drawing.record, drawing.fractal, error)) {
        ReportError(io, options.input + ": " + error);
        return kExitFailure;
    }
    if (!options.sizeGiven)
        options.width = drawing.record.width, options.height = drawing.record.height;
    if (!options.pointsGiven) options.points = drawing.record.points;
    if (!options.threads && !options.serial) options.serial = drawing.record.serial;
    IFSSeedRandom(drawing.record.seed);
    drawing.again = true;
    // A large render of an unknown picture can take long: say what is coming.
    io.err << "nimbolux-ifs: " << options.input << ": drawing " << options.points << " points at "
           << options.width << "x" << options.height << '\n';
    return kGoOn;
}

int FromRandom(const RenderOptions& options, Drawing& drawing) {
    drawing.record.randomSeed = SeedOrTime(options.seed);
    IFSSeedRandom(*drawing.record.randomSeed);
    MakeRandomFractal(options.randomOptions, drawing.fractal);
    return kGoOn;
}

int FromDescription(const RenderOptions& options, Drawing& drawing, ToolIO io) {
    // Seeded first: a description without a range is fitted while it is read.
    IFSSeedRandom(options.seed ? *options.seed : 1);
    std::int64_t line = 0;
    const Error read = options.input != "-"
                           ? drawing.fractal.ReadDescription(options.input.c_str(), &line)
                       : io.in ? drawing.fractal.ReadDescription(*io.in, &line)
                               : Error(SeverityError, "Error reading file", 0);
    if (read.Failed()) {
        ReportError(io,
                    FilePlace(options.input, line) + ": " + static_cast<const char*>(read.message));
        return kExitFailure;
    }
    if (drawing.fractal.ruleCount < 1) {
        ReportError(io, FilePlace(options.input, 0) + ": the description has no rule to draw");
        return kExitFailure;
    }
    return kGoOn;
}

int MakeFractal(RenderOptions& options, Drawing& drawing, ToolIO io) {
    if (options.random) return FromRandom(options, drawing);
    if (options.input == "-") return FromDescription(options, drawing, io);
    std::vector<platform::PngText> texts;
    std::string error;
    switch (platform::ReadPngTexts(options.input, texts, error)) {
        case platform::PngTextRead::Read:
            return FromPicture(options, texts, drawing, io);
        case platform::PngTextRead::Failed:
            ReportError(io, options.input + ": " + error);
            return kExitFailure;
        case platform::PngTextRead::NotPng:
            // A name that promises a picture is not read as a description.
            if (HasPngName(options.input)) {
                ReportError(io, options.input + ": " + error);
                return kExitFailure;
            }
            return FromDescription(options, drawing, io);
    }
    return kGoOn;
}

// The view zoomed and shifted; one that leaves the finite numbers could be drawn, but its
// picture would carry a fractal that no reader takes.
int ApplyView(const RenderOptions& options, Drawing& drawing, ToolIO io) {
    if (!options.zoomed) return kGoOn;
    GuiIFSFractal& fractal = drawing.fractal;
    fractal.ScaleAndCentre(options.centre, options.zoomMin, options.zoomMax);
    if (!std::isfinite(fractal.xMin) || !std::isfinite(fractal.yMin) ||
        !std::isfinite(fractal.xMax) || !std::isfinite(fractal.yMax) ||
        !(fractal.xMax - fractal.xMin < HUGE_VAL) || !(fractal.yMax - fractal.yMin < HUGE_VAL)) {
        ReportError(io,
                    "render: --zoom and --centre take the view beyond the finite numbers; "
                    "choose a larger zoom or a smaller centre");
        return kExitUsage;
    }
    drawing.record.zoomed = true;
    drawing.record.zoomMin = options.zoomMin;
    drawing.record.zoomMax = options.zoomMax;
    drawing.record.centre = options.centre;
    return kGoOn;
}

void CompleteRecord(const RenderOptions& options, Drawing& drawing) {
    render::PictureRecord& record = drawing.record;
    record.description = render::ExactDescription(drawing.fractal);
    record.width = options.width;
    record.height = options.height;
    record.points = options.points;
    record.seed = ifsRandomState;
    record.serial = options.serial;
    record.colourSystem = drawing.fractal.colourSystem;
}

int Draw(const RenderOptions& options, Drawing& drawing, render::MemoryBitmap& bitmap, ToolIO io) {
    if (!bitmap.Ready()) {
        ReportError(io, "cannot make a " + std::to_string(options.width) + "x" +
                            std::to_string(options.height) + " bitmap");
        return kExitFailure;
    }
    ProgressBar bar(io.err, io.errIsTerminal);
    const render::RenderProgress progress = [&bar](std::int64_t done, std::int64_t total) {
        bar.Update(done, total);
    };
    std::string error;
    if (options.serial) {
        render::RenderFractal(drawing.fractal, bitmap, options.points, progress);
    } else if (!render::RenderFractalThreaded(drawing.fractal, bitmap, options.points,
                                              options.threads.value_or(AllCores()), progress,
                                              error)) {
        bar.Finish();
        ReportError(io, error);
        return kExitFailure;
    }
    bar.Finish();
    return kGoOn;
}

int WritePicture(const RenderOptions& options, const Drawing& drawing,
                 const render::MemoryBitmap& bitmap, ToolIO io) {
    platform::PngOptions png;
    png.compression = options.compression;
    png.texts = render::RecordTexts(drawing.record);
    std::string error;
    if (!render::WritePicture(bitmap, options.output, error, png)) {
        ReportError(io, error.empty() ? options.output + ": cannot write the PNG file" : error);
        return kExitFailure;
    }
    return kExitOk;
}

}  // namespace

int RunRender(const std::vector<std::string>& args, ToolIO io) {
    RenderOptions options;
    std::string error;
    if (!ParseRender(args, options, error)) {
        ReportError(io, error);
        return kExitUsage;
    }
    if (options.help) {
        io.out << kRenderUsage << kRandomOptionsHelp;
        return kExitOk;
    }
    if (options.history && !FindHistoryFractal(options, error)) {
        ReportError(io, error);
        return kExitFailure;
    }
    Drawing drawing;
    if (const int exit = MakeFractal(options, drawing, io); exit != kGoOn) return exit;
    if (const int exit = ApplyView(options, drawing, io); exit != kGoOn) return exit;
    CompleteRecord(options, drawing);
    // A picture drawn through the colour cube is drawn again through it, whatever this screen
    // is; otherwise the screen decides (a 256-colour screen can show no plain colours).
    const bool cube = drawing.again && drawing.record.cubeBase >= 0;
    render::MemoryBitmap bitmap =
        cube ? render::MemoryBitmap(options.width, options.height, drawing.record.cubeBase)
             : render::MemoryBitmap(options.width, options.height);
    drawing.record.cubeBase = bitmap.PaletteBase();
    if (const int exit = Draw(options, drawing, bitmap, io); exit != kGoOn) return exit;
    return WritePicture(options, drawing, bitmap, io);
}

}  // namespace tools
