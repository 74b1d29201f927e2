// Which of a screen's visuals our windows use, and how we draw on it: true colour by converting
// our 0x00RRGGBB pixels, or an 8-bit PseudoColor visual through a colour map of ours that holds
// GDI's system palette. Pure, no X calls: the connection lists the visuals, this decides.
#ifndef NIMBOLUX_PLATFORM_BACKEND_X11_X11VISUALCHOICE_H
#define NIMBOLUX_PLATFORM_BACKEND_X11_X11VISUALCHOICE_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform::x11 {

// What we know of one visual; `visualClass` is X's (StaticGray 0 ... DirectColor 5).
struct VisualCandidate {
    int visualClass = 4;
    int depth = 24;
    int bitsPerPixel = 32;  // of the depth's images (the server's pixmap format)
    int colormapSize = 256;
    std::uint32_t redMask = 0;
    std::uint32_t greenMask = 0;
    std::uint32_t blueMask = 0;
};

enum class VisualUse {
    TrueColour,  // pixels converted to the visual's channel masks
    Palette,     // pixels mapped to indices of a colour map of 256 cells we fill
};

struct VisualChoice {
    std::size_t index = 0;  // into the candidates
    VisualUse use = VisualUse::TrueColour;
};

// In order of preference: the default visual when it is true colour of 24 or 32 bits; another
// true-colour visual of 24 bits (never a 32-bit one that is not the default: its top byte is
// alpha to a compositor); an 8-bit PseudoColor visual, the default first; a narrower true-colour
// visual, the default first, else the deepest. Nothing when no visual can be drawn on.
std::optional<VisualChoice> ChooseVisual(const std::vector<VisualCandidate>& candidates,
                                         std::size_t defaultIndex);

// The name a user reads, e.g. "StaticGray of depth 8".
std::string DescribeVisual(const VisualCandidate& visual);

}  // namespace platform::x11

#endif
