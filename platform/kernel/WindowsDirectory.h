// Where Win32 file names without a directory ("control.ini") live on Linux: $NIMBOLUX_WINDIR,
// else ${XDG_CONFIG_HOME:-$HOME/.config}/nimbolux.
#ifndef NIMBOLUX_PLATFORM_KERNEL_WINDOWSDIRECTORY_H
#define NIMBOLUX_PLATFORM_KERNEL_WINDOWSDIRECTORY_H

#include <string>

namespace platform {

// Empty when no home directory is known.
std::string WindowsDirectory();

// The path a profile function uses for `fileName`. A name with a directory stands as given; a
// bare name goes into the Windows directory, which createDirectory makes when it is missing.
// False (last error set) when there is no such place.
bool ProfilePath(const char* fileName, bool createDirectory, std::string& path);

}  // namespace platform

#endif
