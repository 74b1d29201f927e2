#include "kernel/DataDirectory.h"

#include <dirent.h>
#include <strings.h>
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

bool IsRegularFile(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// `fileName` in `directory`, by its exact name or else by the first entry that differs only in
// case.
std::string FindIn(const std::string& directory, const std::string& fileName) {
    std::string exact = directory + "/" + fileName;
    if (IsRegularFile(exact)) return exact;
    DIR* listing = opendir(directory.c_str());
    if (!listing) return {};
    std::string found;
    while (dirent* entry = readdir(listing)) {
        if (strcasecmp(entry->d_name, fileName.c_str()) != 0) continue;
        const std::string candidate = directory + "/" + entry->d_name;
        if (IsRegularFile(candidate)) {
            found = candidate;
            break;
        }
    }
    closedir(listing);
    return found;
}

}  // namespace

std::string FindProgramData(const std::string& fileName, std::vector<std::string>* searched) {
    return FindProgramDataOf(ProgramPath(), fileName, searched);
}

std::string FindProgramDataOf(const std::string& programPath, const std::string& fileName,
                              std::vector<std::string>* searched) {
    const std::size_t slash = programPath.rfind('/');
    if (slash == std::string::npos || fileName.empty() || fileName.find('/') != std::string::npos)
        return {};
    for (const std::string& directory :
         {programPath.substr(0, slash), DataDirectoryOf(programPath)}) {
        if (searched) searched->push_back(directory);
        std::string found = FindIn(directory, fileName);
        if (!found.empty()) return found;
    }
    return {};
}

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
