// Which backend a process gets, from its environment and whether it runs the screen saver. Kept
// apart from the backends themselves so that the rule can be checked without a display.
#ifndef NIMBOLUX_PLATFORM_BACKEND_BACKENDCHOICE_H
#define NIMBOLUX_PLATFORM_BACKEND_BACKENDCHOICE_H

#include <string>

namespace platform {

enum class BackendKind { Headless, X11, Wayland };

struct BackendRequest {
    std::string backend;         // NIMBOLUX_BACKEND
    std::string waylandDisplay;  // WAYLAND_DISPLAY
    bool hostWindow = false;     // XSCREENSAVER_WINDOW names a window to draw in
    bool saver = false;          // the command line starts the screen saver
};

struct BackendChoice {
    BackendKind kind = BackendKind::X11;
    // A note for stderr (an unknown NIMBOLUX_BACKEND); empty when there is none.
    std::string warning;
};

// NIMBOLUX_BACKEND=headless|x11|wayland forces; otherwise the saver runs on Wayland when a
// Wayland display is named and no X screen-saver daemon gave a window to draw in, and everything
// else (the settings, a hack) on X11.
BackendChoice ChooseBackend(const BackendRequest& request);

// Whether a screen saver's command-line tail asks for the saver: "/s", "-s", "s..." in either
// case, as a screen saver's switch is read.
bool CommandLineStartsSaver(const char* tail);

// The program's command-line tail, noted by the entry point before anything asks for a backend.
void NoteCommandLine(const std::string& tail);
// The tail noted; empty when none was.
const std::string& NotedCommandLine();

}  // namespace platform

#endif
