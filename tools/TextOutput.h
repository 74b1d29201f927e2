// Where a command's text goes: standard output (no name, or "-"), or a file written as pictures
// are written (whole or not at all). Each failure is one message naming the file, with the
// system's reason.
#ifndef NIMBOLUX_TOOLS_TEXTOUTPUT_H
#define NIMBOLUX_TOOLS_TEXTOUTPUT_H

#include "IFS/IFS.h"
#include "tools/Tool.h"

#include <string>

namespace tools {

// kExitOk, or kExitFailure after reporting why.
int WriteTextOutput(const std::string& text, const std::string& output, ToolIO io);
int WriteDescriptionOutput(const IFSFractal& fractal, const std::string& output, ToolIO io);

// Whether `output` names the file `input` (by name, or as the same file through a link): such
// an output would destroy its own input.
bool IsTheInput(const std::string& output, const std::string& input);

}  // namespace tools

#endif
