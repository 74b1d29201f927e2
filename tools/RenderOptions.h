// The options of nimbolux-ifs render: a table of option words, each with the step that takes
// its values, and the checks of the whole command line that follow.
#ifndef NIMBOLUX_TOOLS_RENDEROPTIONS_H
#define NIMBOLUX_TOOLS_RENDEROPTIONS_H

#include "files/Png.h"
#include "tools/RandomCommand.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tools {

struct RenderOptions {
    std::string input;  // a description, a picture made by render, or "-"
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
    bool help = false;
    platform::PngCompression compression = platform::PngCompression::Fast;
};

extern const char* const kRenderUsage;

// The threads that draw by default: every core, at most the most --threads takes.
int AllCores();

// False with `error` set for a command line that makes no sense; options.help when --help was
// asked for (nothing else is then checked).
bool ParseRender(const std::vector<std::string>& args, RenderOptions& options, std::string& error);

}  // namespace tools

#endif
