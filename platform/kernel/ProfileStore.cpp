#include "kernel/ProfileStore.h"

#include "files/AtomicFile.h"
#include "kernel/Clock.h"
#include "kernel/LastError.h"

#include <fcntl.h>
#include <stdlib.h>  // NOLINT(modernize-deprecated-headers): POSIX realpath is not in <cstdlib>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>

namespace platform {
namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : fd(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd >= 0) close(fd);
    }
    int get() const { return fd; }
    explicit operator bool() const { return fd >= 0; }

private:
    int fd;
};

bool Fail() {
    return FailWith(Win32ErrorFromErrno(errno), false);
}

// A symbolic link (a settings file kept elsewhere) is followed, so that the rename replaces the
// file it points at rather than the link.
bool FollowLink(const std::string& path, std::string& target) {
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
        target = path;
        return true;
    }
    char resolved[PATH_MAX];
    if (!realpath(path.c_str(), resolved)) return false;
    target = resolved;
    return true;
}

// Replaces `path` with `text`, the new file with exactly `mode` whatever the umask.
bool ReplaceFile(const std::string& path, std::string_view text, mode_t mode) {
    AtomicFile file;
    FileError error = file.Begin(path, 0600);
    if (!error && fchmod(file.Descriptor(), mode) != 0) error = {errno};
    if (!error) error = file.Write(text.data(), text.size());
    if (!error) error = file.Commit();
    if (error) return FailWith(Win32ErrorFromErrno(error.number), false);
    return true;
}

std::atomic<unsigned> lockPatienceMs{kProfileLockPatienceMs};

// flock() without a time limit would wait for ever on a process that never lets go; polling
// keeps the wait bounded. False with errno EWOULDBLOCK when the patience runs out.
bool TakeLock(int fd) {
    const std::uint64_t start = MonotonicMs();
    for (;;) {
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) return false;
        if (MonotonicMs() - start >= lockPatienceMs.load(std::memory_order_relaxed)) {
            errno = EWOULDBLOCK;
            return false;
        }
        usleep(10000);
    }
}

}  // namespace

void SetProfileLockPatience(unsigned milliseconds) {
    lockPatienceMs.store(milliseconds, std::memory_order_relaxed);
}

ProfileRead ReadProfileFile(const std::string& path, std::string& text) {
    text.clear();
    // Non-blocking, so that a FIFO in the file's place cannot hang the caller in open().
    FileDescriptor fd(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd)
        return errno == ENOENT || errno == ENOTDIR ? ProfileRead::Missing : ProfileRead::Failed;
    struct stat status {};
    if (fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        errno = EISDIR;
        return ProfileRead::Failed;
    }
    if (static_cast<std::size_t>(status.st_size) > kMaxProfileFileSize) {
        errno = EFBIG;
        return ProfileRead::Failed;
    }
    // One byte more than the size, so that a file grown since fstat is noticed.
    std::size_t capacity = static_cast<std::size_t>(status.st_size) + 1;
    text.resize(capacity);
    std::size_t length = 0;
    for (;;) {
        if (length == text.size()) {
            if (text.size() > kMaxProfileFileSize) {
                errno = EFBIG;
                return ProfileRead::Failed;
            }
            text.resize(text.size() * 2);
        }
        ssize_t got = read(fd.get(), text.data() + length, text.size() - length);
        if (got < 0) {
            if (errno == EINTR) continue;
            return ProfileRead::Failed;
        }
        if (got == 0) break;
        length += static_cast<std::size_t>(got);
        // A regular file reads short only at its end: no need to ask again.
        if (length < text.size()) break;
    }
    text.resize(length);
    return ProfileRead::Ok;
}

bool EditProfileFile(const std::string& requestedPath,
                     const std::function<std::string(std::string_view)>& edit) {
    std::string path;
    if (!FollowLink(requestedPath, path)) return Fail();

    FileDescriptor lock(open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644));
    if (!lock || !TakeLock(lock.get())) return Fail();

    std::string old;
    ProfileRead read = ReadProfileFile(path, old);
    if (read == ProfileRead::Failed) return Fail();
    mode_t mode = 0644;
    struct stat status {};
    if (read == ProfileRead::Ok && stat(path.c_str(), &status) == 0) mode = status.st_mode & 07777;

    std::string text = edit(old);
    if (read == ProfileRead::Ok ? text == old : text.empty()) return true;  // nothing to write
    return ReplaceFile(path, text, mode);
}

}  // namespace platform
