// Where Win32 file names without a directory ("control.ini") live on Linux: $NIMBOLUX_WINDIR,
// else ${XDG_CONFIG_HOME:-$HOME/.config}/nimbolux.
#ifndef NIMBOLUX_PLATFORM_KERNEL_WINDOWSDIRECTORY_H
#define NIMBOLUX_PLATFORM_KERNEL_WINDOWSDIRECTORY_H

#include <string>

namespace platform {

// Empty when no home directory is known.
std::string WindowsDirectory();

// ${XDG_STATE_HOME:-$HOME/.local/state}/nimbolux; empty when no home directory is known, or
// when it is needed and does not exist.
std::string StateDirectory();

// $HOME, else the user's entry in the password database; empty when neither is known.
std::string HomeDirectory();
// ${VARIABLE:-$HOME/homeDefault}/nimbolux, a relative VARIABLE ignored; empty without a home.
std::string XdgDirectory(const char* variable, const char* homeDefault);

// The path a profile function uses for `fileName`. A name with a directory stands as given; a
// bare name goes into the Windows directory, which createDirectory makes when it is missing.
// False (last error set) when there is no such place.
bool ProfilePath(const char* fileName, bool createDirectory, std::string& path);

}  // namespace platform

#endif
