#include "files/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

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

std::string Message(const std::string& name, int errorNumber) {
    return name + ": " + std::strerror(errorNumber);
}

}  // namespace

std::unique_ptr<OutputFile> OutputFile::Wrap(const std::string& name, int fd,
                                             std::unique_ptr<AtomicFile> replacement,
                                             std::string& error) {
    std::FILE* stream = fd < 0 ? nullptr : fdopen(fd, "wb");
    if (!stream) {
        error = Message(name, errno);
        if (fd >= 0) close(fd);
        return nullptr;
    }
    return std::unique_ptr<OutputFile>(new OutputFile(name, stream, std::move(replacement)));
}

std::unique_ptr<OutputFile> OutputFile::Open(const std::string& path, std::string& error) {
    if (path.empty()) {
        error = "no file name given";
        return nullptr;
    }
    if (path == "-")
        return Wrap("standard output", fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0), nullptr, error);

    Target target;
    if (const int failed = Resolve(path, target)) {
        error = Message(path, failed);
        return nullptr;
    }
    // Written where it stands instead of replaced.
    auto inPlace = [&](int flags) {
        return Wrap(path, open(target.path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | flags),
                    nullptr, error);
    };
    if (target.kind == Target::Other) return inPlace(0);

    // A file the user may not write is not replaced behind their back.
    if (target.kind == Target::Regular && access(target.path.c_str(), W_OK) != 0) {
        error = Message(path, errno);
        return nullptr;
    }
    auto replacement = std::make_unique<AtomicFile>();
    if (const FileError failed = replacement->Begin(target.path)) {
        if (target.kind == Target::Missing) {
            error = failed.About(path);
            return nullptr;
        }
        // The directory takes no new file (read-only, or no directory at all, as in /proc): the
        // file can only be written in place, and its own answer is the reason to give.
        return inPlace(O_TRUNC);
    }
    const int fd = replacement->Descriptor();
    if (target.kind == Target::Regular) {
        // The replacement keeps the permissions and, where allowed, the owner of the old file.
        if (fchown(fd, target.status.st_uid, target.status.st_gid) != 0) {
            // Not ours to give away: the new file stays the writer's own.
        }
        fchmod(fd, target.status.st_mode & 07777);
    }
    // The stream writes through a duplicate, so that closing it leaves the replacement's own
    // descriptor to sync and close.
    return Wrap(path, fcntl(fd, F_DUPFD_CLOEXEC, 0), std::move(replacement), error);
}

OutputFile::OutputFile(std::string name, std::FILE* stream, std::unique_ptr<AtomicFile> replacement)
    : name(std::move(name)), stream(stream), replacement(std::move(replacement)) {}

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
    // A full disk or a lost network file system may show only here.
    if (std::fclose(stream) != 0) Fail(errno);
    stream = nullptr;
    if (firstError == 0 && replacement) {
        if (const FileError failed = replacement->Commit()) Fail(failed.number);
    }
    if (firstError != 0) {
        Abandon();
        error = Message(name, firstError);
        return false;
    }
    replacement.reset();
    return true;
}

void OutputFile::Abandon() {
    if (stream) {
        std::fclose(stream);
        stream = nullptr;
        Fail(ECANCELED);
    }
    if (replacement) replacement->Abandon();
}

}  // namespace platform
