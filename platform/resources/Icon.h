// The program's icons: an icon resource's PNG pictures decoded once into 32-bit ARGB pixels.
// USER hands them to the backend for a window whose class has the icon (the window manager's
// _NET_WM_ICON on X).
#ifndef NIMBOLUX_PLATFORM_RESOURCES_ICON_H
#define NIMBOLUX_PLATFORM_RESOURCES_ICON_H

#include <windows.h>

#include <vector>

#include "backend/IconPicture.h"

namespace platform::resources {

using platform::IconPicture;

// The program icon of the resource `name`; NULL with the last error when there is none or a
// picture cannot be decoded. The same resource always gives the same handle.
HICON LoadProgramIcon(HINSTANCE instance, LPCSTR name);
// The pictures of a handle LoadProgramIcon gave, smallest first; null for any other value.
const std::vector<IconPicture>* IconPictures(HICON icon);

}  // namespace platform::resources

#endif
