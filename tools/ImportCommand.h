// nimbolux-ifs import: one IFS of a classic IFS file (ClassicIFS.h) as a description of Linear
// rules with its range fitted to the attractor; a file of several IFS lists their names.
#ifndef NIMBOLUX_TOOLS_IMPORTCOMMAND_H
#define NIMBOLUX_TOOLS_IMPORTCOMMAND_H

#include "tools/Tool.h"

#include <string>
#include <vector>

namespace tools {

int RunImport(const std::vector<std::string>& args, ToolIO io);

}  // namespace tools

#endif
