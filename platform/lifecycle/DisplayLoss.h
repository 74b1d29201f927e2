// A display that goes away ends the program in order: one line on stderr, WM_CLOSE to every shown
// top-level window (the program's own close stops its threads), and an exit code that says so.
// A program that has not ended shortly after is ended at once, without exit handlers.
#ifndef NIMBOLUX_PLATFORM_LIFECYCLE_DISPLAYLOSS_H
#define NIMBOLUX_PLATFORM_LIFECYCLE_DISPLAYLOSS_H

#include <string>

namespace platform::user {

constexpr int kDisplayLostExitCode = 1;
// From the loss to the forced end: the orderly close has this long.
constexpr unsigned kDisplayLossCloseMs = 750;

// GUI thread, inside its pump, no locks held; `what` names the display ("the X display \":1\"").
void CloseForLostDisplay(const std::string& what);
bool DisplayWasLost();

}  // namespace platform::user

#endif
