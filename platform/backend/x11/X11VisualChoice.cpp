/*
 * Judges which visuals our pixels can be drawn on and picks one in passes from most to least
 * wanted, where the first match wins. One predicate tests channel masks and pixel size, the other
 * class, depth and colour-map size, and ChooseVisual applies them to the default and then to the
 * list. No state is kept. The returned index counts into the caller's list, so it means nothing
 * once that list is reordered.
 */
#include "backend/x11/X11VisualChoice.h"

#include <bit>

namespace platform::x11 {

namespace {

// X's visual classes.
constexpr int kPseudoColor = 3;
constexpr int kTrueColor = 4;

bool Contiguous(std::uint32_t mask) {
    // An empty mask must leave here: its count of trailing zeros is 32, and shifting a 32-bit
    // value that far is undefined.
    if (mask == 0) return false;
    const std::uint32_t shifted = mask >> std::countr_zero(mask);
    // Adding one to an unbroken run carries past it, so no bit is shared: 0xFF00 shifts to 0xFF,
    // and 0xFF & 0x100 is 0. A mask of 5 gives 5 & 6 = 4 and fails.
    return (shifted & (shifted + 1)) == 0;
}

// Channels our pixel conversion can fill: each a run of bits, none sharing one, and whole bytes
// of at most four a pixel.
bool DrawableTrueColour(const VisualCandidate& visual) {
    if (visual.visualClass != kTrueColor) return false;
    if (visual.bitsPerPixel % 8 != 0 || visual.bitsPerPixel < 8 || visual.bitsPerPixel > 32)
        return false;
    const std::uint32_t masks[] = {visual.redMask, visual.greenMask, visual.blueMask};
    for (std::uint32_t mask : masks)
        if (!Contiguous(mask)) return false;
    if ((visual.redMask & visual.greenMask) || (visual.redMask & visual.blueMask) ||
        (visual.greenMask & visual.blueMask))
        return false;
    const std::uint32_t all = visual.redMask | visual.greenMask | visual.blueMask;
    // No channel may reach above the pixel: a red mask of 0xFF0000 leaves 0xFF after a shift by
    // 16, so a 16-bit pixel is refused. 32 bits skip the shift, which would be undefined.
    return visual.bitsPerPixel == 32 || (all >> visual.bitsPerPixel) == 0;
}

bool DrawablePalette(const VisualCandidate& visual) {
    return visual.visualClass == kPseudoColor && visual.depth == 8 && visual.bitsPerPixel == 8 &&
           visual.colormapSize >= 256;
}

}  // namespace

std::optional<VisualChoice> ChooseVisual(const std::vector<VisualCandidate>& candidates,
                                         std::size_t defaultIndex) {
    const auto wide = [](const VisualCandidate& visual) {
        return DrawableTrueColour(visual) && visual.depth >= 24;
    };
    // An index outside the list just skips the tests of the default; the scans still run.
    if (defaultIndex < candidates.size() && wide(candidates[defaultIndex]))
        return VisualChoice{defaultIndex, VisualUse::TrueColour};
    for (std::size_t i = 0; i < candidates.size(); ++i)
        if (wide(candidates[i]) && candidates[i].depth == 24)
            return VisualChoice{i, VisualUse::TrueColour};
    if (defaultIndex < candidates.size() && DrawablePalette(candidates[defaultIndex]))
        return VisualChoice{defaultIndex, VisualUse::Palette};
    for (std::size_t i = 0; i < candidates.size(); ++i)
        if (DrawablePalette(candidates[i])) return VisualChoice{i, VisualUse::Palette};
    if (defaultIndex < candidates.size() && DrawableTrueColour(candidates[defaultIndex]) &&
        candidates[defaultIndex].depth < 32)
        return VisualChoice{defaultIndex, VisualUse::TrueColour};
    std::optional<VisualChoice> deepest;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const VisualCandidate& visual = candidates[i];
        if (!DrawableTrueColour(visual) || visual.depth >= 32) continue;
        // Strictly deeper, so the first of equals stays: depths 15, 16, 16 choose index 1.
        if (!deepest || visual.depth > candidates[deepest->index].depth)
            deepest = VisualChoice{i, VisualUse::TrueColour};
    }
    return deepest;
}

std::string DescribeVisual(const VisualCandidate& visual) {
    static const char* const kNames[] = {"StaticGray",  "GrayScale", "StaticColor",
                                         "PseudoColor", "TrueColor", "DirectColor"};
    const std::string name = visual.visualClass >= 0 && visual.visualClass <= 5
                                 ? kNames[visual.visualClass]
                                 : "class " + std::to_string(visual.visualClass);
    return name + " of depth " + std::to_string(visual.depth);
}

}  // namespace platform::x11
