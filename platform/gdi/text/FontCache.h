// From an HFONT's LOGFONT to the face that draws it: fontconfig finds the file, FreeType opens
// it at the pixel size, and both answers are kept for the life of the process (a program
// uses a handful of fonts). A font that cannot be found is reported once on stderr, naming it,
// and text in it fails the Win32 way.
#ifndef NIMBOLUX_PLATFORM_GDI_TEXT_FONTCACHE_H
#define NIMBOLUX_PLATFORM_GDI_TEXT_FONTCACHE_H

#include <windows.h>

#include <mutex>

#include "gdi/text/FontFace.h"

namespace platform {

class Font;

// Guards every face and its glyph cache. Taken after GdiLock() when both are held.
std::mutex& TextLock();

// With TextLock() held. Null when no font file can be found or opened.
FontFace* ResolveFace(const LOGFONTA& font);
FontFace* ResolveFace(const Font& font);

}  // namespace platform

#endif
