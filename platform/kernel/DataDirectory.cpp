#include "kernel/DataDirectory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace platform {

namespace {

// The running program's own file, through the link the kernel keeps for it.
std::string ProgramPath() {
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0) return {};
        if (static_cast<std::size_t>(length) < buffer.size()) {
            return std::string(buffer.data(), static_cast<std::size_t>(length));
        }
        buffer.resize(buffer.size() * 2);
    }
}

}  // namespace

std::string DataDirectoryOf(const std::string& programPath) {
    const std::size_t slash = programPath.rfind('/');
    if (slash == std::string::npos) return {};
    return programPath.substr(0, slash) + "/../share/nimbolux";
}

std::string InstalledDataDirectory() {
    return DataDirectoryOf(ProgramPath());
}

std::string FindInstalledData(const std::string& fileName) {
    return FindDataOf(ProgramPath(), fileName);
}

std::string FindDataOf(const std::string& programPath, const std::string& fileName) {
    const std::string directory = DataDirectoryOf(programPath);
    if (directory.empty() || fileName.empty()) return {};
    std::string path = directory + "/" + fileName;
    struct stat status {};
    if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return {};
    return path;
}

}  // namespace platform
