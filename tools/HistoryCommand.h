// nimbolux-ifs history: the fractals the saver has shown, newest first, numbered for
// 'nimbolux-ifs render --history N'.
#ifndef NIMBOLUX_TOOLS_HISTORYCOMMAND_H
#define NIMBOLUX_TOOLS_HISTORYCOMMAND_H

#include "tools/Tool.h"

#include <string>
#include <vector>

namespace tools {

int RunHistory(const std::vector<std::string>& args, ToolIO io);

}  // namespace tools

#endif
