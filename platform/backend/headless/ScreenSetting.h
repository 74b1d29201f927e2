// NIMBOLUX_SCREEN=WIDTHxHEIGHTxBITS: the size and depth of the headless screen.
#ifndef NIMBOLUX_PLATFORM_BACKEND_HEADLESS_SCREENSETTING_H
#define NIMBOLUX_PLATFORM_BACKEND_HEADLESS_SCREENSETTING_H

#include "backend/Backend.h"

#include <optional>
#include <string_view>

namespace platform {

// A screen from "1024x768x32"; nothing for text that is not one (sides 1 to 16384, bits 8, 16,
// 24 or 32, nothing else around).
std::optional<ScreenInfo> ParseScreenSetting(std::string_view text);

// The screen NIMBOLUX_SCREEN asks for; the default 1024x768x32 when it is unset, and also, with a
// message on stderr, when it makes no sense.
ScreenInfo ScreenFromEnvironment();

}  // namespace platform

#endif
