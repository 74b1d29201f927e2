// SIGTERM and SIGINT close the program in order: the handler only wakes the GUI thread, which
// then asks its visible top-level windows to close; a second signal while closing exits at once.
#ifndef NIMBOLUX_PLATFORM_USER_CLOSESIGNALS_H
#define NIMBOLUX_PLATFORM_USER_CLOSESIGNALS_H

namespace platform {

void InstallCloseSignals();
// Shows the cursor again if the program left it hidden.
void RestoreCursor();

namespace user {
// GUI thread: posts WM_CLOSE to the visible top-level windows once per signal received.
void AnswerCloseSignals();
}  // namespace user

}  // namespace platform

#endif
