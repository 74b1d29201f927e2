#include "gdi/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <random>

namespace platform {
namespace {

// Where the bytes go and how they get there.
struct Target {
    enum Kind { Missing, Regular, Other } kind = Missing;
    std::string path;  // for Missing and Regular: the name the temporary is renamed to
    struct stat status {};
};

std::string DirectoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The text of a symbolic link; empty with errno set on failure.
std::string ReadLink(const std::string& path) {
    std::string text(256, '\0');
    for (;;) {
        const ssize_t length = readlink(path.c_str(), text.data(), text.size());
        if (length < 0) return {};
        if (static_cast<std::size_t>(length) < text.size()) {
            text.resize(static_cast<std::size_t>(length));
            return text;
        }
        if (text.size() >= PATH_MAX) {
            errno = ENAMETOOLONG;
            return {};
        }
        text.resize(text.size() * 2);
    }
}

// A name whose links end nowhere: the file to create is the last link's target. 0 or errno.
int FollowDanglingLinks(const std::string& path, Target& target) {
    std::string current = path;
    for (int hops = 0; hops <= 40; ++hops) {
        struct stat status {};
        if (lstat(current.c_str(), &status) != 0) {
            if (errno != ENOENT) return errno;
            target.kind = Target::Missing;
            target.path = current;
            return 0;
        }
        if (!S_ISLNK(status.st_mode)) {
            // Something appeared meanwhile; take it as it is now.
            target.kind = S_ISREG(status.st_mode) ? Target::Regular : Target::Other;
            target.path = current;
            target.status = status;
            return 0;
        }
        std::string link = ReadLink(current);
        if (link.empty()) return errno ? errno : ENOENT;
        current = link[0] == '/' ? link : DirectoryOf(current) + link;
    }
    return ELOOP;
}

// 0 or errno. stat() follows links the way open() does, /proc's links to pipes included.
int Resolve(const std::string& path, Target& target) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) {
        if (errno != ENOENT) return errno;
        return FollowDanglingLinks(path, target);
    }
    target.status = status;
    if (!S_ISREG(status.st_mode)) {
        target.kind = Target::Other;
        target.path = path;
        return 0;
    }
    target.kind = Target::Regular;
    char* real = realpath(path.c_str(), nullptr);
    if (!real) return errno;
    target.path = real;
    std::free(real);
    return 0;
}

// A new, empty file beside `target` with a name nobody else uses; -1 with errno on failure.
// The permissions are the umask's, as for any new file.
int CreateTemporary(const std::string& target, std::string& temporary) {
    static std::atomic<unsigned> counter{std::random_device{}()};
    static const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    for (int attempt = 0; attempt < 100; ++attempt) {
        unsigned value = counter.fetch_add(0x9e3779b9u) ^ static_cast<unsigned>(getpid());
        std::string suffix(6, '0');
        for (char& c : suffix) {
            c = digits[value % 36];
            value /= 36;
        }
        temporary = target + "." + suffix;
        const int fd =
            open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

std::string Message(const std::string& name, int errorNumber) {
    return name + ": " + std::strerror(errorNumber);
}

}  // namespace

std::unique_ptr<OutputFile> OutputFile::Wrap(const std::string& name, int fd, std::string temporary,
                                             std::string target, std::string& error) {
    std::FILE* stream = fd < 0 ? nullptr : fdopen(fd, "wb");
    if (!stream) {
        error = Message(name, errno);
        if (fd >= 0) close(fd);
        if (!temporary.empty()) unlink(temporary.c_str());
        return nullptr;
    }
    return std::unique_ptr<OutputFile>(
        new OutputFile(name, stream, std::move(temporary), std::move(target)));
}

std::unique_ptr<OutputFile> OutputFile::Open(const std::string& path, std::string& error) {
    if (path.empty()) {
        error = "no file name given";
        return nullptr;
    }
    if (path == "-")
        return Wrap("standard output", fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0), {}, {}, error);

    Target target;
    if (const int failed = Resolve(path, target)) {
        error = Message(path, failed);
        return nullptr;
    }
    // Written where it stands instead of replaced.
    auto inPlace = [&](int flags) {
        return Wrap(path, open(target.path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | flags), {},
                    {}, error);
    };
    if (target.kind == Target::Other) return inPlace(0);

    // A file the user may not write is not replaced behind their back.
    if (target.kind == Target::Regular && access(target.path.c_str(), W_OK) != 0) {
        error = Message(path, errno);
        return nullptr;
    }
    std::string temporary;
    const int fd = CreateTemporary(target.path, temporary);
    if (fd < 0) {
        if (target.kind == Target::Missing) {
            error = Message(path, errno);
            return nullptr;
        }
        // The directory takes no new file (read-only, or no directory at all, as in /proc): the
        // file can only be written in place, and its own answer is the reason to give.
        return inPlace(O_TRUNC);
    }
    if (target.kind == Target::Regular) {
        // The replacement keeps the permissions and, where allowed, the owner of the old file.
        if (fchown(fd, target.status.st_uid, target.status.st_gid) != 0) {
            // Not ours to give away: the new file stays the writer's own.
        }
        fchmod(fd, target.status.st_mode & 07777);
    }
    return Wrap(path, fd, std::move(temporary), target.path, error);
}

OutputFile::OutputFile(std::string name, std::FILE* stream, std::string temporary,
                       std::string target)
    : name(std::move(name)),
      stream(stream),
      temporary(std::move(temporary)),
      target(std::move(target)) {}

OutputFile::~OutputFile() {
    Abandon();
}

bool OutputFile::Fail(int errorNumber) {
    if (firstError == 0) firstError = errorNumber != 0 ? errorNumber : EIO;
    return false;
}

bool OutputFile::Write(const void* data, std::size_t size) {
    if (firstError != 0 || !stream) return false;
    if (size == 0) return true;
    errno = 0;
    if (std::fwrite(data, 1, size, stream) != size) return Fail(errno);
    return true;
}

bool OutputFile::Commit(std::string& error) {
    if (!stream) {
        error = Message(name, firstError != 0 ? firstError : EBADF);
        return false;
    }
    if (std::fflush(stream) != 0) Fail(errno);
    if (!temporary.empty() && firstError == 0 && fsync(fileno(stream)) != 0) Fail(errno);
    // A full disk or a lost network file system may show only here.
    if (std::fclose(stream) != 0) Fail(errno);
    stream = nullptr;
    if (firstError == 0 && !temporary.empty() &&
        std::rename(temporary.c_str(), target.c_str()) != 0) {
        Fail(errno);
    }
    if (firstError != 0) {
        Abandon();
        error = Message(name, firstError);
        return false;
    }
    temporary.clear();
    return true;
}

void OutputFile::Abandon() {
    if (stream) {
        std::fclose(stream);
        stream = nullptr;
        Fail(ECANCELED);
    }
    if (!temporary.empty()) {
        unlink(temporary.c_str());
        temporary.clear();
    }
}

}  // namespace platform
