// Measuring a message box's text in the font of the control that shows it.
#ifndef NIMBOLUX_PLATFORM_USER_DIALOG_MESSAGETEXT_H
#define NIMBOLUX_PLATFORM_USER_DIALOG_MESSAGETEXT_H

#include <windows.h>

#include <string_view>

namespace platform::dialog {

// The size of `text` broken into its lines and wrapped at `maxWidth` pixels.
SIZE MeasureMessageText(HWND control, std::string_view text, int maxWidth, SIZE baseUnits);

}  // namespace platform::dialog

#endif
