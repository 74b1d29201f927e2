// nimbolux-ifs render: a description (or, with --random, a new random IFS) drawn through the
// saver's own plotting into a memory bitmap and written as a PNG file.
#ifndef NIMBOLUX_TOOLS_RENDERCOMMAND_H
#define NIMBOLUX_TOOLS_RENDERCOMMAND_H

#include "tools/Tool.h"

#include <string>
#include <vector>

namespace tools {

// Sides larger than this are refused: 16384 x 16384 is already a gigabyte of pixels.
constexpr int kMostPixelsPerSide = 16384;

int RunRender(const std::vector<std::string>& args, ToolIO io);

}  // namespace tools

#endif
