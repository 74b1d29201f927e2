// The whole text of an input file, read with a bound: a device or an endless stream is refused
// when the bound is passed, not after it has filled the memory. "-" is standard input.
#ifndef NIMBOLUX_TOOLS_INPUTTEXT_H
#define NIMBOLUX_TOOLS_INPUTTEXT_H

#include <cstddef>
#include <istream>
#include <string>

namespace tools {

// False with "NAME: reason" in `error` (the system's reason for a file that cannot be read,
// "larger than LIMIT" past `most` bytes); `in` is what "-" reads (none: "-" is refused).
bool ReadInputText(const std::string& path, std::istream* in, std::size_t most, std::string& text,
                   std::string& error);

}  // namespace tools

#endif
