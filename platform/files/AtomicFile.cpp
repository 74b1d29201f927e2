#include "files/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>  // NOLINT(modernize-deprecated-headers): POSIX sigaction is not in <csignal>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <system_error>

namespace platform {
namespace {

// The directory part of `path` with its slash ("" for a bare name), and the name after it.
std::size_t NameStart(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? 0 : slash + 1;
}

std::string DirectoryToSync(const std::string& path) {
    const std::size_t start = NameStart(path);
    if (start == 0) return ".";
    return start == 1 ? "/" : path.substr(0, start - 1);
}

// A new, empty file ".NAME.XXXXXX" beside `target` that nobody else has; -1 with errno on
// failure. The six characters come from a counter that starts at random and is mixed with the
// process id, so that threads and processes writing beside one target do not meet.
int CreateTemporary(const std::string& target, mode_t mode, std::string& temporary) {
    static std::atomic<unsigned> counter{std::random_device{}()};
    static const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    const std::size_t start = NameStart(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        unsigned value = counter.fetch_add(0x9e3779b9u) ^ static_cast<unsigned>(getpid());
        std::string suffix(6, '0');
        for (char& c : suffix) {
            c = digits[value % 36];
            value /= 36;
        }
        temporary = target.substr(0, start) + "." + target.substr(start) + "." + suffix;
        const int fd =
            open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// The temporaries alive now, for a signal handler to remove: fixed slots, so that the handler
// touches no allocator and no lock. A slot is free (0), being filled (1) or holds a path (2).
struct TrackedTemporary {
    std::atomic<int> state{0};
    char path[4096];
};
constexpr int kTrackedTemporaries = 32;
TrackedTemporary tracked[kTrackedTemporaries];

int Track(const std::string& path) {
    if (path.size() >= sizeof tracked[0].path) return -1;
    for (int i = 0; i < kTrackedTemporaries; ++i) {
        int free = 0;
        if (!tracked[i].state.compare_exchange_strong(free, 1, std::memory_order_acquire)) continue;
        std::memcpy(tracked[i].path, path.c_str(), path.size() + 1);
        tracked[i].state.store(2, std::memory_order_release);
        return i;
    }
    return -1;
}

void Untrack(int& slot) {
    if (slot >= 0) tracked[slot].state.store(0, std::memory_order_release);
    slot = -1;
}

void RemoveTrackedAndEnd(int signal) {
    for (TrackedTemporary& slot : tracked)
        if (slot.state.load(std::memory_order_acquire) == 2) unlink(slot.path);
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
    raise(signal);
}

}  // namespace

void RemoveTemporariesOnSignals() {
    struct sigaction action {};
    action.sa_handler = RemoveTrackedAndEnd;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&action.sa_mask, signal);
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

// The library's message is strerror's text, and safe to ask for from any thread.
std::string FileError::Text() const {
    return std::generic_category().message(number);
}

AtomicFile::~AtomicFile() {
    Abandon();
}

FileError AtomicFile::Fail(int number) {
    Abandon();
    return {number != 0 ? number : EIO};
}

FileError AtomicFile::Begin(const std::string& path, mode_t mode) {
    Abandon();
    target = path;
    fd = CreateTemporary(target, mode, temporary);
    if (fd < 0) {
        const int number = errno;
        temporary.clear();
        return {number != 0 ? number : EIO};
    }
    tracked = Track(temporary);
    return {};
}

FileError AtomicFile::Write(const void* data, std::size_t size) {
    if (fd < 0) return {EBADF};
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = write(fd, bytes, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return Fail(errno);
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return {};
}

FileError AtomicFile::Commit() {
    if (fd < 0) return {EBADF};
    if (fsync(fd) != 0) return Fail(errno);
    // A full disk or a lost network file system may show only here.
    const int open = fd;
    fd = -1;
    if (close(open) != 0) return Fail(errno);
    if (std::rename(temporary.c_str(), target.c_str()) != 0) return Fail(errno);
    Untrack(tracked);
    temporary.clear();
    const int directory =
        ::open(DirectoryToSync(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory >= 0) {
        fsync(directory);
        close(directory);
    }
    return {};
}

void AtomicFile::Abandon() {
    if (fd >= 0) {
        close(fd);
        fd = -1;
    }
    if (!temporary.empty()) {
        unlink(temporary.c_str());
        Untrack(tracked);
        temporary.clear();
    }
}

FileError ReplaceFileWhole(const std::string& target, std::string_view data, mode_t mode) {
    AtomicFile file;
    if (FileError error = file.Begin(target, mode)) return error;
    if (FileError error = file.Write(data.data(), data.size())) return error;
    return file.Commit();
}

}  // namespace platform
