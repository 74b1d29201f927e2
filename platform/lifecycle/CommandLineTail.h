// The command-line tail a Win32 GUI program receives: the arguments after the program's name,
// joined by single blanks, each argument that holds blanks (or is empty) in double quotes.
#ifndef NIMBOLUX_PLATFORM_LIFECYCLE_COMMANDLINETAIL_H
#define NIMBOLUX_PLATFORM_LIFECYCLE_COMMANDLINETAIL_H

#include <string>

namespace platform {

std::string CommandLineTail(int argc, const char* const* argv);

}  // namespace platform

#endif
