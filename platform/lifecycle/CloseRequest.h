// What a termination signal asks for. The first one starts an orderly close; more of them while
// that close runs are the same request (a shell, `timeout` or a session manager often sends one
// to the process and another to its group). Only when the close has not finished after a grace
// period does a further signal end the process at once. Safe to use from a signal handler.
#ifndef NIMBOLUX_PLATFORM_LIFECYCLE_CLOSEREQUEST_H
#define NIMBOLUX_PLATFORM_LIFECYCLE_CLOSEREQUEST_H

#include <atomic>
#include <cstdint>

namespace platform::user {

class CloseRequest {
public:
    static constexpr std::int64_t kGraceMs = 3000;

    enum class Answer { StartClose, AlreadyClosing, ExitNow };

    // One termination signal at `nowMs` on a monotonic clock.
    Answer Receive(std::int64_t nowMs);
    // True once for each close that is to be started (the GUI thread then asks its windows).
    bool TakePending();
    // The close could not be started yet (no window to ask): the next TakePending answers again.
    void PutBack();
    void Reset();

private:
    static constexpr std::int64_t kNone = INT64_MIN;
    std::atomic<std::int64_t> firstAtMs{kNone};
    std::atomic<bool> pending{false};
};

}  // namespace platform::user

#endif
