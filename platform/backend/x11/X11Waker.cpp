#include "backend/x11/X11Waker.h"

#include <cerrno>
#include <cstdint>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace platform::x11 {

X11Waker::X11Waker() : eventFd(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

X11Waker::~X11Waker() {
    if (eventFd >= 0) close(eventFd);
}

void X11Waker::Wake() {
    const std::uint64_t one = 1;
    // A full counter already means "wake up"; nothing else can go wrong worth reporting here.
    [[maybe_unused]] const ssize_t written = write(eventFd, &one, sizeof one);
}

X11Waker::Result X11Waker::Wait(int fd, int timeoutMs) {
    pollfd fds[2] = {{fd, POLLIN, 0}, {eventFd, POLLIN, 0}};
    int ready = poll(fds, eventFd >= 0 ? 2 : 1, timeoutMs < 0 ? -1 : timeoutMs);
    if (ready < 0) return errno == EINTR ? Result::Woken : Result::Readable;
    if (ready == 0) return Result::TimedOut;
    if (fds[1].revents & POLLIN) {
        std::uint64_t count = 0;
        [[maybe_unused]] const ssize_t taken = read(eventFd, &count, sizeof count);
        return Result::Woken;
    }
    return Result::Readable;
}

}  // namespace platform::x11
