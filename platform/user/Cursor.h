// The cursor's display count, shared with the program's exit path.
#ifndef NIMBOLUX_PLATFORM_USER_CURSOR_H
#define NIMBOLUX_PLATFORM_USER_CURSOR_H

namespace platform {

// Shows the cursor again if the program left it hidden.
void RestoreCursor();

}  // namespace platform

#endif
