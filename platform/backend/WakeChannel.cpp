#include "backend/WakeChannel.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <cstdint>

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
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline =
        Clock::now() + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs);
    pollfd waiting{fd, POLLIN, 0};
    for (;;) {
        int remaining = -1;
        if (timeoutMs >= 0) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
            remaining = left.count() < 0 ? 0 : static_cast<int>(left.count());
        }
        const int ready = poll(&waiting, 1, remaining);
        if (ready > 0) break;
        if (ready == 0) return false;
        if (errno != EINTR) return false;
    }
    std::uint64_t count = 0;
    [[maybe_unused]] const ssize_t got = read(fd, &count, sizeof count);
    return true;
}

}  // namespace platform
