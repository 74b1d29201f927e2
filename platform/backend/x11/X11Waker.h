// Waiting for the X connection or a wake-up: an eventfd that Wake() writes to, which is all a
// signal handler or another thread may do, polled together with the connection's socket.
#ifndef NIMBOLUX_PLATFORM_BACKEND_X11_X11WAKER_H
#define NIMBOLUX_PLATFORM_BACKEND_X11_X11WAKER_H

namespace platform::x11 {

class X11Waker {
public:
    enum class Result { Readable, Woken, TimedOut };

    X11Waker();
    ~X11Waker();
    X11Waker(const X11Waker&) = delete;
    X11Waker& operator=(const X11Waker&) = delete;

    // Thread-safe and async-signal-safe.
    void Wake();
    // Waits until `fd` is readable, Wake() is called or timeoutMs passes (negative: no limit).
    // A wake-up is consumed when it is reported.
    Result Wait(int fd, int timeoutMs);

private:
    int eventFd;
};

}  // namespace platform::x11

#endif
