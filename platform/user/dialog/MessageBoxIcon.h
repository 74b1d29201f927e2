// The picture beside a message box's text: a red disc with a cross for errors, a yellow triangle
// with "!" for warnings, blue discs with "i" or "?" for information and questions.
#ifndef NIMBOLUX_PLATFORM_USER_DIALOG_MESSAGEBOXICON_H
#define NIMBOLUX_PLATFORM_USER_DIALOG_MESSAGEBOXICON_H

#include <windows.h>

namespace platform::dialog {

// The window class of the picture, registered on first use; its window's GWLP_USERDATA holds
// the MB_ICONxxx value to draw.
LPCSTR MessageBoxIconClass();

}  // namespace platform::dialog

#endif
