#include "kernel/WindowsDirectory.h"

#include "kernel/LastError.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

std::string EnvironmentPath(const char* name) {
    const char* value = std::getenv(name);
    return (value && *value) ? std::string(value) : std::string();
}

// mkdir -p; true when the directory exists afterwards.
bool MakeDirectories(const std::string& path) {
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        std::string prefix = path.substr(0, slash);
        if (mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) break;
    }
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) return false;
    if (!S_ISDIR(status.st_mode)) {
        errno = ENOTDIR;
        return false;
    }
    return true;
}

}  // namespace

std::string HomeDirectory() {
    std::string home = EnvironmentPath("HOME");
    if (!home.empty()) return home;
    char buffer[4096];
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return {};
}

std::string XdgDirectory(const char* variable, const char* homeDefault) {
    // XDG says a relative path in the variable is to be ignored.
    std::string base = EnvironmentPath(variable);
    if (base.empty() || base.front() != '/') {
        std::string home = HomeDirectory();
        if (home.empty()) return {};
        base = home + "/" + homeDefault;
    }
    return base + "/nimbolux";
}

std::string StateDirectory() {
    // What is recorded lives below a home that exists: a daemon's user often has a home that
    // does not (/nonexistent), and recording must not create it.
    const std::string base = EnvironmentPath("XDG_STATE_HOME");
    if (base.empty() || base.front() != '/') {
        struct stat status {};
        const std::string home = HomeDirectory();
        if (home.empty() || stat(home.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) return {};
    }
    return XdgDirectory("XDG_STATE_HOME", ".local/state");
}

std::string WindowsDirectory() {
    std::string windir = EnvironmentPath("NIMBOLUX_WINDIR");
    if (!windir.empty()) return windir;
    return XdgDirectory("XDG_CONFIG_HOME", ".config");
}

bool ProfilePath(const char* fileName, bool createDirectory, std::string& path) {
    if (!fileName || !*fileName) return FailWith(ERROR_INVALID_PARAMETER, false);
    if (std::strchr(fileName, '/')) {
        path = fileName;
        return true;
    }
    std::string directory = WindowsDirectory();
    if (directory.empty()) return FailWith(ERROR_PATH_NOT_FOUND, false);
    while (directory.size() > 1 && directory.back() == '/') directory.pop_back();
    if (createDirectory && !MakeDirectories(directory))
        return FailWith(Win32ErrorFromErrno(errno), false);
    path = directory + "/" + fileName;
    return true;
}

}  // namespace platform
