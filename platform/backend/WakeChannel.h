// A wake-up any thread or signal handler can send to a thread waiting for input: an eventfd.
#ifndef NIMBOLUX_PLATFORM_BACKEND_WAKECHANNEL_H
#define NIMBOLUX_PLATFORM_BACKEND_WAKECHANNEL_H

namespace platform {

class WakeChannel {
public:
    WakeChannel();
    WakeChannel(const WakeChannel&) = delete;
    WakeChannel& operator=(const WakeChannel&) = delete;
    ~WakeChannel();

    // Async-signal-safe: one write(2), errno preserved.
    void Wake() const;
    // Waits until woken or timeoutMs passes (negative: forever); clears the wake-up. Returns
    // whether it was woken.
    bool Wait(int timeoutMs) const;
    // For a wait on it beside other descriptors (readable when woken); -1 when there is none.
    int Descriptor() const { return fd; }

private:
    int fd;
};

}  // namespace platform

#endif
