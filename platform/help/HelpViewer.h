// The help viewer's window: one per process, top-level and owned by no window of the program,
// so that it keeps its input while a modal dialog disables that dialog's owner.
#ifndef NIMBOLUX_PLATFORM_HELP_HELPVIEWER_H
#define NIMBOLUX_PLATFORM_HELP_HELPVIEWER_H

#include <windows.h>

#include "help/HelpSession.h"

namespace platform::help {

// The viewer's window class. Its caption is the shown topic's title, so that a test finds the
// viewer with FindWindowA(kHelpViewerClass, nullptr) and reads the topic with GetWindowTextA.
inline constexpr const char* kHelpViewerClass = "NimboluxHelpViewer";
// The icon group of the program's resources the viewer's window shows: the program's icon.
inline constexpr int kProgramIcon = 100;

// The file and topic the viewer shows; change it, then call ShowHelpViewer.
HelpSession& ViewerSession();

// Shows the session's current topic, making the window when there is none, and brings it to
// the front. Closed while it is active, the viewer activates the top-level window of `caller`
// again (the dialog that asked for help gets its keyboard back). Null when the window cannot
// be made.
HWND ShowHelpViewer(HWND caller);

// The viewer's window, or null when it is closed.
HWND HelpViewerWindow();

void CloseHelpViewer();

// Where the first line of link `link` of the shown topic is, in the viewer's client area; false
// when there is no such link. For tests that click on links.
bool HelpViewerLinkBox(int link, RECT& box);

// The link Tab has moved to, or -1.
int HelpViewerFocusedLink();

}  // namespace platform::help

#endif
