// SIGTERM and SIGINT close the program in order: the handler only wakes the GUI thread, which
// then asks its visible top-level windows to close. More signals while that close runs change
// nothing; one that comes after the close has hung for a grace period exits at once.
#ifndef NIMBOLUX_PLATFORM_LIFECYCLE_CLOSESIGNALS_H
#define NIMBOLUX_PLATFORM_LIFECYCLE_CLOSESIGNALS_H

namespace platform {

void InstallCloseSignals();

namespace user {
// GUI thread: posts WM_CLOSE to the visible top-level windows once per close request.
void AnswerCloseSignals();
}  // namespace user

}  // namespace platform

#endif
