// nimbolux-ifs describe: the fractal a rendered PNG carries, printed as a description that
// starts with comment lines naming the render that drew it.
#ifndef NIMBOLUX_TOOLS_DESCRIBECOMMAND_H
#define NIMBOLUX_TOOLS_DESCRIBECOMMAND_H

#include "tools/Tool.h"

#include <string>
#include <vector>

namespace tools {

int RunDescribe(const std::vector<std::string>& args, ToolIO io);

}  // namespace tools

#endif
