// Where the program's installed data (the help file) lives: share/nimbolux/ beside the bin/
// directory of the running program, so an installation moved to another prefix still finds it.
#ifndef NIMBOLUX_PLATFORM_KERNEL_DATADIRECTORY_H
#define NIMBOLUX_PLATFORM_KERNEL_DATADIRECTORY_H

#include <string>
#include <vector>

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

// A data file the program reads by its Win32 name ("NIMBOLUX.HLP"): beside the program first,
// then in its data directory; in each the name as given, then ignoring case, as Win32 names do.
// Empty when neither holds it; `searched` (when given) gets the directories looked in.
std::string FindProgramData(const std::string& fileName,
                            std::vector<std::string>* searched = nullptr);
// The same for a program at `programPath`.
std::string FindProgramDataOf(const std::string& programPath, const std::string& fileName,
                              std::vector<std::string>* searched = nullptr);

}  // namespace platform

#endif
