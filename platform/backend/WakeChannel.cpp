#include "backend/WakeChannel.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <cerrno>
#include <cstdint>

#include "kernel/Deadline.h"

namespace platform {

WakeChannel::WakeChannel() : fd(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

WakeChannel::~WakeChannel() {
    if (fd >= 0) close(fd);
}

void WakeChannel::Wake() const {
    const int savedErrno = errno;
    const std::uint64_t one = 1;
    if (fd >= 0) {
        [[maybe_unused]] const ssize_t written = write(fd, &one, sizeof one);
    }
    errno = savedErrno;
}

bool WakeChannel::Wait(int timeoutMs) const {
    if (fd < 0) return false;
    const Deadline deadline = Deadline::ForPoll(timeoutMs);
    pollfd waiting{fd, POLLIN, 0};
    for (;;) {
        const int ready = poll(&waiting, 1, PollTimeout(deadline.LeftMs()));
        if (ready > 0) break;
        if (ready == 0) return false;
        if (errno != EINTR) return false;
    }
    std::uint64_t count = 0;
    [[maybe_unused]] const ssize_t got = read(fd, &count, sizeof count);
    return true;
}

}  // namespace platform
