// Our text is Latin-1 (the system's strings are 8-bit); X speaks UTF-8 in titles and selections.
#ifndef NIMBOLUX_PLATFORM_BACKEND_X11_X11TEXT_H
#define NIMBOLUX_PLATFORM_BACKEND_X11_X11TEXT_H

#include <string>

namespace platform::x11 {

std::string Utf8FromLatin1(const std::string& latin1);
// What Latin-1 cannot write, and broken sequences, become '?'.
std::string Latin1FromUtf8(const std::string& utf8);

}  // namespace platform::x11

#endif
