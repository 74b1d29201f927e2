// The colours a control paints with: controls ask their parent with WM_CTLCOLORxxx as they
// paint, and use the brush and the DC colours the answer leaves; a parent that does not answer
// gets the system's colours.
#ifndef NIMBOLUX_PLATFORM_USER_CONTROLS_CONTROLCOLOUR_H
#define NIMBOLUX_PLATFORM_USER_CONTROLS_CONTROLCOLOUR_H

#include <windows.h>

namespace platform::user::controls {

// Sends WM_CTLCOLORMSGBOX + kind (kind is CTLCOLOR_EDIT, CTLCOLOR_STATIC, ...) to the control's
// parent with `dc`, and returns the brush to paint the control's background with. The DC's text
// and background colours are the ones to draw text with afterwards.
HBRUSH ControlColours(HWND control, HDC dc, int kind);

// The system's colours for a kind: sets the DC's text and background colours and returns the
// background brush (a system brush, never to be deleted).
HBRUSH DefaultControlColours(HDC dc, int kind);

}  // namespace platform::user::controls

#endif
