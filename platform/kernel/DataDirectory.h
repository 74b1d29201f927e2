// Where the program's installed data (the help file) lives: share/nimbolux/ beside the bin/
// directory of the running program, so an installation moved to another prefix still finds it.
#ifndef NIMBOLUX_PLATFORM_KERNEL_DATADIRECTORY_H
#define NIMBOLUX_PLATFORM_KERNEL_DATADIRECTORY_H

#include <string>

namespace platform {

// "<directory of the program>/../share/nimbolux", without resolving the "..": empty when the
// program's own path cannot be read.
std::string InstalledDataDirectory();

// The data directory for a program at `programPath` (an absolute file name).
std::string DataDirectoryOf(const std::string& programPath);

// The full name of `fileName` in the data directory when such a file is there, else empty.
std::string FindInstalledData(const std::string& fileName);
// The same for a program at `programPath`.
std::string FindDataOf(const std::string& programPath, const std::string& fileName);

}  // namespace platform

#endif
