#include "lifecycle/CloseRequest.h"

namespace platform::user {

static_assert(std::atomic<std::int64_t>::is_always_lock_free, "used from a signal handler");
static_assert(std::atomic<bool>::is_always_lock_free, "used from a signal handler");

CloseRequest::Answer CloseRequest::Receive(std::int64_t nowMs) {
    std::int64_t first = kNone;
    if (firstAtMs.compare_exchange_strong(first, nowMs)) {
        pending.store(true);
        return Answer::StartClose;
    }
    return nowMs - first >= kGraceMs ? Answer::ExitNow : Answer::AlreadyClosing;
}

bool CloseRequest::TakePending() {
    return pending.exchange(false);
}

void CloseRequest::PutBack() {
    pending.store(true);
}

void CloseRequest::Reset() {
    pending.store(false);
    firstAtMs.store(kNone);
}

}  // namespace platform::user
